// Faults planted in a copy of the data a search room reads: a thing added over the room's things,
// a key of a thing changed.
#pragma once

#include "game/core/names.h"
#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gametest {

// A picture of the room's images folder, as the data holds it.
inline std::string roomPicture(const std::string& data, const std::string& room, const std::string& name) {
  return data + "rooms/" + room + "/images/" + name + ".png";
}

// A white PNG of one alpha all over.
inline std::vector<uint8_t> clearPng(uint32_t width, uint32_t height, uint8_t alpha) {
  qp2dtest::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.channels = 4;
  for (uint32_t i = 0; i < width * height; ++i) picture.samples.insert(picture.samples.end(), {0xFF, 0xFF, 0xFF, alpha});
  return qp2dtest::encodePng(picture);
}

// A thing of its own added over the room's things, last drawn, with its picture.
inline void addThingOnTop(const std::string& data, const std::string& room, const std::string& name, int x, int y, int alpha,
                          const std::vector<uint8_t>& png) {
  const std::string folder = data + "rooms/" + room + "/";
  qp2dtest::writeFile(folder + "images/" + name + ".png", png);
  qp2dtest::writeFile(folder + "images/ImageList.txt", qp2dtest::readFile(folder + "images/ImageList.txt") + name + ".png 4444 8888\n");
  qp2dtest::writeFile(folder + names::kSpyObjectsFile, qp2dtest::readFile(folder + names::kSpyObjectsFile) + "\n[" + name +
                                                           "]\nClass = Image\nImage = " + name + "\nX = " + std::to_string(x) +
                                                           "\nY = " + std::to_string(y) + "\nAlpha = " + std::to_string(alpha) + "\n");
}

// The key's line of an object's section of objects.ini changed (or taken out, for an empty value).
inline void setObjectKey(const std::string& data, const std::string& room, const std::string& object, const std::string& key,
                         const std::string& value) {
  const std::string path = data + "rooms/" + room + "/" + names::kSpyObjectsFile;
  std::string text = qp2dtest::readFile(path);
  const size_t section = text.find("[" + object + "]");
  const size_t end = text.find("\n[", section + 1);
  size_t at = text.find("\n" + key + " =", section);
  const std::string line = value.empty() ? "" : "\n" + key + " = " + value;
  if (at != std::string::npos && at < end) {
    text.replace(at, text.find('\n', at + 1) - at, line);
  } else {
    text.insert(end == std::string::npos ? text.size() : end, line);
  }
  qp2dtest::writeFile(path, text);
}

}  // namespace gametest

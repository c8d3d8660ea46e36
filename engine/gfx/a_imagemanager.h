// The game's named images. Image-list files name the pictures of one folder with their texture
// formats for 16-bit and 32-bit displays; loading a list makes one image per line under a key made
// of the file name without its extension and an optional group. The game makes one manager and
// sets its loading-progress routine; screens fetch images by name and group.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/util/a_stringlessnocase.h"
#include "engine/util/a_stringlist.h"

#include <cstdint>
#include <map>
#include <string>

class aImageManager {
 public:
  // Called once per image made from a list line with the number of lines after it (0 for the last).
  typedef void (*ProgressCallback)(int32_t remaining);

  aImageManager();
  ~aImageManager();
  aImageManager(const aImageManager&) = delete;
  aImageManager& operator=(const aImageManager&) = delete;

  void setProgressCallback(ProgressCallback callback) { m_progress = callback; }
  void loadImageList(const std::string& listName, const std::string& group);
  void unloadImageList(const std::string& listName, const std::string& group);
  // The image, or null after a log line. The pointer lasts until its list is unloaded.
  aImage* getImage(const std::string& name, const std::string& group);
  // Reads the list into the line reader unless it is the list read last.
  void openList(const std::string& listName);

  // Format names of image lists and their codes; 0 for any other text.
  static int32_t formatCode(const std::string& name);

 private:
  static std::string keyOf(const std::string& name, const std::string& group);

  ProgressCallback m_progress = nullptr;
  std::map<std::string, aImage, stringLessNoCase> m_images;
  aStringList m_lines;
  std::string m_listName;
};

/*
 * Builds named images from list files and hands them out by name and group. openList keeps the
 * last list it read in m_lines, so loading and then unloading the same list reads the file only
 * once. loadImageList splits each line into a file path and two format codes, and stores one
 * aImage per new key; unloadImageList erases the same keys. A key is the line up to its last dot
 * plus an optional ":group", and the map compares keys without regard to case; getImage builds its
 * key the same way.
 */
#include "engine/gfx/a_imagemanager.h"

#include "engine/util/a_log.h"

namespace {
// The parts of one list line: file token and the two format tokens.
struct ListLine {
  std::string file;
  std::string format16;
  std::string format32;
};

// Only the space separates; tabs belong to the tokens. The file token runs to the first space
// after the line's last dot, so it may hold spaces before that dot.
bool parseLine(const std::string& line, ListLine* out) {
  // Searching from the last dot lets a file name hold spaces: "my pic.png 0565 8888" gives the
  // file "my pic.png" and the formats "0565" and "8888".
  size_t dot = line.rfind('.');
  if (dot == std::string::npos) return false;
  size_t s1 = line.find(' ', dot);
  if (s1 == std::string::npos) return false;
  size_t a = line.find_first_not_of(' ', s1);
  if (a == std::string::npos) return false;
  size_t s2 = line.find(' ', a);
  if (s2 == std::string::npos) return false;
  size_t b = line.find_first_not_of(' ', s2);
  if (b == std::string::npos) return false;
  // Anything after a third space is ignored.
  size_t end = line.find(' ', b);
  out->file = line.substr(0, s1);
  out->format16 = line.substr(a, s2 - a);
  out->format32 = line.substr(b, end == std::string::npos ? std::string::npos : end - b);
  return true;
}

// "my pic.png 0565 8888" gives the key part "my pic"; a line with no dot is its own key part.
std::string keyPart(const std::string& line) {
  size_t dot = line.rfind('.');
  return dot == std::string::npos ? line : line.substr(0, dot);
}
}  // namespace

aImageManager::aImageManager() = default;

aImageManager::~aImageManager() = default;

int32_t aImageManager::formatCode(const std::string& name) {
  if (name == "1555") return kImageFormat1555;
  if (name == "4444") return kImageFormat4444;
  if (name == "0565") return kImageFormat0565;
  if (name == "8888") return kImageFormat8888;
  return 0;
}

std::string aImageManager::keyOf(const std::string& name, const std::string& group) {
  return group.empty() ? name : name + ":" + group;
}

void aImageManager::openList(const std::string& listName) {
  // An unchanged name skips the reload, so the file is read again only when the list name changes.
  if (listName == m_listName) return;
  m_lines.clear();
  m_lines.load(listName);
  m_listName = listName;
}

void aImageManager::loadImageList(const std::string& listName, const std::string& group) {
  openList(listName);
  size_t cut = listName.find_last_of("/\\");
  // The folder keeps its trailing separator: "data/ui.lst" gives "data/", and a bare name gives an
  // empty prefix.
  std::string folder = cut == std::string::npos ? std::string() : listName.substr(0, cut + 1);
  const size_t lines = m_lines.getCount();
  m_lines.first();
  // Lines still to come after each one; wide enough for any list.
  for (int32_t remaining = static_cast<int32_t>(lines) - 1; remaining >= 0; --remaining) {
    std::string line = m_lines.getLine();
    m_lines.next();
    ListLine parsed;
    if (!parseLine(line, &parsed)) {
      writeLogThunk(("aImageManager: Error in line: " + line).c_str());
      continue;
    }
    int32_t fmt16 = formatCode(parsed.format16);
    int32_t fmt32 = formatCode(parsed.format32);
    // An unknown format is logged, but the image is still made with code 0.
    if (fmt16 == 0 || fmt32 == 0) writeLogThunk(("aImageManager. Unknown image format: " + line).c_str());
    std::string key = keyOf(keyPart(line), group);
    // The first line for a key wins; a later line with the same key, from this list or any other
    // loaded one, is logged and skipped.
    if (m_images.count(key)) {
      writeLogThunk(("aImageManager. Image with name \"" + parsed.file + "\" already loaded!").c_str());
      continue;
    }
    m_images.emplace(std::piecewise_construct, std::forward_as_tuple(key),
                     std::forward_as_tuple(folder + parsed.file, fmt16, fmt32));
    // remaining counts down on skipped lines too, so the value passed is the number of list lines
    // after this one, not the number of images still to make.
    if (m_progress) m_progress(remaining);
  }
}

void aImageManager::unloadImageList(const std::string& listName, const std::string& group) {
  openList(listName);
  // Erasing an absent key changes nothing, so lines that never loaded are passed over; pointers
  // that getImage gave for erased keys become invalid.
  for (m_lines.first(); !m_lines.isEnd(); m_lines.next()) m_images.erase(keyOf(keyPart(m_lines.getLine()), group));
}

aImage* aImageManager::getImage(const std::string& name, const std::string& group) {
  auto it = m_images.find(keyOf(name, group));
  // The pointer goes into the map node, which std::map keeps in place while other keys are
  // inserted or erased.
  if (it != m_images.end()) return &it->second;
  std::string message = "aImageManager. Cannot find image: " + name;
  if (!group.empty()) message += " : " + group;
  writeLogThunk(message.c_str());
  return nullptr;
}

/*
 * Owns the sounds of a map keyed by makeKey and a list of clones, both as raw pointers.
 * loadSoundList and unloadSoundList read through openList, which reuses the reader while the path
 * is unchanged, and both derive a key the same way, so an unload finds what a load made.
 * cloneSound adds to the clone list, deleteSound removes only from it, and setMasterVolume walks
 * both containers.
 */
#include "engine/sound/a_soundmanager.h"

#include "engine/file/a_file.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"

#include <algorithm>
#include <cstdint>

namespace {
std::string makeKey(const std::string& name, const std::string& group) {
  // With group "room1", "door" becomes "door:room1"; an empty group leaves the bare name, so a
  // grouped and an ungrouped load of one name never collide.
  return group.empty() ? name : name + ":" + group;
}

struct ListLine {
  std::string name;
  std::string fileName;
  float volume = 0.0f;
};

// Splits "<file name> <volume>"; false when the line has no dot, no space after it, or nothing but
// spaces after that space.
bool parseLine(const std::string& line, ListLine* parsed) {
  // Example: "a.b.wav 0.5" gives dot 1, space 7 and value 8, so the name is "a", the file name
  // "a.b.wav" and the volume comes from "0.5".
  size_t dot = line.find('.');
  if (dot == std::string::npos) return false;
  size_t space = line.find(' ', dot);
  if (space == std::string::npos) return false;
  size_t value = line.find_first_not_of(' ', space);
  if (value == std::string::npos) return false;
  parsed->name = line.substr(0, dot);
  parsed->fileName = line.substr(0, space);
  parsed->volume = strToFloat(line.substr(value));
  return true;
}
}  // namespace

aSoundManager::~aSoundManager() {
  for (aSound* clone : m_clones) delete clone;
  for (auto& entry : m_sounds) delete entry.second;
}

void aSoundManager::openList(const std::string& listPath) {
  // Only the path text is compared, so a list changed on disk under the same path is not read
  // again.
  if (listPath == m_listName) return;
  m_list.clear();
  m_list.load(listPath);
  m_listName = listPath;
}

void aSoundManager::loadSoundList(const std::string& listPath, const std::string& group) {
  openList(listPath);
  const std::string folder = file_getDirectory(listPath);
  const size_t lines = m_list.getCount();
  m_list.first();
  // A signed 16-bit count, as the list format has always had: a list holds at most 32,768 lines.
  for (auto counter = static_cast<int16_t>(lines - 1); counter >= 0 && !m_list.isEnd(); --counter) {
    const std::string line = m_list.getLine();
    m_list.next();
    ListLine parsed;
    if (!parseLine(line, &parsed)) {
      writeLogThunk(("aSoundManager. Error in line: " + line).c_str());
      continue;
    }
    std::string key = makeKey(parsed.name, group);
    // The first line for a key wins; a later duplicate, even from another list, leaves the loaded
    // sound in place.
    if (m_sounds.count(key)) {
      writeLogThunk(("aSoundManager. Sound with name \"" + parsed.fileName + "\" already loaded!").c_str());
      continue;
    }
    m_sounds[key] = new aSound(folder + parsed.fileName, parsed.volume);
    // counter is the number of lines after this one, so the last line reports 0; skipped lines
    // report nothing.
    if (m_progressCallback) m_progressCallback(counter);
  }
}

void aSoundManager::unloadSoundList(const std::string& listPath, const std::string& group) {
  openList(listPath);
  for (m_list.first(); !m_list.isEnd(); m_list.next()) {
    const std::string& line = m_list.getLine();
    // Same name rule as parseLine but without its checks: a line with no dot uses its whole text
    // as the name.
    auto found = m_sounds.find(makeKey(line.substr(0, line.find('.')), group));
    if (found == m_sounds.end()) continue;
    delete found->second;
    m_sounds.erase(found);
  }
}

aSound* aSoundManager::getSound(const std::string& name, const std::string& group) {
  auto found = m_sounds.find(makeKey(name, group));
  if (found != m_sounds.end()) return found->second;
  std::string text = "aSoundManager. Cannot find sound: " + name;
  if (!group.empty()) text += " : " + group;
  writeLogThunk(text.c_str());
  return nullptr;
}

bool aSoundManager::hasSound(const std::string& name, const std::string& group) const {
  return m_sounds.count(makeKey(name, group)) != 0;
}

aSound* aSoundManager::cloneSound(aSound* sound) {
  if (!sound) {
    writeLog("aSoundManager. Cannot clone NULL sound");
    return nullptr;
  }
  auto* clone = new aSound(*sound);
  m_clones.push_back(clone);
  return clone;
}

bool aSoundManager::deleteSound(aSound* sound) {
  if (!sound) return false;
  // Sounds of the map are never in this list, so they are never deleted here.
  auto found = std::find(m_clones.begin(), m_clones.end(), sound);
  if (found == m_clones.end()) return false;
  delete sound;
  m_clones.erase(found);
  return true;
}

void aSoundManager::setMasterVolume(float volume) {
  // Written as a negated range test so that NaN is rejected too.
  if (!(volume >= 0.0f && volume <= 1.0f)) {
    writeLog("aSoundManager. Bad volume value");
    return;
  }
  for (auto& entry : m_sounds) entry.second->setMasterVolume(volume);
  for (aSound* clone : m_clones) clone->setMasterVolume(volume);
}

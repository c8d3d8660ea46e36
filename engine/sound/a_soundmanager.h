// The game's named sounds, loaded from sound-list files under keys ("name" or "name:group"), their
// clones (copies that play over each other) and one master volume over all of them. Made once by
// the game shell, which sets its progress callback; rooms load and unload their lists.
//
// Sound-list line: "<file name> <volume>", one space or more between. The name (the key's first
// half) is the text before the first "."; the file name runs to the first space after that dot and
// is looked for in the list's folder.
#pragma once

#include "engine/sound/a_sound.h"
#include "engine/util/a_stringlessnocase.h"
#include "engine/util/a_stringlist.h"

#include <list>
#include <map>
#include <string>

class aSoundManager {
 public:
  // Called with the number of list lines still to come (0 for the last) after each sound made.
  typedef void (*ProgressCallback)(int remaining);

  aSoundManager() = default;
  // Deletes every sound of the map and every clone.
  ~aSoundManager();
  aSoundManager(const aSoundManager&) = delete;
  aSoundManager& operator=(const aSoundManager&) = delete;

  void setProgressCallback(ProgressCallback callback) { m_progressCallback = callback; }
  // Makes a sound for every well-formed line whose key is not loaded yet; bad lines are logged and
  // skipped.
  void loadSoundList(const std::string& listPath, const std::string& group);
  // Deletes the sounds whose keys the list's lines name with this group.
  void unloadSoundList(const std::string& listPath, const std::string& group);
  // Null after a log line when the key is absent.
  aSound* getSound(const std::string& name, const std::string& group);
  bool hasSound(const std::string& name, const std::string& group) const;
  // A copy the manager keeps until deleteSound or its own end; null for null after a log line.
  aSound* cloneSound(aSound* sound);
  // Deletes a clone; false for anything else (sounds of the map included).
  bool deleteSound(aSound* sound);
  // 0..1 on every sound and clone now; not remembered for sounds made later.
  void setMasterVolume(float volume);
  // Reads the list into the reader unless it already holds it (same path text).
  void openList(const std::string& listPath);

 private:
  ProgressCallback m_progressCallback = nullptr;
  std::map<std::string, aSound*, stringLessNoCase> m_sounds;
  std::list<aSound*> m_clones;
  aStringList m_list;
  std::string m_listName;
};

// Makes spy objects by the kind named in their "Class" key. Each kind registers itself under its
// key from a static initialiser of its own file; keys compare without regard to case.
#pragma once

#include "engine/util/a_stringlessnocase.h"

#include <map>
#include <string>

class SpyObject;
class SpyObjectHost;

class SpyObjectFactory {
 public:
  typedef SpyObject* (*Creator)(SpyObjectHost* room, const std::string& name);

  // Made on first use, gone at exit.
  static SpyObjectFactory& GetInstance();

  // False, and the first stays, when the key is there already in any case.
  bool RegisterClass(const std::string& key, Creator creator);
  // A new object of the kind; null after a log line when no kind has the key.
  SpyObject* NewObject(const std::string& key, SpyObjectHost* room, const std::string& name);

  template <typename Kind>
  static SpyObject* Create(SpyObjectHost* room, const std::string& name) {
    return new Kind(room, name);
  }

 private:
  SpyObjectFactory() = default;

  std::map<std::string, Creator, stringLessNoCase> m_creators;
};

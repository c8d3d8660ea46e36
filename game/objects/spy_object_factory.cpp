/*
 * Keeps one table from kind keys to creator functions: each kind adds its creator once, and rooms
 * ask for new objects by key.
 */
#include "game/objects/spy_object_factory.h"

#include "engine/util/a_log.h"

SpyObjectFactory& SpyObjectFactory::GetInstance() {
  static SpyObjectFactory instance;
  return instance;
}

bool SpyObjectFactory::RegisterClass(const std::string& key, Creator creator) {
  if (!creator) return false;
  // A duplicate key leaves the existing entry untouched, and emplace's second is then false.
  return m_creators.emplace(key, creator).second;
}

SpyObject* SpyObjectFactory::NewObject(const std::string& key, SpyObjectHost* room, const std::string& name) {
  auto found = m_creators.find(key);
  if (found == m_creators.end()) {
    writeLog("SpyObjectFactory::NewObject - object class '%s' not registered", key.c_str());
    return nullptr;
  }
  return found->second(room, name);
}

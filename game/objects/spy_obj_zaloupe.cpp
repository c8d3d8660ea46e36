/*
 * Registers SpyObjZaloupe with the factory and reads its one number from the object's keys, 0 when
 * the key is absent. It draws nothing and has no size.
 */
#include "game/objects/spy_obj_zaloupe.h"

#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjZaloupeClass, &SpyObjectFactory::Create<SpyObjZaloupe>);
}  // namespace

SpyObjZaloupe::SpyObjZaloupe(SpyObjectHost* room, const std::string& name) : SpyObject(room, name) {}

void SpyObjZaloupe::LoadProperties(aOptionsFile& file) {
  SpyObject::LoadProperties(file);
  m_value = objectkeys::Float(file, names::kZaloupeDataKey, 0.0f);
}

bool SpyObjZaloupe::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjZaloupeClass || SpyObject::IsKindOf(key);
}

/*
 * A picture object that lies over a list of other room objects. LoadProperties looks its parts up
 * by name once. ResetState puts the body in the picture and marks the parts found. A picked click
 * reverses this: the body becomes found and its parts go into the picture. While the body is in
 * the picture, Hides reports each of its parts as covered.
 */
#include "game/objects/spy_obj_ambrine_body.h"

#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/objects/spy_object_factory.h"
#include "game/objects/spy_object_host.h"

#include <algorithm>

namespace {
const bool s_registered =
    SpyObjectFactory::GetInstance().RegisterClass(names::kSpyObjAmbrineBodyClass, &SpyObjectFactory::Create<SpyObjAmbrineBody>);
}  // namespace

SpyObjAmbrineBody::SpyObjAmbrineBody(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name) {}

void SpyObjAmbrineBody::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  // Parts are gathered only on the first load and only when a room is set. A name that the room
  // does not know is skipped.
  if (m_partsLoaded || !m_room) return;
  for (const std::string& name : objectkeys::Words(file, names::kBodyMembersKey)) {
    if (SpyObject* part = m_room->FindObjectByName(name, false)) m_parts.push_back(part);
  }
  m_partsLoaded = true;
}

void SpyObjAmbrineBody::ResetState() {
  SetState(kInPicture, true);
  // Parts start as found, so they stay out of the picture until the body is clicked.
  for (SpyObject* part : m_parts) part->SetState(kFound, true);
  SpyObjImage::ResetState();
}

bool SpyObjAmbrineBody::IsKindOf(const std::string& key) const {
  return key == names::kSpyObjAmbrineBodyClass || SpyObjImage::IsKindOf(key);
}

bool SpyObjAmbrineBody::Click(bool picked, SpyObject* /*partner*/) {
  if (!picked) return false;
  SetState(kFound, true);
  for (SpyObject* part : m_parts) part->SetState(kInPicture, true);
  return true;
}

bool SpyObjAmbrineBody::Hides(const SpyObject* object) const {
  return m_state == kInPicture && std::find(m_parts.begin(), m_parts.end(), object) != m_parts.end();
}

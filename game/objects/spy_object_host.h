// What a hidden object asks of the room that holds it: the room's name (the group of its pictures
// and sounds, and part of the object's save name) and its other objects by name. The search room
// implements it; tests give a small stand-in.
#pragma once

#include <string>

class SpyObject;

class SpyObjectHost {
 public:
  virtual ~SpyObjectHost() = default;

  virtual const std::string& GetRoomName() const = 0;
  // The first object of the name, ignoring case; null when none (logged unless quiet).
  virtual SpyObject* FindObjectByName(const std::string& name, bool quiet) = 0;
};

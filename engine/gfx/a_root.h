// The root of the engine's polymorphic value types: only a virtual destructor.
#pragma once

class aRoot {
 public:
  virtual ~aRoot() = default;
};

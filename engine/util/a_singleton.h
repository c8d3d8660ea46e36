// The engine's singleton base: one instance pointer per class, set by the constructor and cleared by
// the destructor. A second instance, or destroying when the pointer is already clear, writes an
// assertion line; the program goes on.
#pragma once

#include "engine/util/a_log.h"

#include <string>
#include <typeinfo>

// "class X" for the assertion line's operation name, as the original compiler printed it.
std::string singletonClassName(const char* mangledName);

template <typename T>
class aSingleton {
 public:
  static T* lpSingleton;

  static T* getSingleton() { return lpSingleton; }

 protected:
  // The derived part is not built yet when the pointer is recorded: the sanitizer's check of the
  // object's dynamic type would fail on the cast, which only adjusts the address.
  __attribute__((no_sanitize("vptr"))) aSingleton() {
    if (lpSingleton != nullptr) writeLogAssert("aSingleton::aSingleton", "lpSingleton == 0", "a_singleton.h", 27);
    lpSingleton = static_cast<T*>(this);
  }
  ~aSingleton() {
    if (lpSingleton == nullptr) {
      std::string operation = "aSingleton<" + singletonClassName(typeid(T).name()) + ">::~aSingleton";
      writeLogAssert(operation.c_str(), "lpSingleton", "a_singleton.h", 33);
    }
    lpSingleton = nullptr;
  }

 public:
  aSingleton(const aSingleton&) = delete;
  aSingleton& operator=(const aSingleton&) = delete;
};

template <typename T>
T* aSingleton<T>::lpSingleton = nullptr;

/*
 * Turns a mangled type name into "class X" for the assertion line, keeping the raw name when
 * demangling fails.
 */
#include "engine/util/a_singleton.h"

#include <cstdlib>
#include <cxxabi.h>  // Required for: abi::__cxa_demangle

std::string singletonClassName(const char* mangledName) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangledName;
  std::free(demangled);
  return "class " + name;
}

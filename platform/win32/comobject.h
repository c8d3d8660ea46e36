// Reference counting shared by the layer's COM-shaped objects (Direct3D, DirectInput): created with
// one reference, deleted by the last Release. QueryInterface answers no interface unless a class
// overrides it.
#pragma once

#include "platform/win32/com.h"

namespace qpcom {

template <typename Interface>
class ComObject : public Interface {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++m_references; }
  ULONG Release() override {
    ULONG left = --m_references;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  ULONG m_references = 1;
};

}  // namespace qpcom

// Reference counting shared by the layer's COM-shaped objects (Direct3D, DirectInput, streams, shell
// links, the Flash control): created with one reference, deleted by the last Release. An object
// may carry several interfaces; QueryInterface answers none unless a class overrides it.
#pragma once

#include "platform/win32/com.h"

#include <atomic>

namespace qpcom {

template <typename... Interfaces>
class ComObject : public Interfaces... {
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
  std::atomic<ULONG> m_references{1};
};

}  // namespace qpcom

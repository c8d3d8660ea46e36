// The calling thread's error information: one object per thread, holding a description.
#include "platform/flash.h"
#include "platform/flash/internal.h"
#include "platform/win32/comobject.h"
#include "platform/win32/internal.h"

#include <vector>

// The interface identifier that QueryInterface answers to besides IID_IUnknown.
const IID IID_IErrorInfo = {0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

namespace {

class ErrorInfo final : public qpcom::ComObject<IErrorInfo> {
 public:
  explicit ErrorInfo(const std::string& text) {
    // With a length of -1 the first call only measures the text, terminating zero included; when
    // conversion fails the description becomes a single zero, an empty string.
    int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    m_description.assign(static_cast<size_t>(length > 0 ? length : 1), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, m_description.data(), length);
  }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    // The caller receives its own reference, so one is added before the pointer is handed out.
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IErrorInfo)) {
      AddRef();
      *object = static_cast<IErrorInfo*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT GetDescription(BSTR* description) override {
    if (!description) return E_POINTER;
    *description = SysAllocString(m_description.data());
    // SysAllocString gives null when it cannot allocate; the caller frees the returned string.
    return *description ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::vector<wchar_t> m_description;
};

thread_local IErrorInfo* t_errorInfo = nullptr;

}  // namespace

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) {
  if (!info) return E_POINTER;
  *info = t_errorInfo;
  t_errorInfo = nullptr;
  return *info ? S_OK : S_FALSE;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
  // AddRef comes before Release, so setting the object already held never frees it in between.
  if (info) info->AddRef();
  if (t_errorInfo) t_errorInfo->Release();
  t_errorInfo = info;
  return S_OK;
}

namespace qpflash {

void leaveErrorInfo(const std::string& text) {
  IErrorInfo* info = new ErrorInfo(text);
  SetErrorInfo(0, info);
  // SetErrorInfo took the slot's own reference, so the one held here is released and the slot
  // alone keeps the object.
  info->Release();
}

}  // namespace qpflash

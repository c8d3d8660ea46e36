// Memory streams on global blocks, shell links as symbolic links, and text between UTF-8 and wide.
#include "platform/win32/com.h"
#include "platform/win32/comobject.h"
#include "platform/win32/error.h"
#include "platform/win32/files.h"
#include "platform/win32/internal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <unistd.h>  // Required for: symlink
#include <vector>

const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The whole 16-byte structure is compared byte by byte, so two GUIDs match only when all four
// fields match.
bool IsEqualGUID(REFIID a, REFIID b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }

// ---- Global memory blocks ----
struct QpGlobal : QpHandle {
  // These bytes are the block's contents. locks counts GlobalLock calls not yet matched by
  // GlobalUnlock and has no effect on where the bytes live.
  std::vector<unsigned char> bytes;
  int locks = 0;
};

namespace {
QpGlobal* globalBlock(HGLOBAL memory) { return qpHandleAs<QpGlobal>(reinterpret_cast<HANDLE>(memory)); }
}  // namespace

// The flags are ignored and every block is zero-filled, so GMEM_FIXED and GHND give the same
// result.
HGLOBAL GlobalAlloc(UINT, size_t bytes) {
  auto* block = new QpGlobal;
  block->bytes.assign(bytes, 0);
  return block;
}

LPVOID GlobalLock(HGLOBAL memory) {
  QpGlobal* block = globalBlock(memory);
  if (!block) return nullptr;
  ++block->locks;
  // A block of no bytes still has an address to hand out.
  if (block->bytes.empty()) block->bytes.reserve(1);
  return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
  QpGlobal* block = globalBlock(memory);
  if (!block) return FALSE;
  // TRUE means locks remain. Extra unlocks stop at zero and keep returning FALSE.
  if (block->locks > 0) --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

size_t GlobalSize(HGLOBAL memory) {
  QpGlobal* block = globalBlock(memory);
  return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
  QpGlobal* block = globalBlock(memory);
  // A handle that is not a global block comes back unchanged, meaning failure, while a freed block
  // gives null. Outstanding locks do not prevent the free.
  if (!block) return memory;
  delete block;
  return nullptr;
}

// ---- Streams ----
namespace {
// Each stream keeps its own position over a shared block. Two streams on one block see the same
// bytes but read and write at separate places.
class GlobalStream final : public qpcom::ComObject<IStream> {
 public:
  GlobalStream(HGLOBAL memory, bool owns) : m_memory(memory), m_owns(owns) {}

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IStream)) {
      *object = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }

  HRESULT Read(void* buffer, ULONG count, ULONG* read) override {
    if (read) *read = 0;
    QpGlobal* block = globalBlock(m_memory);
    if (!block) return E_FAIL;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    // For a 10-byte block at position 8, a Read of 5 copies 2 bytes, reports 2 and returns
    // S_FALSE. Because reads are clamped and writes grow the block, the position never passes the
    // end.
    size_t available = m_position < block->bytes.size() ? block->bytes.size() - m_position : 0;
    size_t n = count < available ? count : available;
    if (n) std::memcpy(buffer, block->bytes.data() + m_position, n);
    m_position += n;
    if (read) *read = static_cast<ULONG>(n);
    return n == count ? S_OK : S_FALSE;
  }

  HRESULT Write(const void* buffer, ULONG count, ULONG* written) override {
    if (written) *written = 0;
    QpGlobal* block = globalBlock(m_memory);
    if (!block) return E_FAIL;
    if (!buffer && count) return STG_E_INVALIDPOINTER;
    // Writing at the end grows the block to exactly the end of the write. Pointers taken earlier
    // with GlobalLock may then no longer be valid.
    if (m_position + count > block->bytes.size()) block->bytes.resize(m_position + count);
    if (count) std::memcpy(block->bytes.data() + m_position, buffer, count);
    m_position += count;
    if (written) *written = count;
    return S_OK;
  }

  HGLOBAL memory() const { return m_memory; }

 private:
  // The destructor is private, so code outside the class cannot delete a stream directly or create
  // one on the stack.
  ~GlobalStream() override {
    if (m_owns) GlobalFree(m_memory);
  }

  HGLOBAL m_memory;
  bool m_owns;
  size_t m_position = 0;
};
}  // namespace

// A null memory argument gets a fresh empty block, which GetHGlobalFromStream can hand back to the
// caller. A handle that is not a block is refused before any stream is made.
HRESULT CreateStreamOnHGlobal(HGLOBAL memory, BOOL deleteOnRelease, LPSTREAM* stream) {
  if (!stream) return E_INVALIDARG;
  *stream = nullptr;
  if (!memory) {
    memory = GlobalAlloc(GHND, 0);
  } else if (!globalBlock(memory)) {
    return E_INVALIDARG;
  }
  *stream = new GlobalStream(memory, deleteOnRelease != FALSE);
  return S_OK;
}

HRESULT GetHGlobalFromStream(LPSTREAM stream, HGLOBAL* memory) {
  if (!memory) return E_INVALIDARG;
  *memory = nullptr;
  // dynamic_cast accepts only streams made by CreateStreamOnHGlobal. Any other IStream, or null,
  // gives E_INVALIDARG.
  auto* ours = dynamic_cast<GlobalStream*>(stream);
  if (!ours) return E_INVALIDARG;
  *memory = ours->memory();
  return S_OK;
}

// ---- Text ----
namespace {
// One code point from UTF-8 at text (at most left bytes); U+FFFD for a bad sequence.
uint32_t decodeUtf8(const unsigned char* text, size_t left, size_t* used) {
  // The caller must pass at least one byte, so left is at least 1.
  unsigned char first = text[0];
  *used = 1;
  if (first < 0x80) return first;
  // C2–DF starts a two-byte sequence, E0–EF a three-byte one and F0–F4 a four-byte one. Any other
  // byte of 0x80 or more gives extra 0 and so U+FFFD. extra >= left catches a sequence cut off by
  // the end of the input.
  size_t extra = first >= 0xF0 && first < 0xF5 ? 3 : first >= 0xE0 ? 2 : first >= 0xC2 && first < 0xE0 ? 1 : 0;
  if (extra == 0 || first >= 0xF5 || extra >= left) return 0xFFFD;
  // The mask keeps the lead byte's payload bits: 0x1F for extra 1, 0x0F for extra 2 and 0x07 for
  // extra 3.
  uint32_t value = first & (0x3F >> extra);
  for (size_t i = 1; i <= extra; ++i) {
    // On a bad continuation byte used stays 1, so decoding resumes at the very next byte.
    if ((text[i] & 0xC0) != 0x80) return 0xFFFD;
    value = (value << 6) | (text[i] & 0x3F);
  }
  static const uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // This rejects overlong forms, values above U+10FFFF and surrogates. For example, E0 80 80
  // decodes to 0, which is below 0x800, so it becomes U+FFFD.
  if (value < kMinimum[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
  *used = extra + 1;
  return value;
}

}  // namespace

// Each wchar_t is taken as a whole code point, and surrogate halves are not paired but replaced.
// U+00E9 becomes C3 A9.
std::string qpWideToUtf8(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) {
    uint32_t c = static_cast<uint32_t>(*text);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The flags are ignored. With count -1 the terminating zero is converted and counted too. A
// wideCount of 0 only counts code points and writes nothing.
int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int count, wchar_t* wide, int wideCount) {
  if (!text || count == 0 || wideCount < 0 || (codePage != CP_ACP && codePage != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = count < 0 ? std::strlen(text) + 1 : static_cast<size_t>(count);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  int produced = 0;
  for (size_t at = 0; at < length;) {
    size_t used = 0;
    uint32_t c = decodeUtf8(bytes + at, length - at, &used);
    at += used;
    if (wideCount > 0) {
      if (produced >= wideCount) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
      }
      // Each code point is stored in one wchar_t, with no surrogate pairs.
      wide[produced] = static_cast<wchar_t>(c);
    }
    ++produced;
  }
  return produced;
}

int WideCharToMultiByte(UINT codePage, DWORD, const wchar_t* wide, int count, LPSTR text, int textCount, LPCSTR,
                        BOOL* usedDefault) {
  if (usedDefault) *usedDefault = FALSE;
  if (!wide || count == 0 || textCount < 0 || (codePage != CP_ACP && codePage != CP_UTF8)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const size_t length = count < 0 ? std::wcslen(wide) + 1 : static_cast<size_t>(count);
  std::string bytes;
  for (size_t at = 0; at < length; ++at) {
    const wchar_t one[2] = {wide[at], 0};
    // A zero is kept as one zero byte because qpWideToUtf8 stops at a zero. This lets count -1 and
    // embedded zeros reach the output.
    bytes += wide[at] ? qpWideToUtf8(one) : std::string(1, '\0');
  }
  // textCount 0 only measures. A buffer that is too small receives nothing at all, not a partial
  // result.
  if (textCount > 0) {
    if (bytes.size() > static_cast<size_t>(textCount)) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(text, bytes.data(), bytes.size());
  }
  return static_cast<int>(bytes.size());
}

// ---- Shell links ----
namespace {
class ShellLink final : public qpcom::ComObject<IShellLinkA, IPersistFile> {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IShellLinkA)) {
      *object = static_cast<IShellLinkA*>(this);
    } else if (IsEqualGUID(iid, IID_IPersistFile)) {
      *object = static_cast<IPersistFile*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  HRESULT SetPath(LPCSTR file) override {
    if (!file || !*file) return E_INVALIDARG;
    char absolute[MAX_PATH];
    // _fullpath turns a relative target into an absolute path, so the link keeps pointing at the
    // right file wherever it is saved.
    if (!_fullpath(absolute, file, sizeof absolute)) return E_INVALIDARG;
    m_target = absolute;
    return S_OK;
  }

  // Replaces an existing link through a temporary one, so the name never points nowhere.
  HRESULT Save(LPCOLESTR fileName, BOOL) override {
    if (!fileName || m_target.empty()) return E_INVALIDARG;
    std::string path = qpWideToUtf8(fileName);
    if (path.empty()) return E_INVALIDARG;
    // The process id keeps the temporary name apart from other processes' names. unlink clears one
    // left behind earlier under the same name.
    std::string temporary = path + ".qplink-" + std::to_string(getpid());
    unlink(temporary.c_str());
    if (symlink(m_target.c_str(), temporary.c_str()) != 0) return E_FAIL;
    // rename swaps the new link over any existing file in one step, so an existing link is
    // replaced without a gap.
    if (rename(temporary.c_str(), path.c_str()) != 0) {
      unlink(temporary.c_str());
      return E_FAIL;
    }
    return S_OK;
  }

 private:
  ~ShellLink() override = default;

  std::string m_target;
};
}  // namespace

namespace {
struct RegisteredClass {
  CLSID clsid;
  LPFNGETCLASSOBJECT getClassObject;
};
std::vector<RegisteredClass>& registeredClasses() {
  static std::vector<RegisteredClass> classes;
  return classes;
}
}  // namespace

// Registrations are appended and duplicates are allowed. CoCreateInstance stops at the first
// match, so the earliest registration of a CLSID wins.
void qpRegisterClass(REFCLSID clsid, LPFNGETCLASSOBJECT getClassObject) {
  registeredClasses().push_back({clsid, getClassObject});
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  for (const RegisteredClass& registered : registeredClasses()) {
    if (!IsEqualGUID(registered.clsid, clsid)) continue;
    IClassFactory* factory = nullptr;
    HRESULT result = registered.getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    // A getClassObject that succeeds but yields no factory is treated as if the class were not
    // registered.
    if (FAILED(result) || !factory) return FAILED(result) ? result : REGDB_E_CLASSNOTREG;
    result = factory->CreateInstance(outer, iid, object);
    // Releasing the factory after CreateInstance leaves the created object in the caller's hands.
    factory->Release();
    return result;
  }
  // The built-in shell link supports no aggregation, so any outer object gives
  // REGDB_E_CLASSNOTREG. Registered classes receive outer and decide for themselves.
  if (outer || !IsEqualGUID(clsid, CLSID_ShellLink)) return REGDB_E_CLASSNOTREG;
  auto* link = new ShellLink;
  HRESULT result = link->QueryInterface(iid, object);
  // This Release balances the reference the new link was created with, leaving the caller only the
  // one QueryInterface added. If QueryInterface fails, nothing else holds the link.
  link->Release();
  return result;
}

/*
 * Tests the loader, registry, observer, COM and shell parts of the Win32 layer on Linux. They
 * cover shared libraries loaded under Windows names with reference counts and Windows error codes,
 * a text registry file read without regard to case, and windows reached through Unix datagram
 * sockets. They also cover memory streams, UTF-8 text conversion, shell folder items and
 * ShellExecute handing an address to xdg-open. ShellExecute is checked once through a hook that
 * records the opener's arguments without starting a process, and once with a real script placed
 * first on PATH. EnvValue scopes each environment change so that every test leaves the variables
 * as it found them.
 */
#include "platform/win32.h"
#include "platform/testing.h"
#include "platform/win32/internal.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using qp2dtest::makeTempDir;
using qp2dtest::writeFile;

namespace {
// A real shared library of the system, copied where a test wants it.
std::string copySystemLibrary(const std::string& to) {
  // Tries common libm locations in turn; the first that copies wins, and an empty result tells the
  // caller none was found. CopyFileA with FALSE overwrites an existing target.
  for (const char* from : {"/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib64/libm.so.6"}) {
    if (CopyFileA(from, to.c_str(), FALSE)) return to;
  }
  return std::string();
}
}  // namespace

TEST(Modules, LoadFailuresKeepTheirWindowsReason) {
  std::string folder = makeTempDir("modules");
  // A file that exists but is no library separates a bad format from a missing file.
  writeFile(folder + "text.so", "this is not a library");
  EXPECT_EQ(LoadLibraryA((folder + "missing.so").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  EXPECT_EQ(LoadLibraryA((folder + "text.so").c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT));
  EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
  int garbage = 0;
  // A pointer to an int is no module handle: freeing through it fails, and no symbol is found
  // through it.
  EXPECT_FALSE(FreeLibrary(reinterpret_cast<HMODULE>(&garbage)));
  EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&garbage), "cos"), nullptr);
}

TEST(Modules, DllNamesFindTheSharedLibraryAndCountReferences) {
  std::string folder = makeTempDir("dll");
  ASSERT_FALSE(copySystemLibrary(folder + "libMaths.so").empty());
  // Asking for Maths.dll finds libMaths.so in the same folder.
  HMODULE first = LoadLibraryA((folder + "Maths.dll").c_str());
  ASSERT_NE(first, nullptr);
  HMODULE second = LoadLibraryA((folder + "libMaths.so").c_str());
  // Loading the same library by its real file name returns the same handle and adds a reference.
  EXPECT_EQ(first, second);
  FARPROC proc = GetProcAddress(first, "cos");
  double (*cosine)(double) = nullptr;
  // memcpy moves the FARPROC bits into a function pointer of the real signature without a cast
  // between unrelated function pointer types.
  std::memcpy(&cosine, &proc, sizeof cosine);
  ASSERT_NE(cosine, nullptr);
  // cos(0) = 1 shows the symbol really is the library's cosine.
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  EXPECT_EQ(GetProcAddress(first, "no_such_symbol"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(second, "cos"), nullptr);  // one reference is left
  EXPECT_TRUE(FreeLibrary(second));
  // Two loads and two frees: a third free finds no reference left and fails.
  EXPECT_FALSE(FreeLibrary(second));
}

TEST(Registry, ReadsKeysAndValuesWithoutRegardToCase) {
  std::string file = qpRegistryFile();
  ASSERT_FALSE(file.empty());
  // The registry file's folder may not exist yet, so it is made with owner-only rights before the
  // file is written.
  mkdir(file.substr(0, file.rfind('/')).c_str(), 0700);
  // Lines starting with ';' are comments; each [path] starts a key, and the name=value lines under
  // it are its values, quoted or not.
  writeFile(file,
            "; comment\n[HKEY_CURRENT_USER\\Software\\Maker\\Product]\nHWND=1234\n\"Name\"=\"quoted\"\n"
            "[HKEY_CURRENT_USER\\Software\\Other]\nHWND=9\n");
  HKEY key = nullptr;
  // The key path and value name differ in case from the file, yet still match.
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "software\\MAKER\\product", &key), ERROR_SUCCESS);
  char text[8];
  DWORD size = sizeof text;
  DWORD type = REG_NONE;
  ASSERT_EQ(RegQueryValueExA(key, "hwnd", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size), ERROR_SUCCESS);
  EXPECT_STREQ(text, "1234");
  // Size 5 is "1234" with its terminator, and the value comes back as REG_SZ.
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  size = 0;
  // Null data with a size asks for the size only: "quoted" is 6 characters plus the terminator =
  // 7, with the quotes from the file not counted.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 7u);
  size = 3;
  // A 3-byte buffer is too small, so the call returns ERROR_MORE_DATA and sets the size to the 7
  // needed.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, reinterpret_cast<LPBYTE>(text), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(RegQueryValueExA(key, "missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A key that is already closed is no longer a valid handle.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // A key with only keys below it exists; a key that is not stored does not.
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software", &key), ERROR_SUCCESS);
  HKEY below = nullptr;
  // Only Other is stored under Software, yet both open, and a subkey opens relative to an open
  // key.
  EXPECT_EQ(RegOpenKeyA(key, "Other", &below), ERROR_SUCCESS);
  RegCloseKey(below);
  RegCloseKey(key);
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Nobody", &key), ERROR_FILE_NOT_FOUND);
  // A failed open sets the output key to null.
  EXPECT_EQ(key, nullptr);
}

TEST(ObserverWindows, ReceiveRecordsWithTheTextOnlyWhileBound) {
  // The number 31337 serves as a window handle; it counts as a window only while some socket is
  // bound at the observer path for that number.
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(31337));
  EXPECT_FALSE(IsWindow(window));
  // Nothing is bound at that path yet, so sending fails.
  EXPECT_FALSE(SendMessageTimeoutA(window, 0x8000, 0, 0, SMTO_ABORTIFHUNG, 100, nullptr));

  // The test plays the observer here: a datagram socket bound at the path for 31337.
  int fd = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::string path = qpObserverSocketPath(31337);
  // strncpy leaves the last byte of sun_path as the zero from initialisation, so the path stays
  // terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_TRUE(IsWindow(window));

  const char text[] = "hello observer";
  DWORD_PTR answer = 99;
  // The low word of wParam, 5, is the number of text bytes taken from lParam: the packet is the
  // record followed by "hello".
  ASSERT_TRUE(SendMessageTimeoutA(window, 0x8001, (7u << 16) | 5u, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                                  100, &answer));
  // The answer is set to 0, replacing the 99 placed beforehand.
  EXPECT_EQ(answer, 0u);
  char packet[256];
  // MSG_DONTWAIT reads without blocking, so the datagram must already be queued when the send
  // returns.
  ssize_t got = recv(fd, packet, sizeof packet, MSG_DONTWAIT);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof(QpObserverRecord) + 5));
  QpObserverRecord record{};
  std::memcpy(&record, packet, sizeof record);
  EXPECT_EQ(record.message, 0x8001u);
  // The record carries the sender's process id and the whole wParam, both of its words.
  EXPECT_EQ(record.processId, static_cast<uint32_t>(getpid()));
  EXPECT_EQ(record.wParam, (7u << 16) | 5u);
  EXPECT_EQ(std::string(packet + sizeof record, 5), "hello");

  close(fd);
  EXPECT_FALSE(IsWindow(window));  // the socket file is left, but nobody receives there
  // Removes the socket file that close left behind.
  unlink(path.c_str());
}

TEST(ComObjects, MemoryStreamsGrowTheirBlock) {
  IStream* stream = nullptr;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG done = 0;
  // Two writes of 3 and 2 bytes grow the block to exactly 5 bytes.
  stream->Write("abc", 3, &done);
  stream->Write("de", 2, &done);
  HGLOBAL memory = nullptr;
  ASSERT_EQ(GetHGlobalFromStream(stream, &memory), S_OK);
  EXPECT_EQ(GlobalSize(memory), 5u);
  // GlobalLock exposes the block's bytes, which hold the two writes in order.
  auto* bytes = static_cast<const char*>(GlobalLock(memory));
  EXPECT_EQ(std::string(bytes, 5), "abcde");
  GlobalUnlock(memory);
  IStream* again = nullptr;
  // QueryInterface for IStream adds a reference, so both pointers are released.
  ASSERT_EQ(stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&again)), S_OK);
  again->Release();
  stream->Release();
  // A null stream is refused with E_INVALIDARG.
  EXPECT_EQ(GetHGlobalFromStream(nullptr, &memory), E_INVALIDARG);
}

TEST(ComObjects, TextConvertsToUtf8) {
  char bytes[8];
  // With length -1 the terminator is converted too: the three characters take one, two and three
  // bytes, plus 1 = 7. CP_ACP is treated as UTF-8 here.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"a\u00e9\u20ac", -1, bytes, 8, nullptr, nullptr), 7);
  EXPECT_EQ(std::string(bytes), "a\xc3\xa9\xe2\x82\xac");
  const wchar_t lone[] = {L'x', static_cast<wchar_t>(0xD800), L'y'};
  // A lone high surrogate becomes the three-byte replacement character, so three characters give 1
  // + 3 + 1 = 5 bytes.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, lone, 3, bytes, 8, nullptr, nullptr), 5);
  EXPECT_EQ(std::string(bytes, 5), "x\xef\xbf\xbdy");
  // A null output with size 0 asks only for the size: six letters plus the terminator = 7.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abcdef", -1, nullptr, 0, nullptr, nullptr), 7);
  // A 3-byte buffer cannot hold 7 bytes, so the call returns 0 and the last error says why.
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"abcdef", -1, bytes, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(ComObjects, TextConvertsFromUtf8) {
  wchar_t wide[8];
  // The 6 bytes plus the terminator decode to three characters plus the terminator = 4.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "a\xc3\xa9\xe2\x82\xac", -1, wide, 8), 4);
  EXPECT_EQ(std::wstring(wide), L"a\u00e9\u20ac");
  // The invalid byte becomes U+FFFD, one unit; with an explicit length of 3, no terminator is
  // counted.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab\xff", 3, wide, 8), 3);
  EXPECT_EQ(wide[2], static_cast<wchar_t>(0xFFFD));
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, nullptr, 0), 7);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abcdef", -1, wide, 3), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  void* object = nullptr;
  GUID unknown{1, 2, 3, {4}};
  // A class id that is not registered yields REGDB_E_CLASSNOTREG.
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), REGDB_E_CLASSNOTREG);
}

TEST(ShellItems, SpecialFolderLocations) {
  LPITEMIDLIST item = nullptr;
  char path[MAX_PATH];
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DESKTOP, &item), S_OK);
  // The desktop item resolves to the Desktop folder under HOME.
  EXPECT_TRUE(SHGetPathFromIDListA(item, path));
  EXPECT_EQ(std::string(path), std::string(getenv("HOME")) + "/Desktop");
  CoTaskMemFree(item);
  ASSERT_EQ(SHGetSpecialFolderLocation(nullptr, CSIDL_DRIVES, &item), S_OK);
  // The drives item exists but has no file-system path, so it converts to nothing.
  EXPECT_FALSE(SHGetPathFromIDListA(item, path));  // no file-system path
  CoTaskMemFree(item);
  EXPECT_NE(SHGetSpecialFolderLocation(nullptr, 0x7F, &item), S_OK);
  // On failure the output item is left null.
  EXPECT_EQ(item, nullptr);
}

namespace {
std::vector<std::string> g_opened;
// Installed as the shell opener through the test hook: it records the argument vector and reports
// success, so no process starts.
bool noteOpener(const std::vector<std::string>& argv) {
  g_opened = argv;
  return true;
}

// ShellExecuteA returns its status as an HINSTANCE; as an integer, a value above 32 means the
// opener started, and lower values are error codes.
intptr_t shellCode(HINSTANCE result) { return reinterpret_cast<intptr_t>(result); }

// Sets an environment variable for the scope; the old value comes back.
class EnvValue {
 public:
  // Remembers whether the variable existed and what its old value was. m_name is kept only as a
  // pointer, so the name must outlive the object, as the literals passed here do.
  EnvValue(const char* name, const std::string& value) : m_name(name) {
    const char* old = getenv(name);
    m_had = old != nullptr;
    if (old) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  // Restores the old value, or removes the variable if there was none before.
  ~EnvValue() {
    if (m_had) {
      setenv(m_name, m_old.c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  bool m_had = false;
  std::string m_old;
};
}  // namespace

TEST(ShellExecute, OpensOnlyWithTheOpenVerbAndANameThatIsNoOption) {
  qpTestSetShellOpener(&noteOpener);
  struct Case {
    const char* verb;
    const char* file;
    intptr_t code;  // 0: started
  };
  // The verb is matched without regard to case, a null verb means open, and any other verb gives
  // SE_ERR_NOASSOC. Empty, null and option-like names give ERROR_FILE_NOT_FOUND, so nothing
  // starting with '-' reaches the opener as a flag.
  const Case cases[] = {{"open", "https://example.org/a?b=1;c", 0},
                        {nullptr, "http://example.org/", 0},
                        {"OPEN", "/tmp/a file.txt", 0},
                        {"print", "https://example.org/", SE_ERR_NOASSOC},
                        {"open", "", ERROR_FILE_NOT_FOUND},
                        {"open", nullptr, ERROR_FILE_NOT_FOUND},
                        {"open", "--help", ERROR_FILE_NOT_FOUND}};
  for (const Case& c : cases) {
    g_opened.clear();
    const intptr_t code = shellCode(ShellExecuteA(nullptr, c.verb, c.file, nullptr, nullptr, SW_SHOWNORMAL));
    if (c.code == 0) {
      EXPECT_GT(code, 32) << c.file;
      // The opener receives the name as a single argument after "xdg-open", with spaces and query
      // characters kept.
      EXPECT_EQ(g_opened, (std::vector<std::string>{"xdg-open", c.file}));
    } else {
      EXPECT_EQ(code, c.code) << (c.file ? c.file : "(null)");
      EXPECT_TRUE(g_opened.empty());
    }
  }
  // Removes the hook so that the next test starts the real opener.
  qpTestSetShellOpener(nullptr);
}

TEST(ShellExecute, StartsTheOpenerWithTheAddressAsOneArgumentAndNeedsADisplay) {
  // An opener of our own on the path notes its arguments, one a line.
  const std::string folder = makeTempDir("opener");
  const std::string noted = folder + "noted.txt";
  // The script writes to a .part file and then renames it, so the polling loop below sees either
  // nothing or the finished file.
  writeFile(folder + "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + noted + ".part\"\nmv \"" +
                                     noted + ".part\" \"" + noted + "\"\n");
  ASSERT_EQ(chmod((folder + "xdg-open").c_str(), 0755), 0);
  // Puts the script first on PATH so that it is found before any system xdg-open.
  EnvValue path("PATH", folder + ":/usr/bin:/bin");
  // The address holds ';', '&' and '$(...)', which would act only if a shell interpreted it.
  const char address[] = "https://example.org/survey?a=1;touch x&b=$(id)";
  {
    // With neither DISPLAY nor WAYLAND_DISPLAY set there is no display, and the call gives
    // SE_ERR_NOASSOC.
    EnvValue display("DISPLAY", "");
    EnvValue wayland("WAYLAND_DISPLAY", "");
    EXPECT_EQ(shellCode(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
  }
  EnvValue display("DISPLAY", ":99");
  ASSERT_GT(shellCode(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL)), 32);
  // Polls for up to 1000 × 10 ms = 10 s, because the opener runs on its own and may finish after
  // the call returns.
  for (int i = 0; i < 1000 && access(noted.c_str(), F_OK) != 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The script printed exactly one line: the whole address as a single argument, unchanged.
  EXPECT_EQ(qp2dtest::readFile(noted), std::string(address) + "\n");
  EXPECT_NE(access((folder + "x").c_str(), F_OK), 0);

  // With PATH pointing at a folder that does not exist, no opener can be found, which also gives
  // SE_ERR_NOASSOC.
  EnvValue nowhere("PATH", folder + "missing");
  EXPECT_EQ(shellCode(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
}

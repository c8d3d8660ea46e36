// Window bookkeeping that needs no SDL: the desktop handle, parents, outer rectangles, stock
// objects, resource handles and the cursor choice (the media half shows it).
#include "platform/win32/error.h"
#include "platform/win32/gdi.h"
#include "platform/win32/internal.h"
#include "platform/win32/window.h"
#include "platform/testing.h"

#include <map>
#include <memory>
#include <mutex>

HWND GetDesktopWindow() {
  // One object for the whole process, so every call returns the same handle. SetParent also
  // reports it as the former parent of a window that had none.
  static QpWindow desktop;
  return &desktop;
}

// Leaves the rectangle unchanged, so the outer rectangle equals the client one.
BOOL AdjustWindowRect(LPRECT rect, DWORD, BOOL) { return rect ? TRUE : FALSE; }

BOOL UpdateWindow(HWND window) { return qpIsLocalWindow(window) ? TRUE : FALSE; }

HWND SetParent(HWND window, HWND parent) {
  if (!qpIsLocalWindow(window)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // The new parent is stored without any check.
  HWND previous = window->parent ? window->parent : GetDesktopWindow();
  window->parent = parent;
  return previous;
}

HGDIOBJ GetStockObject(int object) {
  // Stock objects only need to be distinct handles.
  static char stock[8];
  // Only ids 0 to 7 are valid. Each gets the address of its own byte, so the same id always yields
  // the same handle.
  if (object < 0 || object >= static_cast<int>(sizeof stock)) return nullptr;
  return reinterpret_cast<HGDIOBJ>(&stock[object]);
}

HICON LoadIconA(HINSTANCE, LPCSTR) {
  SetLastError(ERROR_FILE_NOT_FOUND);  // ERROR_RESOURCE_NAME_NOT_FOUND on Windows
  return nullptr;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
  // The name must be a small integer id. A real string's pointer, or any value above 0xFFFF, is
  // refused.
  uintptr_t id = reinterpret_cast<uintptr_t>(name);
  // Only system cursors, named by their id.
  if (instance || id == 0 || id > 0xFFFF) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Each id gets one QpCursor, made on first use and kept until exit, so the same id always
  // returns the same handle.
  static std::mutex lock;
  static std::map<uintptr_t, std::unique_ptr<QpCursor>> cursors;
  std::lock_guard<std::mutex> guard(lock);
  std::unique_ptr<QpCursor>& cursor = cursors[id];
  if (!cursor) {
    cursor = std::make_unique<QpCursor>();
    cursor->id = id;
  }
  return cursor.get();
}

// ---- The cursor choice ----
namespace {
struct CursorState {
  std::mutex lock;
  bool started = false;
  HCURSOR current = nullptr;
  // The cursor is shown while the count is 0 or more. Two ShowCursor(FALSE) calls bring it to -2,
  // and one ShowCursor(TRUE) then leaves it at -1, still hidden.
  int showCount = 0;
  QpCursorApplier applier = nullptr;
};
CursorState& cursorState() {
  static CursorState state;
  return state;
}

// Called with the state locked. Windows starts with the arrow.
void startCursor(CursorState& state) {
  // LoadCursorA takes its own mutex, not this one, so calling it here does not deadlock.
  if (state.started) return;
  state.started = true;
  state.current = LoadCursorA(nullptr, IDC_ARROW);
}

uintptr_t shownId(const CursorState& state) {
  // An id of 0 means hidden: there is no cursor or the count is below zero.
  return state.current && state.showCount >= 0 ? state.current->id : 0;
}
}  // namespace

void qpSetCursorApplier(QpCursorApplier applier) {
  std::lock_guard<std::mutex> guard(cursorState().lock);
  cursorState().applier = applier;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& state = cursorState();
  std::unique_lock<std::mutex> guard(state.lock);
  startCursor(state);
  HCURSOR previous = state.current;
  state.current = cursor;
  uintptr_t id = shownId(state);
  QpCursorApplier applier = state.applier;
  // The applier is copied under the lock and called after unlocking. An applier that calls
  // SetCursor or ShowCursor therefore does not block on this non-recursive mutex.
  guard.unlock();
  if (applier) applier(id);
  return previous;
}

int ShowCursor(BOOL show) {
  CursorState& state = cursorState();
  std::unique_lock<std::mutex> guard(state.lock);
  startCursor(state);
  state.showCount += show ? 1 : -1;
  int count = state.showCount;
  uintptr_t id = shownId(state);
  QpCursorApplier applier = state.applier;
  guard.unlock();
  if (applier) applier(id);
  return count;
}

UINT GetDoubleClickTime() { return 500; }

QpTestCursor qpTestCursor() {
  CursorState& state = cursorState();
  std::lock_guard<std::mutex> guard(state.lock);
  startCursor(state);
  QpTestCursor result;
  result.id = shownId(state);
  // The cursor counts as visible exactly when shownId is non-zero.
  result.visible = result.id != 0;
  return result;
}

// Test seams of the platform layer. Only tests include this header: nothing here changes behaviour
// unless a test asks for it.
#pragma once

#include "platform/d3d8.h"
#include "platform/win32/types.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// ---- Clock ----
// Switches every clock of the layer (QueryPerformanceCounter, timeGetTime, GetTickCount) to a
// manual clock starting at ns. While it is manual, Sleep advances it instead of sleeping.
void qpTestSetClockNs(int64_t ns);
void qpTestAdvanceClockMs(double ms);
void qpTestUseRealClock();
bool qpTestClockIsManual();
// Total milliseconds Sleep was asked for since the last reset.
uint64_t qpTestSleptMs();
void qpTestResetSleptMs();

// ---- Crash filter ----
// How long the crash filter may take before the process ends regardless (60 seconds at start).
void qpTestSetCrashWatchdog(unsigned seconds);

// ---- Kernel objects ----
// The next CreateMutexA fails (returns null with ERROR_ACCESS_DENIED).
void qpTestFailNextMutexCreation();

// ---- Files and modules ----
// Every CopyFileA to a file of this name (the last part of the path) fails with
// ERROR_ACCESS_DENIED; an empty name ends it.
void qpTestFailFileCopiesTo(const std::string& name);
// GetModuleFileNameA(NULL) reports this path in place of the program's own; empty restores it.
void qpTestSetModuleFileName(const std::string& path);

// ---- Shell ----
// Stands in for the folder picker: gets the dialog's title and the folder it opens on, returns the
// chosen folder or an empty text for a cancelled dialog. Null restores the real picker.
typedef std::string (*QpTestFolderPicker)(const std::string& title, const std::string& initialFolder);
void qpTestSetFolderPicker(QpTestFolderPicker picker);
// Stands in for starting the desktop's opener: gets the argument vector ShellExecuteA would start
// (the program first) and answers whether it started. Null restores the real start.
typedef bool (*QpTestShellOpener)(const std::vector<std::string>& argv);
void qpTestSetShellOpener(QpTestShellOpener opener);

// ---- Windows ----
// How many raise requests this process's window has received over the raise channel.
int qpTestRaiseRequests(HWND window);

// ---- Input events ----
// Queue the SDL events a real device or window system would send; the next message peek or device
// read takes them in. Keys by SDL scancode (the USB usage id, e.g. 41 Escape) or by DirectInput
// key code through the scancode table; lock keys toggle their lock on each press. Mouse positions
// are client coordinates of the window; the motion is relative to the last position seen.
void qpTestInjectKey(int scancode, bool down);
void qpTestInjectDik(int dik, bool down);
void qpTestInjectMouseMove(HWND window, int x, int y);
// Buttons in DirectInput order: 0 left, 1 right, 2 middle.
void qpTestInjectMouseButton(HWND window, int button, bool down);
void qpTestInjectWheel(HWND window, int notches);
enum class QpTestWindowEvent { FocusGained, FocusLost, Minimized, Restored, Exposed, Close };
void qpTestInjectWindowEvent(HWND window, QpTestWindowEvent event);
// The process asked to quit (as on SIGTERM).
void qpTestInjectQuit();
// Called each time GetMessageA has nothing to take and waits: what a test injects there comes while
// the loop waits. Null ends it.
void qpTestOnMessageWait(void (*hook)());
// The connection to the display breaks as when the X server goes (true), or is whole again (false,
// for the next test; SDL's windows stay as they were).
void qpTestLoseDisplay(bool lost);
// Back to the input a process starts with: no key or button held, no lock on, no event or message
// waiting (nor a quit request), injection starting afresh. What a test pressed stays with it.
void qpTestResetInput();

// ---- Cursor ----
// What SetCursor and ShowCursor leave on screen: the system cursor's id, or not visible.
struct QpTestCursor {
  bool visible = false;
  uintptr_t id = 0;
};
QpTestCursor qpTestCursor();
// Whether an exclusive mouse holds SDL's relative mode.
bool qpTestRelativeMouse();

// ---- DirectInput ----
// Calls that fail from now on until the seam is called again with other values: creation of the
// DirectInput object and of the two devices, their data formats and cooperative levels, and their
// reads (with a failure other than lost input).
struct QpTestInputFailures {
  bool directInput = false;
  bool keyboard = false;
  bool mouse = false;
  bool keyboardFormat = false;
  bool mouseFormat = false;
  bool keyboardLevel = false;
  bool mouseLevel = false;
  bool keyboardRead = false;
  bool mouseRead = false;
};
void qpTestFailDirectInput(const QpTestInputFailures& failures);
// Every live device loses its input, as when another program takes the devices: reads answer
// DIERR_INPUTLOST until an Acquire succeeds. While acquireFails is set Acquire fails.
void qpTestLoseInput(bool acquireFails);
// Acquire calls on any device since the process started.
int qpTestAcquireCalls();

// ---- Message boxes ----
// The last box shown (caption and text) and how many were shown since the last reset.
struct QpTestMessageBox {
  std::string caption;
  std::string text;
  UINT type = 0;
  HWND owner = nullptr;
  DWORD ownerStyle = 0;  // the owner's style while the box was up
};
QpTestMessageBox qpTestLastMessageBox();
int qpTestMessageBoxCount();
void qpTestResetMessageBoxes();

// ---- Sound ----
// Makes every later FSOUND_Init open no audio device: the mixer then advances only when a test
// pulls frames.
void qpTestAudioWithoutDevice(bool withoutDevice);
// Mixes frames of 16-bit stereo (two values per frame) into out. False while the sound system is
// closed.
bool qpTestPullAudio(int16_t* out, int frames);
// How often the sound system was opened (successful FSOUND_Init) and FSOUND_Close was called, and
// the values of the last opening calls, since the last reset.
struct QpTestSoundCalls {
  int inits = 0;
  int closes = 0;
  void* window = nullptr;
  int output = -1;
  int mixRate = 0;
  int maxChannels = 0;
  unsigned int flags = 0;
  int sfxMasterVolume = -1;
};
QpTestSoundCalls qpTestSoundCalls();
void qpTestResetSoundCalls();

// ---- Direct3D ----
// What every device's TestCooperativeLevel answers: D3D_OK, D3DERR_DEVICELOST or
// D3DERR_DEVICENOTRESET. While lost, Reset and Present fail; a Reset while not-reset restores D3D_OK.
void qpTestSetCooperativeLevel(HRESULT result);
// The next Direct3DCreate8 returns null; the next CreateDevice fails with the result.
void qpTestFailNextDirect3DCreate();
void qpTestFailNextCreateDevice(HRESULT result);
// The next CreateImageSurface fails with E_OUTOFMEMORY.
void qpTestFailNextImageSurface();
// The next DrawIndexedPrimitive fails with D3DERR_INVALIDCALL and draws nothing.
void qpTestFailNextIndexedDraw();
// The adapter offers exactly these modes until qpTestUseRealAdapterModes.
void qpTestSetAdapterModes(const std::vector<D3DDISPLAYMODE>& modes);
void qpTestUseRealAdapterModes();
// The name the adapter finds for the OpenGL renderer SDL would use ("" when SDL would use none), in
// place of asking SDL; null asks SDL again. Direct3D objects made from then on see it.
void qpTestSetOpenGlRenderer(const char* name);
// Calls that reached the devices since the last reset of the counts.
struct QpTestDeviceCounts {
  int resets = 0;
  int renderStates = 0;
  int presents = 0;
  int clears = 0;
  int draws = 0;
  int handDrawn = 0;  // draws done by the layer's own pixel loops in place of SDL's
  int uploads = 0;    // texels sent to SDL's textures
};
QpTestDeviceCounts qpTestDeviceCounts();
void qpTestResetDeviceCounts();
// Bytes of texels the texture holds in its own memory besides the renderer's texture: 0 while its
// picture is held once.
size_t qpTestTexelBytesBesideRenderer(IDirect3DTexture8* texture);
// The last frame the newest device presented, as ARGB rows; false without a device.
bool qpTestReadFrontBuffer(std::vector<uint32_t>* pixels, int* width, int* height);
// What the newest device's window shows now, as ARGB rows of the window's size; false without one.
bool qpTestReadWindow(std::vector<uint32_t>* pixels, int* width, int* height);
// While true every draw goes through SDL's renderer as it is, none drawn by hand.
void qpTestDrawWithSdlOnly(bool sdlOnly);
// The refresh rate the adapter reports for the desktop mode (0: unknown); negative restores the
// real one.
void qpTestSetRefreshRate(int hertz);

// ---- Flash ----
// While false the Flash control is not on the system: CoCreateInstance of its class gives
// REGDB_E_CLASSNOTREG.
void qpTestSetFlashAvailable(bool available);
// Puts every Flash control on a manual clock that only qpTestAdvanceFlashClockMs moves (true), or
// back on the layer's clock (false).
void qpTestUseFlashManualClock(bool manual);
void qpTestAdvanceFlashClockMs(double ms);

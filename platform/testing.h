// Test seams of the platform layer. Only tests include this header: nothing here changes behaviour
// unless a test asks for it.
#pragma once

#include "platform/win32/types.h"

#include <cstdint>
#include <string>

// ---- Clock ----
// Switches every clock of the layer (QueryPerformanceCounter, timeGetTime, GetTickCount) to a
// manual clock starting at ns. While it is manual, Sleep advances it instead of sleeping.
void qpTestSetClockNs(int64_t ns);
void qpTestAdvanceClockMs(double ms);
void qpTestUseRealClock();
// Total milliseconds Sleep was asked for since the last reset.
uint64_t qpTestSleptMs();
void qpTestResetSleptMs();

// ---- Kernel objects ----
// The next CreateMutexA fails (returns null with ERROR_ACCESS_DENIED).
void qpTestFailNextMutexCreation();

// ---- Windows ----
// How many raise requests this process's window has received over the raise channel.
int qpTestRaiseRequests(HWND window);

// ---- Message boxes ----
// The last box shown (caption and text) and how many were shown since the last reset.
struct QpTestMessageBox {
  std::string caption;
  std::string text;
  UINT type = 0;
  HWND owner = nullptr;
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
// the values of the last opening calls.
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

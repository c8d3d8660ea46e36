// FMOD 3 stand-in: the FSOUND_ sample, channel and stream calls the engine's sounds and music make.
// A software mixer of up to 32 channels runs in the SDL audio callback (44100 Hz, 16-bit stereo);
// libsndfile decodes WAV, Ogg Vorbis and MP3 from memory. Samples are decoded at load; streams are
// decoded while they play, from the caller's memory, which must outlive the stream.
//
// Levels: a channel's output is its source x volume/255 x SFX master volume/255, then the pan
// scales one side: pan 128 leaves both sides whole, pan p < 128 scales the right side by p/128,
// pan p > 128 scales the left side by (255 - p)/127. Sources at other rates are resampled.
//
// Channel handles carry a reuse counter above their low 12 bits (the channel index), so a handle
// kept after its sound ended is ignored once the channel plays something else. Calls with a
// negative or stale channel, or a null sample or stream, do nothing and return FALSE.
#pragma once

#include "platform/win32/types.h"

struct FSOUND_SAMPLE;
struct FSOUND_STREAM;
struct FSOUND_DSPUNIT;

// Channel argument of the play calls: any free channel.
#define FSOUND_FREE (-1)

// Output types.
#define FSOUND_OUTPUT_DSOUND 2

// FSOUND_Init flags.
#define FSOUND_INIT_USEDEFAULTMIDISYNTH 0x0001

// Mode bits of samples, streams and channels.
#define FSOUND_LOOP_OFF 0x00000001
#define FSOUND_LOOP_NORMAL 0x00000002
#define FSOUND_LOADMEMORY 0x00008000
#define FSOUND_HW2D 0x00080000

// ---- System ----
// The window is recorded only: SDL's audio output needs none.
signed char FSOUND_SetHWND(void* window);
// Recorded only; call before FSOUND_Init.
signed char FSOUND_SetOutput(int outputType);
// Opens the audio device and the mixer with maxChannels channels (1 to 4095) at mixRate Hz.
// FALSE when already open, on bad arguments, or when no audio device can be opened.
signed char FSOUND_Init(int mixRate, int maxChannels, unsigned int flags);
// Stops every channel, frees every sample and stream still loaded and closes the device.
void FSOUND_Close();
// 0 to 255, scales every channel.
void FSOUND_SetSFXMasterVolume(int volume);

// ---- Samples ----
// Decodes a whole WAV, Ogg Vorbis or MP3 file image: data + offset, length bytes. Only
// FSOUND_LOADMEMORY is offered (no file names). FSOUND_LOOP_NORMAL in mode makes the sample loop
// by default. The data is copied; null on failure or while the system is closed. index is ignored
// (samples are not kept in numbered slots).
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* data, unsigned int mode, int offset, int length);
// Stops every channel still playing the sample, then frees it.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);

// ---- Channels ----
// channel must be FSOUND_FREE: the lowest free channel; -1 when all are busy. A new channel starts
// with volume 255, centre pan and the sample's loop mode. dsp must be null. Returns the channel
// handle, or -1.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT* dsp, signed char startPaused);
// Channels holding a sound or stream (paused ones included) until it ends or is stopped.
int FSOUND_GetChannelsPlaying();
// The channel count given to FSOUND_Init; 0 while closed.
int FSOUND_GetMaxChannels();
signed char FSOUND_StopSound(int channel);
// TRUE while the channel still holds the sound this handle started (paused counts as playing).
signed char FSOUND_IsPlaying(int channel);
// FSOUND_LOOP_OFF or FSOUND_LOOP_NORMAL; sample channels only.
signed char FSOUND_SetLoopMode(int channel, unsigned int loopMode);
// 0 to 255 (clamped).
signed char FSOUND_SetVolume(int channel, int volume);
// 0 left, 128 centre, 255 right (clamped).
signed char FSOUND_SetPan(int channel, int pan);
signed char FSOUND_SetPaused(int channel, signed char paused);

// ---- Streams ----
// Opens a file image for decoding while it plays: data + offset, length bytes, read in place (not
// copied). FSOUND_LOADMEMORY is required; FSOUND_LOOP_NORMAL makes it start again at its end.
FSOUND_STREAM* FSOUND_Stream_Open(const char* data, unsigned int mode, int offset, int length);
// Plays the stream from its start on a free channel (channel must be FSOUND_FREE, dsp null). A
// stream plays on one channel at a time: playing it again restarts it. Returns the handle, or -1.
int FSOUND_Stream_PlayEx(int channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT* dsp, signed char startPaused);
// Stops the stream's channel and rewinds it to its start.
signed char FSOUND_Stream_Stop(FSOUND_STREAM* stream);
signed char FSOUND_Stream_Close(FSOUND_STREAM* stream);

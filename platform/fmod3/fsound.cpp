// The FSOUND_ calls: argument checks, the live sample and stream tables, the one lock the audio
// callback shares, and the SDL audio device.
#include "platform/fmod3.h"
#include "platform/fmod3/mixer.h"
#include "platform/testing.h"

#include <SDL.h>  // Required for: SDL_OpenAudioDevice, SDL_CloseAudioDevice

#include <algorithm>
#include <mutex>
#include <set>

namespace {
// Every field except device and ownsAudioSubsystem is used under lock. openDevice and closeDevice
// touch those two outside it, because the callback takes the lock.
struct SoundSystem {
  std::mutex lock;
  QpMixer mixer;
  // Every sample and stream handed out and not yet freed. Calls look up a caller's pointer here
  // before using it, so a freed or unknown pointer is refused.
  std::set<FSOUND_SAMPLE*> samples;
  std::set<FSOUND_STREAM*> streams;
  SDL_AudioDeviceID device = 0;
  bool ownsAudioSubsystem = false;
  QpTestSoundCalls calls;
  bool testWithoutDevice = false;
};

SoundSystem& sys() {
  static SoundSystem* system = new SoundSystem;  // never destroyed: the audio thread may outlive statics
  return *system;
}

// Runs on SDL's audio thread and takes the lock, so mixing never overlaps an FSOUND_ call that
// changes channels.
void audioCallback(void*, Uint8* stream, int length) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  auto* out = reinterpret_cast<int16_t*>(stream);
  // The device is 16-bit stereo, 4 bytes per frame: a length of 4096 gives 1024 frames.
  size_t frames = static_cast<size_t>(length) / (2 * sizeof(int16_t));
  if (s.mixer.isOpen()) {
    s.mixer.mix(out, frames);
  } else {
    // Writes silence while no mixer is open.
    std::fill(out, out + frames * 2, 0);
  }
}

bool openDevice(SoundSystem& s, int mixRate) {
  // The subsystem is quit later only if this call started it, so an application that set up SDL
  // audio itself keeps it.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    s.ownsAudioSubsystem = true;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = mixRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  // 1024 sample frames per callback buffer.
  wanted.samples = 1024;
  wanted.callback = audioCallback;
  // No allowed changes: SDL converts to whatever the device really takes.
  s.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (s.device == 0) return false;
  // Unpausing starts the callback.
  SDL_PauseAudioDevice(s.device, 0);
  return true;
}

void closeDevice(SoundSystem& s) {
  if (s.device != 0) SDL_CloseAudioDevice(s.device);
  s.device = 0;
  if (s.ownsAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.ownsAudioSubsystem = false;
}

// The memory block a load names, or false.
bool memoryBlock(const char* data, unsigned int mode, int offset, int length, const uint8_t** start, size_t* size) {
  // Memory loads only. The block runs from byte offset up to byte length: offset 16 and length 100
  // give data+16 and size 84. Because length must exceed offset, the size is at least 1.
  if (!data || !(mode & FSOUND_LOADMEMORY) || offset < 0 || length <= offset) return false;
  *start = reinterpret_cast<const uint8_t*>(data) + offset;
  *size = static_cast<size_t>(length - offset);
  return true;
}

// Applies change under the lock to the channel a handle names. A stale handle or a finished
// channel gives FALSE. The captureless lambdas of the callers convert to this function pointer.
signed char onChannel(int handle, void (*change)(QpMixChannel&, int), int value) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  QpMixChannel* channel = s.mixer.find(handle);
  if (!channel || !channel->busy) return FALSE;
  change(*channel, value);
  return TRUE;
}
}  // namespace

signed char FSOUND_SetHWND(void* window) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  s.calls.window = window;
  return TRUE;
}

signed char FSOUND_SetOutput(int outputType) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  // The output type can change only while the mixer is closed.
  if (s.mixer.isOpen()) return FALSE;
  s.calls.output = outputType;
  return TRUE;
}

signed char FSOUND_Init(int mixRate, int maxChannels, unsigned int flags) {
  SoundSystem& s = sys();
  bool withDevice = false;
  {
    std::lock_guard<std::mutex> guard(s.lock);
    if (mixRate < 8000 || mixRate > 192000) return FALSE;
    // mixer.open fails when already open, so a second Init without Close returns FALSE before
    // anything is counted.
    if (!s.mixer.open(mixRate, maxChannels)) return FALSE;
    ++s.calls.inits;
    s.calls.mixRate = mixRate;
    s.calls.maxChannels = maxChannels;
    s.calls.flags = flags;
    withDevice = !s.testWithoutDevice;
  }
  // The callback takes the lock, so the device is opened and closed without holding it.
  if (withDevice && !openDevice(s, mixRate)) {
    // closeDevice also undoes the subsystem start if openDevice got that far.
    closeDevice(s);
    std::lock_guard<std::mutex> guard(s.lock);
    s.mixer.close();
    return FALSE;
  }
  return TRUE;
}

void FSOUND_Close() {
  SoundSystem& s = sys();
  {
    std::lock_guard<std::mutex> guard(s.lock);
    ++s.calls.closes;
    // Closes are counted even when nothing is open.
    if (!s.mixer.isOpen()) return;
  }
  // The device is closed first, so the callback stops. The mixer is then closed, clearing every
  // channel, before the samples and streams are deleted, so no channel points into freed memory.
  closeDevice(s);
  std::lock_guard<std::mutex> guard(s.lock);
  s.mixer.close();
  for (FSOUND_SAMPLE* sample : s.samples) delete sample;
  for (FSOUND_STREAM* stream : s.streams) delete stream;
  s.samples.clear();
  s.streams.clear();
}

void FSOUND_SetSFXMasterVolume(int volume) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  s.mixer.setMasterVolume(volume);
  // The record keeps the same clamped value the mixer uses.
  s.calls.sfxMasterVolume = std::clamp(volume, 0, 255);
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* data, unsigned int mode, int offset, int length) {
  const uint8_t* start = nullptr;
  size_t size = 0;
  if (!memoryBlock(data, mode, offset, length, &start, &size)) return nullptr;
  {
    std::lock_guard<std::mutex> guard(sys().lock);
    // This early check skips decoding when closed. The check is repeated after decoding because
    // Close may run in the meantime.
    if (!sys().mixer.isOpen()) return nullptr;
  }
  // Decoding takes long: it runs outside the lock, on data only this call sees.
  std::shared_ptr<QpPcm> pcm = qpDecodeSound(start, size);
  if (!pcm) return nullptr;
  auto* sample = new FSOUND_SAMPLE;
  sample->pcm = std::move(pcm);
  sample->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.mixer.isOpen()) {
    delete sample;
    return nullptr;
  }
  s.samples.insert(sample);
  return sample;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  // An unknown or already freed pointer is ignored. Channels playing the sample are stopped before
  // it is deleted.
  if (!s.samples.erase(sample)) return;
  s.mixer.releaseSample(sample);
  delete sample;
}

int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, FSOUND_DSPUNIT* dsp, signed char startPaused) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  // Only FSOUND_FREE with no DSP unit is supported; anything else gives -1.
  if (channel != FSOUND_FREE || dsp || !s.samples.count(sample)) return -1;
  return s.mixer.playSample(sample, startPaused != 0);
}

int FSOUND_GetChannelsPlaying() {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.mixer.busyChannels();
}

int FSOUND_GetMaxChannels() {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.mixer.maxChannels();
}

signed char FSOUND_StopSound(int channel) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  // A stale handle gives FALSE, but a current handle to a finished channel is stopped and gives
  // TRUE.
  QpMixChannel* found = s.mixer.find(channel);
  if (!found) return FALSE;
  s.mixer.stop(*found);
  return TRUE;
}

signed char FSOUND_IsPlaying(int channel) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  QpMixChannel* found = s.mixer.find(channel);
  return found && found->busy ? TRUE : FALSE;
}

signed char FSOUND_SetLoopMode(int channel, unsigned int loopMode) {
  if (loopMode != FSOUND_LOOP_OFF && loopMode != FSOUND_LOOP_NORMAL) return FALSE;
  return onChannel(
      channel,
      [](QpMixChannel& c, int mode) {
        // Stream channels take their looping from stream->loop in refill, so the call succeeds
        // without effect on them.
        if (!c.stream) c.loop = mode == FSOUND_LOOP_NORMAL;
      },
      static_cast<int>(loopMode));
}

signed char FSOUND_SetVolume(int channel, int volume) {
  return onChannel(channel, [](QpMixChannel& c, int value) { c.volume = std::clamp(value, 0, 255); }, volume);
}

signed char FSOUND_SetPan(int channel, int pan) {
  return onChannel(channel, [](QpMixChannel& c, int value) { c.pan = std::clamp(value, 0, 255); }, pan);
}

signed char FSOUND_SetPaused(int channel, signed char paused) {
  return onChannel(channel, [](QpMixChannel& c, int value) { c.paused = value != 0; }, paused);
}

FSOUND_STREAM* FSOUND_Stream_Open(const char* data, unsigned int mode, int offset, int length) {
  const uint8_t* start = nullptr;
  size_t size = 0;
  if (!memoryBlock(data, mode, offset, length, &start, &size)) return nullptr;
  // The decoder reads the caller's memory in place, so that memory must outlive the stream.
  // Opening reads only the header and runs outside the lock.
  auto* stream = new FSOUND_STREAM;
  if (!stream->decoder.open(start, size)) {
    delete stream;
    return nullptr;
  }
  stream->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.mixer.isOpen()) {
    delete stream;
    return nullptr;
  }
  s.streams.insert(stream);
  return stream;
}

int FSOUND_Stream_PlayEx(int channel, FSOUND_STREAM* stream, FSOUND_DSPUNIT* dsp, signed char startPaused) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  // Same rules as FSOUND_PlaySoundEx; playStream also stops any channel already playing this
  // stream.
  if (channel != FSOUND_FREE || dsp || !s.streams.count(stream)) return -1;
  return s.mixer.playStream(stream, startPaused != 0);
}

signed char FSOUND_Stream_Stop(FSOUND_STREAM* stream) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.streams.count(stream)) return FALSE;
  s.mixer.releaseStream(stream);
  // The stream stays open and is rewound, with an empty window, ready to play again from the
  // start.
  stream->decoder.rewind();
  stream->windowFrames = 0;
  return TRUE;
}

signed char FSOUND_Stream_Close(FSOUND_STREAM* stream) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.streams.erase(stream)) return FALSE;
  // Stopping its channels first means no channel keeps a pointer to the deleted stream.
  s.mixer.releaseStream(stream);
  delete stream;
  return TRUE;
}

// ---- Test seams ----
void qpTestAudioWithoutDevice(bool withoutDevice) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  s.testWithoutDevice = withoutDevice;
}

// Mixes like the audio callback; out must hold 2 * frames values.
bool qpTestPullAudio(int16_t* out, int frames) {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!s.mixer.isOpen() || frames < 0) return false;
  s.mixer.mix(out, static_cast<size_t>(frames));
  return true;
}

QpTestSoundCalls qpTestSoundCalls() {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.calls;
}

void qpTestResetSoundCalls() {
  SoundSystem& s = sys();
  std::lock_guard<std::mutex> guard(s.lock);
  s.calls = QpTestSoundCalls{};
}

// The background sound of a place: sounds that start after random pauses at a random volume and
// pan, some of them looped for a random time with a fade in and out. Configured by an ambient file
// (one section per sound); the application keeps one for the title screen and one for the ship
// map, and every room one of its own, started on entering and stopped on leaving.
#pragma once

#include <list>
#include <string>
#include <vector>

class aOptionsFile;
class aSound;
class aSoundManager;

class AmbientSoundSystem {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
  };

  struct AmbientSound {
    aSound* sound = nullptr;  // a clone, handed back to the sound manager at the end
    bool looped = false;
    std::vector<Range> initialDelays;
    std::vector<Range> delays;
    std::vector<Range> volumes;
    std::vector<Range> pans;
    std::vector<Range> durations;  // looped sounds only
    float fadeTime = 0.0f;
    bool playing = false;
    // The drawn pause, or the drawn duration while a looped play runs.
    float wait = 0.0f;
    float volume = 0.0f;
    // Seconds since the pause or the play began.
    float timer = 0.0f;
  };

  // Reads the ambient file; a sound is looked for in the group first, then without a group. A
  // section whose sound is missing is skipped with a log line.
  AmbientSoundSystem(aSoundManager* sounds, const std::string& path, const std::string& group);
  // The same from a file the caller has open (a room reads its music volume from it too).
  AmbientSoundSystem(aSoundManager* sounds, aOptionsFile& file, const std::string& group);
  // Stops every sound and hands the copies back.
  ~AmbientSoundSystem();
  AmbientSoundSystem(const AmbientSoundSystem&) = delete;
  AmbientSoundSystem& operator=(const AmbientSoundSystem&) = delete;

  // Only when not running: every sound stopped, waiting for a drawn initial delay.
  void Start();
  // Only when running: every sound stopped.
  void Stop();
  // Nothing while not running.
  void Update(float dt);

  bool IsRunning() const { return m_running; }
  const std::list<AmbientSound>& GetSounds() const { return m_sounds; }

  // 0 for an empty list; otherwise a value between the min and max of a pair chosen at random.
  static float PickFromRanges(const std::vector<Range>& ranges);

 private:
  void LoadConfig(aOptionsFile& file, const std::string& group);

  aSoundManager* m_manager = nullptr;
  std::list<AmbientSound> m_sounds;
  bool m_running = false;
};

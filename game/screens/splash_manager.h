// The splash pictures shown before anything else: each fades in from a colour, stands for a while
// and fades out to a colour; some can be skipped with a click, space or Escape. Read from the
// splash list; while it plays the application's update and render do nothing else.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class aImage;

class SplashManager {
 public:
  // What the key or click does during a picture's show time.
  static constexpr int32_t kNoSkip = 0;
  static constexpr int32_t kSkipPicture = 1;
  static constexpr int32_t kSkipRest = 2;

  struct Entry {
    std::string file;
    uint32_t fadeInColor = 0;
    uint32_t fadeOutColor = 0;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    int32_t skip = kNoSkip;
    float showTime = 0.0f;
  };

  // Reads every "splash" section of the list in file order; nothing starts yet.
  explicit SplashManager(const std::string& path);
  ~SplashManager();
  SplashManager(const SplashManager&) = delete;
  SplashManager& operator=(const SplashManager&) = delete;

  // true loads every picture (the frames between two pictures then load nothing) and starts the
  // first (nothing without entries); false ends the sequence.
  void Next(bool on);
  // True while a splash runs.
  bool Update(float dt);
  // A whole frame of its own: the clear colour, the picture centred at the current alpha.
  void Draw();
  // Either key is pressed in this frame (held keys do not count).
  static bool IsSkipPressed(int key1, int key2);

  bool IsRunning() const { return m_index != -1; }
  int32_t GetIndex() const { return m_index; }
  float GetAlpha() const { return m_alpha; }
  const std::vector<Entry>& GetEntries() const { return m_entries; }
  const aImage* GetPicture() const { return m_picture.get(); }

 private:
  // The entry's values into the working fields and its picture shown.
  void Begin(int32_t index);
  void SetClearColor(uint32_t color);

  std::vector<Entry> m_entries;
  int32_t m_index = -1;
  // The pictures still to come, by entry, and the one shown.
  std::vector<std::unique_ptr<aImage>> m_pictures;
  std::unique_ptr<aImage> m_picture;
  // The current picture's values; the times count down.
  Entry m_current;
  float m_fadeInLeft = 0.0f;
  float m_fadeOutLeft = 0.0f;
  float m_showLeft = 0.0f;
  float m_alpha = 0.0f;
};

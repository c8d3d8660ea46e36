// The credits screen: its phrases spelt in letter tiles over a background. A phrase's lines are
// revealed one after another, each letter flying in from a pool of free tiles; after a while the
// next phrase is laid out, the letters it shares with the old one move straight to their new places
// and the rest fly back to the pool, then the new phrase is revealed. After the last phrase the
// first follows again. The game makes one when it loads its resources, restarts it from the
// credits button, and updates and draws it while the credits are shown.
#pragma once

#include "game/screens/credits_line.h"
#include "game/screens/letter_pool.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class aGraphServer;
class aImageManager;
class aLocaleServer;
class aOptionsFile;

struct CreditsPhrase {
  std::wstring heading;
  std::vector<std::wstring> firstGroup;
  std::vector<std::wstring> secondGroup;
};

class CreditsEffect {
 public:
  static constexpr int32_t kRevealing = 0;
  static constexpr int32_t kDeparting = 1;
  static constexpr int32_t kSettling = 2;
  static constexpr int32_t kHolding = 3;

  // Height of a line of tiles.
  static constexpr int kLineHeight = 28;

  // Reads the settings and phrases of the settings file (texts from the locale server), finds the
  // background, shadow and tile sheet in the image group and the letters' font in the GUI server,
  // fills the pool and starts the first phrase. Data it cannot show (no phrase, a pool narrower than
  // 2 pixels, no morph time, speeds below 1, no font or tile sheet) is logged, and the effect then
  // neither moves nor draws anything.
  CreditsEffect(aLocaleServer* locale, aImageManager* images, const std::string& imageGroup,
                const std::string& settingsFile);
  // Frees every letter and clears the letters' art, so nothing points at the font or the pictures
  // after it: delete it before the GUI server and the image manager go.
  ~CreditsEffect();
  CreditsEffect(const CreditsEffect&) = delete;
  CreditsEffect& operator=(const CreditsEffect&) = delete;

  // A full pool and phrase 0 from its first letter, whatever was under way.
  void Restart();
  // One step of every letter and of the phrase cycle; always true.
  bool Update(float dt);
  // The background scaled to the screen, the lines' shadows, the lines' tiles, then the pool.
  void Draw();

  // Lays phrase index out: its lines take over what they can of the lines shown so far, which
  // become the previous lines. Nothing for an index without a phrase.
  void SetPhrase(int32_t index);
  // Makes the pool afresh: for every character as many letters as the phrase that uses it most,
  // each at rest at a random point.
  void FillPool();
  // Adds one per non-blank character of the text.
  static void CountCharacters(const std::wstring& text, std::map<uint16_t, int32_t>& counts);

  // False when the data cannot be shown (see the constructor).
  bool IsReady() const { return m_ready; }
  int32_t GetState() const { return m_state; }
  int32_t GetPhraseIndex() const { return m_phraseIndex; }
  int32_t GetLineIndex() const { return m_lineIndex; }
  const std::vector<CreditsPhrase>& GetPhrases() const { return m_phrases; }
  const std::vector<CreditsLine>& GetLines() const { return m_lines; }
  const std::vector<CreditsLine>& GetPreviousLines() const { return m_previousLines; }
  const LetterPool& GetPool() const { return *m_pool; }

 private:
  void ReadSettings(const std::string& settingsFile, aLocaleServer* locale, LetterPool::Area& area);
  void ReadPhrase(aOptionsFile& options, aLocaleServer* locale);
  // Logs what makes the data unusable; true when nothing does.
  bool CheckData(const LetterPool::Area& area) const;
  void StartLine(size_t index);

  aGraphServer* m_graphics = nullptr;
  aImageManager* m_images = nullptr;
  std::string m_imageGroup;
  bool m_ready = false;
  // The background was missing once: it is not looked for again (one log line, not one a frame).
  bool m_backgroundMissing = false;
  int32_t m_state = kRevealing;
  std::vector<CreditsPhrase> m_phrases;
  int32_t m_phraseIndex = 0;
  std::unique_ptr<LetterPool> m_pool;
  float m_holdTimer = 0.0f;

  // ---- Settings ----
  int32_t m_groupGap = 0;
  int32_t m_lineGap = 0;
  int32_t m_headingX = 0;
  int32_t m_headingY = 0;
  int32_t m_bodyX = 0;
  int32_t m_bodyY = 0;
  // Seconds.
  float m_revealInterval = 0.0f;
  // Seconds; 0 sends all old lines away together.
  float m_departInterval = 0.0f;
  // Seconds; a letter moves from its place in the old phrase to the new one in half of it.
  float m_morphTime = 0.0f;
  float m_holdTime = 0.0f;
  int32_t m_revealSpeed = 0;
  int32_t m_departSpeed = 0;

  std::vector<CreditsLine> m_lines;
  int32_t m_lineIndex = 0;
  std::vector<CreditsLine> m_previousLines;
};

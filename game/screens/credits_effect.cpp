/*
 * Runs the credits screen as a state machine over lines of letter tiles. The constructor reads the
 * settings and phrases, sets the shared letter art and builds the LetterPool. It then checks the
 * data; when the check fails, Restart, Update and Draw return early. Update cycles through
 * revealing, holding, departing and settling. Lines are revealed one after another. SetPhrase then
 * moves them into m_previousLines while laying out the next phrase. The old lines are released
 * back toward the pool, and once the pool rests the new lines settle before their reveal starts.
 * Draw paints background, shadows, tiles and pool in that order.
 */
#include "game/screens/credits_effect.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "gui/a_guiserver.h"
#include "platform/crt.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

const wchar_t kBlank = L' ';

// The whole numbers of a value, separated by blanks or commas; those it lacks read 0.
void readInts(const std::string& text, int64_t* out, int count) {
  // Blanks, commas and tabs are skipped before each number. Where no number starts, end equals p:
  // the value reads 0 and p stays put. Every later value then reads 0 too, so "5 x 7" read as
  // three gives 5, 0, 0.
  const char* p = text.c_str();
  for (int i = 0; i < count; ++i) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    char* end = nullptr;
    const long long value = std::strtoll(p, &end, 10);
    out[i] = end == p ? 0 : value;
    p = end;
  }
}

template <typename T>
T clampTo(int64_t value) {
  // Out-of-range values saturate instead of wrapping: -5 as uint16_t gives 0, and 70000 gives
  // 65535.
  return static_cast<T>(std::clamp<int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

int32_t readInt32(const std::string& text) {
  int64_t value = 0;
  readInts(text, &value, 1);
  return clampTo<int32_t>(value);
}

void readPair(const std::string& text, int32_t& x, int32_t& y) {
  int64_t values[2];
  readInts(text, values, 2);
  x = clampTo<int32_t>(values[0]);
  y = clampTo<int32_t>(values[1]);
}

// A value without a number leaves the setting as it was.
void readFloat(const std::string& text, float& value) {
  // An empty or all-blank text leaves the value as it was.
  if (text.find_first_not_of(" \t") != std::string::npos) value = strToFloat(text);
}

// Halves, rounding down also below 0.
int halfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

}  // namespace

CreditsEffect::CreditsEffect(aLocaleServer* locale, aImageManager* images, const std::string& imageGroup,
                             const std::string& settingsFile)
    : m_graphics(aApplication::lpSingleton ? aApplication::lpSingleton->getGraphServer() : nullptr),
      m_images(images),
      m_imageGroup(imageGroup) {
  LetterPool::Area area;
  ReadSettings(settingsFile, locale, area);

  // Either image and the font may be null. SetArt is static, so every letter shares them, and
  // CheckData reports what is missing.
  const aImage* shadow = images ? images->getImage(names::kCreditsShadowImage, m_imageGroup) : nullptr;
  const aImage* tiles = images ? images->getImage(names::kCreditsTilesImage, m_imageGroup) : nullptr;
  GUI::Server* gui = GUI::Server::getSingleton();
  const aFont* font = gui ? gui->GetFont(names::kCreditsFont) : nullptr;
  CreditsLetter::SetArt(tiles, shadow, font);

  // The pool exists even when the check fails, so the destructor can always clear it.
  m_pool = std::make_unique<LetterPool>(area);
  m_ready = CheckData(area);
  Restart();
}

CreditsEffect::~CreditsEffect() {
  // Lines and pool are emptied before the art is reset to null.
  m_lines.clear();
  m_previousLines.clear();
  m_pool->Clear();
  CreditsLetter::SetArt(nullptr, nullptr, nullptr);
}

void CreditsEffect::ReadSettings(const std::string& settingsFile, aLocaleServer* locale, LetterPool::Area& area) {
  aOptionsFile options(settingsFile);
  // Each phrase section appends a phrase, so phrases show in file order. A later settings section
  // overwrites an earlier one's values. Missing integer keys read 0, and missing float keys keep
  // their defaults.
  for (options.firstSection(); !options.isSectionEnd(); options.nextSection()) {
    const std::string section = options.getSectionName();
    if (section == names::kCreditsPhraseSection) {
      ReadPhrase(options, locale);
      continue;
    }
    if (section != names::kCreditsSettingsSection) continue;
    readPair(options.getString(names::kCreditsHeadingPosKey), m_headingX, m_headingY);
    readPair(options.getString(names::kCreditsBodyPosKey), m_bodyX, m_bodyY);
    int64_t rect[4];
    // The four numbers are x, y, width and height, each clamped to its field's type.
    readInts(options.getString(names::kCreditsPoolAreaKey), rect, 4);
    area.x = clampTo<int16_t>(rect[0]);
    area.y = clampTo<int16_t>(rect[1]);
    area.width = clampTo<uint16_t>(rect[2]);
    area.height = clampTo<uint16_t>(rect[3]);
    m_groupGap = readInt32(options.getString(names::kCreditsGroupGapKey));
    m_lineGap = readInt32(options.getString(names::kCreditsLineGapKey));
    readFloat(options.getString(names::kCreditsRevealIntervalKey), m_revealInterval);
    readFloat(options.getString(names::kCreditsDepartIntervalKey), m_departInterval);
    m_revealSpeed = readInt32(options.getString(names::kCreditsRevealSpeedKey));
    m_departSpeed = readInt32(options.getString(names::kCreditsDepartSpeedKey));
    readFloat(options.getString(names::kCreditsMorphTimeKey), m_morphTime);
    readFloat(options.getString(names::kCreditsHoldTimeKey), m_holdTime);
  }
}

void CreditsEffect::ReadPhrase(aOptionsFile& options, aLocaleServer* locale) {
  // A missing locale or key gives an empty text.
  auto text = [locale](const std::string& key) { return locale && !key.empty() ? locale->getString(key) : std::wstring(); };
  CreditsPhrase phrase;
  phrase.heading = text(options.getString(names::kCreditsHeadingKey));
  // Group keys may repeat: each adds one line to its group in file order, and other keys are
  // skipped.
  for (bool more = options.firstKey(); more && !options.isKeyEnd(); more = options.nextKey()) {
    const std::string key = options.getKeyName();
    if (key == names::kCreditsFirstGroupKey) {
      phrase.firstGroup.push_back(text(options.getKeyValue()));
    } else if (key == names::kCreditsSecondGroupKey) {
      phrase.secondGroup.push_back(text(options.getKeyValue()));
    }
  }
  m_phrases.push_back(std::move(phrase));
}

bool CreditsEffect::CheckData(const LetterPool::Area& area) const {
  bool ready = true;
  if (m_phrases.empty()) {
    writeLog("CreditsEffect: no phrase to show");
    ready = false;
  }
  if (std::min(area.width, area.height) < 2) {
    writeLog("CreditsEffect: the pool area %ux%u is narrower than 2 pixels", area.width, area.height);
    ready = false;
  }
  // Written as a negated comparison so that a NaN morph time fails as well.
  if (!(m_morphTime > 0.0f)) {
    writeLog("CreditsEffect: the morph time %g is not above 0", static_cast<double>(m_morphTime));
    ready = false;
  }
  if (m_revealSpeed < 1 || m_departSpeed < 1) {
    writeLog("CreditsEffect: letters at speeds %d and %d would never arrive", m_revealSpeed, m_departSpeed);
    ready = false;
  }
  if (!CreditsLetter::HasTiles()) {
    writeLog("CreditsEffect: no tile sheet of %d tiles", CreditsLetter::kTileCount);
    ready = false;
  }
  if (!CreditsLetter::HasFont()) {
    writeLog("CreditsEffect: no letter font");
    ready = false;
  }
  // Every problem is logged first, then a single summary line.
  if (!ready) writeLog("CreditsEffect: the credits are not shown");
  return ready;
}

void CreditsEffect::Restart() {
  if (!m_ready) return;
  FillPool();
  m_phraseIndex = 0;
  // Both lists are cleared before SetPhrase swaps them, so phrase 0 takes no letters from an old
  // phrase.
  m_previousLines.clear();
  m_lines.clear();
  SetPhrase(0);
  m_state = kRevealing;
  StartLine(0);
}

void CreditsEffect::StartLine(size_t index) {
  // An index past the end is ignored.
  if (index < m_lines.size()) m_lines[index].Start(m_revealSpeed, m_revealInterval);
}

void CreditsEffect::CountCharacters(const std::wstring& text, std::map<uint16_t, int32_t>& counts) {
  for (wchar_t c : text) {
    // Blanks get no tile; characters are keyed by their 16-bit value.
    if (c != kBlank) ++counts[static_cast<uint16_t>(c)];
  }
}

void CreditsEffect::FillPool() {
  m_pool->Clear();
  std::map<uint16_t, int32_t> overall;
  std::map<uint16_t, int32_t> counts;
  // Each phrase is counted on its own and only the largest count per character is kept. If one
  // phrase has 3 'E' and another has 5, the pool holds 5.
  for (auto phrase = m_phrases.rbegin(); phrase != m_phrases.rend(); ++phrase) {
    counts.clear();
    CountCharacters(phrase->heading, counts);
    for (const std::wstring& line : phrase->firstGroup) CountCharacters(line, counts);
    for (const std::wstring& line : phrase->secondGroup) CountCharacters(line, counts);
    for (const auto& [character, count] : counts) overall[character] = std::max(overall[character], count);
  }
  CreditsLetter letter;
  for (const auto& [character, count] : overall) {
    for (int32_t i = 0; i < count; ++i) {
      letter.character = character;
      // The tile comes from the low four bits of crtRand, from 0 to 15.
      letter.tile = static_cast<uint8_t>(crtRand() & 15);
      m_pool->Add(letter, false);
    }
  }
}

void CreditsEffect::SetPhrase(int32_t index) {
  // An out-of-range index leaves both lists untouched.
  if (index < 0 || static_cast<size_t>(index) >= m_phrases.size()) return;
  std::swap(m_lines, m_previousLines);
  m_lines.clear();

  const CreditsPhrase& phrase = m_phrases[static_cast<size_t>(index)];
  const int first = static_cast<int>(phrase.firstGroup.size());
  const int second = static_cast<int>(phrase.secondGroup.size());
  int height = 0;
  // With 2 and 3 lines, a line gap of 4 and a group gap of 10: 1*4 + 56 = 60, plus 2*4 + 84 + 10 =
  // 102, for a total of 162.
  if (first > 0) height = (first - 1) * m_lineGap + kLineHeight * first;
  if (second > 0) height += (second - 1) * m_lineGap + kLineHeight * second + m_groupGap;

  CreditsLine heading;
  // The heading is centred vertically on m_headingY, starting 14 pixels above it.
  heading.Build(*m_pool, phrase.heading, m_previousLines, m_headingX, m_headingY - kLineHeight / 2, false);
  m_lines.push_back(std::move(heading));

  // Centres the body on m_bodyY: in the example it starts 81 above. Lines advance by 32, so the
  // last of them ends at start + 162.
  int y = m_bodyY - halfDown(height);
  auto addGroup = [&](const std::vector<std::wstring>& group) {
    for (const std::wstring& text : group) {
      CreditsLine line;
      line.Build(*m_pool, text, m_previousLines, m_bodyX, y, true);
      m_lines.push_back(std::move(line));
      y += kLineHeight + m_lineGap;
    }
  };
  addGroup(phrase.firstGroup);
  // Between the groups, the group gap replaces the line gap: 10 - 4 adds 6.
  if (first > 0) y += m_groupGap - m_lineGap;
  addGroup(phrase.secondGroup);
  m_lineIndex = 0;
}

bool CreditsEffect::Update(float dt) {
  // When not ready, nothing moves, but the result is still true.
  if (!m_ready) return true;
  // Both lists update every frame, so old lines keep moving while the new phrase proceeds.
  for (CreditsLine& line : m_previousLines) line.Update(dt);
  for (CreditsLine& line : m_lines) line.Update(dt);

  // Read before the switch: a case that changes m_lineIndex only affects later frames.
  const size_t lineIndex = static_cast<size_t>(m_lineIndex);
  switch (m_state) {
    case kRevealing:
      // Waits until the current line finishes; an index past the end advances immediately.
      if (lineIndex < m_lines.size() && m_lines[lineIndex].GetState() != CreditsLine::kFinished) break;
      ++m_lineIndex;
      if (static_cast<size_t>(m_lineIndex) < m_lines.size()) {
        StartLine(static_cast<size_t>(m_lineIndex));
      } else {
        m_state = kHolding;
        m_holdTimer = 0.0f;
      }
      break;
    case kHolding:
      m_holdTimer += dt;
      if (m_holdTimer < m_holdTime) break;
      // Wraps around, so 3 phrases run 0, 1, 2, 0.
      m_phraseIndex = m_phraseIndex + 1 >= static_cast<int32_t>(m_phrases.size()) ? 0 : m_phraseIndex + 1;
      SetPhrase(m_phraseIndex);
      // An interval of exactly 0 releases every old line at once. m_lineIndex is moved past the
      // end, so kDeparting goes straight to waiting.
      if (m_departInterval == 0.0f) {
        for (size_t i = static_cast<size_t>(m_lineIndex); i < m_previousLines.size(); ++i) {
          m_previousLines[i].Release(m_departSpeed, m_departInterval);
        }
        m_lineIndex = static_cast<int32_t>(m_previousLines.size());
      } else if (!m_previousLines.empty()) {
        // Otherwise only the first old line is released; kDeparting releases each following line
        // when the one before it finishes.
        m_previousLines.front().Release(m_departSpeed, m_departInterval);
      }
      m_state = kDeparting;
      break;
    case kDeparting:
      if (lineIndex < m_previousLines.size()) {
        if (m_previousLines[lineIndex].GetState() != CreditsLine::kFinished) break;
        ++m_lineIndex;
        if (static_cast<size_t>(m_lineIndex) < m_previousLines.size()) {
          m_previousLines[static_cast<size_t>(m_lineIndex)].Release(m_departSpeed, m_departInterval);
        }
      } else if ((m_previousLines.empty() || m_previousLines.back().GetState() == CreditsLine::kFinished) &&
                 m_pool->AllAtRest()) {
        // New lines settle only once the last old line has finished and every pool letter is at
        // rest.
        for (CreditsLine& line : m_lines) line.Settle(m_morphTime);
        m_state = kSettling;
      }
      break;
    case kSettling:
      // Waits until no line is still settling, then restarts the reveal from the heading.
      if (std::any_of(m_lines.begin(), m_lines.end(),
                      [](const CreditsLine& line) { return line.GetState() == CreditsLine::kSettling; })) {
        break;
      }
      StartLine(0);
      m_lineIndex = 0;
      m_state = kRevealing;
      break;
    default:
      break;
  }
  m_pool->Update(dt);
  return true;
}

void CreditsEffect::Draw() {
  if (!m_ready) return;
  // The background is looked up every frame until one lookup fails; after that it is never drawn
  // again.
  if (m_images && !m_backgroundMissing) {
    const aImage* back = m_images->getImage(names::kCreditsBackgroundImage, m_imageGroup);
    m_backgroundMissing = back == nullptr;
    if (back && m_graphics && back->getWidth() > 0 && back->getHeight() > 0) {
      const float position[2] = {0.0f, 0.0f};
      // The scale fits the screen on each axis: 1024x768 on 1280x960 gives 1.25 and 1.25.
      // Differing aspect ratios stretch the image.
      const float scale[2] = {static_cast<float>(m_graphics->getScreenWidth()) / back->getWidth(),
                              static_cast<float>(m_graphics->getScreenHeight()) / back->getHeight()};
      aRect whole;
      whole.width = back->getWidth();
      whole.height = back->getHeight();
      back->draw(position, &whole, 0xFFFFFFFFu, scale, 0.0f, nullptr, false);
    }
  }
  // All shadows are drawn before any tiles, so no line's shadow lies over another line's tiles.
  for (const CreditsLine& line : m_previousLines) line.DrawShadows();
  for (const CreditsLine& line : m_lines) line.DrawShadows();
  for (const CreditsLine& line : m_previousLines) line.DrawLetters();
  for (const CreditsLine& line : m_lines) line.DrawLetters();
  // The pool is drawn last, above every line.
  m_pool->Draw();
}

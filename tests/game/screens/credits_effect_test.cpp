// The credits effect from settings, texts, pictures and a font written by the test, on a real GUI
// server and graphics server, with a seeded generator.
#include "game/screens/credits_effect.h"

#include "engine/locale/a_localeserver.h"
#include "game/core/names.h"
#include "platform/crt.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const uint32_t kBack = 0xFF4060A0u;
const uint32_t kTile = 0xFFE8D8B0u;
const uint32_t kShadow = 0xFF202020u;
// The render clears to this colour, so a frame in which nothing was drawn reads kBlack everywhere;
// the settled-phrase test also reads the glyph pixels as this colour.
const uint32_t kBlack = 0xFF000000u;

// One credits phrase as a test writes it: a heading, then the lines of the first and the second
// group; make turns each into a phrase section of the settings file and texts of a locale file.
struct Phrase {
  std::string heading;
  std::vector<std::string> first;
  std::vector<std::string> second;
};

// Settings of a quick cycle; a test replaces single lines.
std::map<std::string, std::string> quickSettings() {
  // Intervals of 0.05 s and speeds of 3000 keep a whole cycle short; the pool area's third number
  // is its width, which the "a tiny pool" case sets to 1.
  return {{names::kCreditsHeadingPosKey, "400 100"}, {names::kCreditsBodyPosKey, "400 300"},
          {names::kCreditsPoolAreaKey, "100 460 600 120"}, {names::kCreditsGroupGapKey, "20"},
          {names::kCreditsLineGapKey, "4"},           {names::kCreditsRevealIntervalKey, "0.05"},
          {names::kCreditsDepartIntervalKey, "0.05"}, {names::kCreditsRevealSpeedKey, "3000"},
          {names::kCreditsDepartSpeedKey, "3000"},    {names::kCreditsMorphTimeKey, "0.25"},
          {names::kCreditsHoldTimeKey, "0.5"}};
}

// The second phrase has no second group and the third no first group, so both kinds of empty group
// run through every cycle.
const std::vector<Phrase> kThreePhrases = {
    {"VESPERDALE", {"A GAME MADE HERE"}, {"ENJOY"}},
    {"ENGINE", {"DRAWS AND PLAYS", "EVERY FRAME"}, {}},
    {"THANK YOU", {}, {"FOR PLAYING"}},
};

using Counts = std::map<uint16_t, int>;

// Builds the effect from files it writes into a fresh temporary folder and drives it with fixed
// time steps, so every test reads states, letters and pixels that repeat from run to run.
class Credits : public guitest::GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    // Seeding the generator makes the pool's scatter and the body lines' jitter the same in each
    // run.
    crtSrand(5);
    folder = qp2dtest::makeTempDir("credits");
  }
  void TearDown() override {
    // The effect was given the locale server as a raw pointer, so it is released first and never
    // outlives it.
    effect.reset();
    locale.reset();
    GuiServerTest::TearDown();
  }

  // The background, the shadow and the tile sheet in the group "credits", and a font of 6 x 10
  // blocks for the printable ASCII characters.
  void art(bool withFont = true, bool withTiles = true) {
    std::string list;
    auto picture = [&](const std::string& name, uint32_t width, uint32_t height, uint32_t colour) {
      writePicture(name + ".png", width, height, std::vector<uint32_t>(width * height, colour));
      list += name + ".png 8888 8888\n";
    };
    picture(names::kCreditsBackgroundImage, 8, 6, kBack);
    picture(names::kCreditsShadowImage, 35, 36, kShadow);
    // Without the tile sheet the effect cannot draw letters; the "no tile sheet" case expects this
    // to be logged.
    if (withTiles) picture(names::kCreditsTilesImage, 4 * 27, 4 * 28, kTile);
    qp2dtest::writeFile(folder + "credits.list", list);
    images.loadImageList(folder + "credits.list", names::kCreditsGroup);
    if (!withFont) return;
    // 95 glyphs of 6 x 10 side by side, one for each character from 0x20 to 0x7E.
    writePicture("letters.png", 6 * 95, 10, std::vector<uint32_t>(6 * 95 * 10, 0xFFFFFFFFu));
    std::string glyphs;
    for (int c = 0x20; c < 0x7F; ++c) {
      char line[48];
      // Each line maps a hex code to its block's place and size; 'A' (0x41) gives "41 = 198 0 6 10
      // 0 0", its block starting at 6 * 33.
      std::snprintf(line, sizeof(line), "%X = %d 0 6 10 0 0\n", c, 6 * (c - 0x20));
      glyphs += line;
    }
    qp2dtest::writeFile(folder + "letters.fnt", "[General]\nTexture = letters.png\nFormat16 = 8888\nFormat32 = 8888\n"
                                                "CharSpacing = 1\n[Charlist]\n" + glyphs);
    // The font is registered under the name the effect looks up, through a font list that names
    // the file just written.
    load(std::string("fontlist\n{\n") + names::kCreditsFont + " " + folder + "letters.fnt\n}\n");
  }

  // The settings section, then one phrase section per phrase (with an ignored section between),
  // their texts in a locale file.
  CreditsEffect& make(const std::vector<Phrase>& phrases, std::map<std::string, std::string> changes = {}) {
    // Each test starts from the quick settings and replaces only the keys it gives.
    std::map<std::string, std::string> settings = quickSettings();
    for (const auto& [key, value] : changes) settings[key] = value;
    std::string ini = std::string("[") + names::kCreditsSettingsSection + "]\n";
    for (const auto& [key, value] : settings) ini += key + " = " + value + "\n";
    // A section the effect must skip; a phrase read from it would add a heading "none".
    ini += "[Other]\nHeading = none\n";
    std::string texts;
    for (size_t p = 0; p < phrases.size(); ++p) {
      // The prefix "credits<p>" keeps the text keys of every phrase apart.
      const std::string prefix = "credits" + std::to_string(p);
      ini += std::string("[") + names::kCreditsPhraseSection + "]\n";
      // Second-group lines first: the groups keep their own order whatever the keys' order.
      for (size_t i = 0; i < phrases[p].second.size(); ++i) {
        ini += std::string(names::kCreditsSecondGroupKey) + " = " + prefix + ".note" + std::to_string(i) + "\n";
        texts += prefix + ".note" + std::to_string(i) + " \"" + phrases[p].second[i] + "\"\n";
      }
      ini += std::string(names::kCreditsHeadingKey) + " = " + prefix + ".heading\n";
      texts += prefix + ".heading \"" + phrases[p].heading + "\"\n";
      for (size_t i = 0; i < phrases[p].first.size(); ++i) {
        ini += std::string(names::kCreditsFirstGroupKey) + " = " + prefix + ".line" + std::to_string(i) + "\n";
        texts += prefix + ".line" + std::to_string(i) + " \"" + phrases[p].first[i] + "\"\n";
      }
    }
    qp2dtest::writeFile(folder + "credits.ini", ini);
    qp2dtest::writeFile(folder + "credits.txt", texts);
    // Each call builds a new locale server and effect, so a test may call make more than once, as
    // the interval cases do.
    locale = std::make_unique<aLocaleServer>();
    locale->loadFile(folder + "credits.txt", "");
    effect = std::make_unique<CreditsEffect>(locale.get(), &images, names::kCreditsGroup, folder + "credits.ini");
    return *effect;
  }

  // Every letter the effect holds, by character: the pool's, the visible slots' and the letters on
  // their way to a slot, in both the shown and the previous lines.
  Counts held() const {
    Counts counts;
    for (const CreditsLetter& letter : effect->GetPool().GetLetters()) ++counts[letter.character];
    for (const auto* lines : {&effect->GetLines(), &effect->GetPreviousLines()}) {
      for (const CreditsLine& line : *lines) {
        // visible is 0 or 1, so a slot counts only while its letter is shown, and a slot the pool
        // could not serve adds nothing.
        for (const CreditsLine::Slot& slot : line.GetSlots()) counts[slot.character] += slot.visible;
        for (const CreditsLetter& letter : line.GetPending()) ++counts[letter.character];
      }
    }
    // Zero entries are dropped so the result equals a map that never names those characters; a
    // slot shown empty would otherwise leave a 0 that breaks the comparison.
    for (auto it = counts.begin(); it != counts.end();) it = it->second == 0 ? counts.erase(it) : std::next(it);
    return counts;
  }
  static Counts poolCounts(const LetterPool& pool) {
    Counts counts;
    for (const CreditsLetter& letter : pool.GetLetters()) ++counts[letter.character];
    return counts;
  }
  // Updates of a 60th of a second until the condition holds; false after a minute.
  template <typename Condition>
  bool runUntil(Condition condition) {
    // 3600 steps of a 60th of a second make the minute.
    for (int i = 0; i < 3600; ++i) {
      if (condition()) return true;
      effect->Update(1.0f / 60.0f);
    }
    // The condition is checked once more after the last update.
    return condition();
  }
  bool runUntilState(int32_t state) {
    return runUntil([this, state] { return effect->GetState() == state; });
  }
  std::vector<uint32_t> render() {
    server->setClearColor(kBlack);
    server->beginFrame();
    effect->Draw();
    server->endFrame();
    return frame();
  }

  std::unique_ptr<aLocaleServer> locale;
  std::unique_ptr<CreditsEffect> effect;
};

TEST_F(Credits, ThePoolHoldsEachCharactersLargestCountOverThePhrases) {
  art();
  CreditsEffect& e = make({{"XYX", {"X"}, {}}, {"XY", {}, {"Z Z"}}});
  ASSERT_TRUE(e.IsReady());
  ASSERT_EQ(e.GetPhrases().size(), 2u);
  EXPECT_EQ(e.GetPhrases()[1].secondGroup, std::vector<std::wstring>{L"Z Z"});
  // Each character's largest need over the phrases: "XYX" and "X" need three X, "Z Z" two Z, and
  // the blank none.
  const Counts all = {{'X', 3}, {'Y', 1}, {'Z', 2}};
  EXPECT_EQ(poolCounts(e.GetPool()), all);
  for (const CreditsLetter& letter : e.GetPool().GetLetters()) {
    EXPECT_EQ(letter.state, CreditsLetter::kIdle);
    EXPECT_LT(letter.tile, 16);
  }

  // While the phrase with one X is shown, the other two lie in the pool.
  ASSERT_TRUE(runUntil([&e] { return e.GetPhraseIndex() == 1 && e.GetState() == CreditsEffect::kHolding; }));
  // The second phrase uses one of the three X.
  EXPECT_EQ(poolCounts(e.GetPool())[L'X'], 2);
  EXPECT_EQ(held(), all);
}

TEST_F(Credits, PhrasesCycleAndEveryLetterIsAlwaysSomewhere) {
  art();
  CreditsEffect& e = make(kThreePhrases);
  ASSERT_TRUE(e.IsReady());
  const Counts all = held();
  // Blanks take no letter, so the pool holds none.
  EXPECT_EQ(all.count(' '), 0u);

  std::vector<int32_t> states{e.GetState()};
  std::vector<int32_t> phrases{e.GetPhraseIndex()};
  // At most 40 simulated seconds, stopping once five phrase indices are recorded.
  for (int i = 0; i < 60 * 40 && phrases.size() < 5; ++i) {
    e.Update(1.0f / 60.0f);
    ASSERT_EQ(held(), all) << "update " << i;
    if (e.GetState() != states.back()) states.push_back(e.GetState());
    if (e.GetPhraseIndex() != phrases.back()) phrases.push_back(e.GetPhraseIndex());
    if (e.GetState() == CreditsEffect::kHolding) {
      // The phrase stands complete: every slot visible, upright and at rest.
      for (const CreditsLine& line : e.GetLines()) {
        ASSERT_EQ(line.GetState(), CreditsLine::kFinished);
        for (const CreditsLine::Slot& slot : line.GetSlots()) {
          ASSERT_EQ(slot.visible, 1);
          ASSERT_NE(slot.state, CreditsLetter::kMoving);
          ASSERT_EQ(slot.tilt, 0.0f);
        }
      }
    }
  }
  EXPECT_EQ(phrases, (std::vector<int32_t>{0, 1, 2, 0, 1}));
  // Starting in the reveal, five phrases seen need at least two whole cycles and the next reveal.
  ASSERT_GE(states.size(), 9u);
  const std::vector<int32_t> cycle = {CreditsEffect::kRevealing, CreditsEffect::kHolding, CreditsEffect::kDeparting,
                                      CreditsEffect::kSettling};
  // States must follow reveal, hold, depart, settle and then wrap round to reveal.
  for (size_t i = 0; i < states.size(); ++i) EXPECT_EQ(states[i], cycle[i % 4]) << i;
}

TEST_F(Credits, ZeroIntervalsSendOldLinesAwayTogether) {
  art();
  struct Case {
    const char* reveal;
    const char* depart;
    // Right after the hold: the old lines departing, and whether their letters have all left.
    size_t departing;
    bool allGone;
  };
  // A reveal interval keeps the old lines leaving one by one, one line under way at a time; a
  // departure interval of 0 sends all three together; with both at 0 every letter has already left
  // when the departure begins.
  for (const Case& c : {Case{"0.05", "0.05", 1, false}, Case{"0.05", "0", 3, false}, Case{"0", "0", 0, true}}) {
    SCOPED_TRACE(std::string(c.reveal) + " / " + c.depart);
    // The old phrase has three lines, heading "AB" with "CD" and "EF", and shares no letter with
    // the new one.
    CreditsEffect& e = make({{"AB", {"CD"}, {"EF"}}, {"XY", {"Z"}, {}}},
                            {{names::kCreditsRevealIntervalKey, c.reveal}, {names::kCreditsDepartIntervalKey, c.depart}});
    ASSERT_TRUE(runUntilState(CreditsEffect::kDeparting));
    const auto& old = e.GetPreviousLines();
    ASSERT_EQ(old.size(), 3u);
    size_t departing = 0, letters = 0;
    for (const CreditsLine& line : old) {
      departing += line.GetState() == CreditsLine::kDeparting;
      letters += line.GetSlots().size();
    }
    EXPECT_EQ(departing, c.departing);
    EXPECT_EQ(letters == 0, c.allGone);
    // The line index is still 0 while old lines leave one by one, and 3 once all three were sent
    // together.
    EXPECT_EQ(e.GetLineIndex(), c.departing == 1 ? 0 : 3);
    // The change goes on to the next phrase.
    ASSERT_TRUE(runUntil([&e] { return e.GetPhraseIndex() == 1 && e.GetState() == CreditsEffect::kHolding; }));
  }
}

TEST_F(Credits, ARestartMidChangeRefillsThePoolWithEveryLetterAtRest) {
  art();
  CreditsEffect& e = make(kThreePhrases);
  const Counts all = held();
  ASSERT_TRUE(runUntilState(CreditsEffect::kHolding));
  // Waiting for letters in flight makes the restart interrupt a move.
  ASSERT_TRUE(runUntil([&e] { return e.GetState() == CreditsEffect::kDeparting && !e.GetPool().AllAtRest(); }));
  e.Restart();
  EXPECT_EQ(poolCounts(e.GetPool()), all);
  for (const CreditsLetter& letter : e.GetPool().GetLetters()) {
    EXPECT_EQ(letter.state, CreditsLetter::kIdle);
    EXPECT_FALSE(letter.path.isPlaying());
  }
  EXPECT_TRUE(e.GetPreviousLines().empty());
  ASSERT_EQ(e.GetLines().size(), 3u);
  EXPECT_EQ(e.GetLines()[0].GetState(), CreditsLine::kRevealing);
  for (const CreditsLine& line : e.GetLines()) EXPECT_TRUE(line.GetPending().empty());
  EXPECT_EQ(e.GetPhraseIndex(), 0);
  EXPECT_EQ(e.GetState(), CreditsEffect::kRevealing);
  ASSERT_TRUE(runUntilState(CreditsEffect::kHolding));
  EXPECT_EQ(held(), all);
}

// One case of settings or art that the effect must survive.
struct DataCase {
  const char* what;
  std::vector<Phrase> phrases;
  std::map<std::string, std::string> changes;
  bool font;
  bool tiles;
  // The log line that says why; none when the data can be shown.
  const char* logged;
};

class CreditsData : public Credits, public ::testing::WithParamInterface<DataCase> {};

TEST_P(CreditsData, RunsWithoutCrashAndWhatCannotBeShownIsLoggedAndNotDrawn) {
  const DataCase& c = GetParam();
  art(c.font, c.tiles);
  CreditsEffect& e = make(c.phrases, c.changes);
  std::set<int32_t> phrasesShown;
  for (int i = 0; i < 600; ++i) {
    // 600 updates of 0.05 s cover 30 seconds; Update must return true even when the data cannot be
    // shown.
    EXPECT_TRUE(e.Update(0.05f));
    phrasesShown.insert(e.GetPhraseIndex());
  }
  e.Restart();
  e.Update(0.05f);
  const std::vector<uint32_t> pixels = render();
  // A case without a logged reason holds data that can be shown.
  if (!c.logged) {
    // Phrases without a letter cycle on the background.
    EXPECT_TRUE(e.IsReady());
    // Phrases made only of blanks need no letters, yet every one of them is still shown in turn.
    EXPECT_TRUE(e.GetPool().GetLetters().empty());
    EXPECT_EQ(phrasesShown.size(), c.phrases.size());
    // (400, 300) is the body position, where nothing covers the background.
    EXPECT_EQ(at(pixels, 400, 300), kBack);
    return;
  }
  EXPECT_FALSE(e.IsReady());
  EXPECT_TRUE(log->contains(c.logged));
  EXPECT_TRUE(log->contains("CreditsEffect: the credits are not shown"));
  // Unshowable data draws nothing, not even the background.
  for (uint32_t pixel : pixels) ASSERT_EQ(pixel, kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CreditsData,
    ::testing::Values(
        DataCase{"no phrase", {}, {}, true, true, "CreditsEffect: no phrase to show"},
        DataCase{"empty phrases", {{"", {}, {}}, {"  ", {" "}, {}}}, {}, true, true, nullptr},
        DataCase{"a tiny pool", kThreePhrases, {{names::kCreditsPoolAreaKey, "100 100 1 200"}}, true, true,
                 "narrower than 2"},
        DataCase{"no morph time", kThreePhrases, {{names::kCreditsMorphTimeKey, "0"}}, true, true,
                 "morph time 0 is not above 0"},
        DataCase{"no speed", kThreePhrases, {{names::kCreditsRevealSpeedKey, "0"}}, true, true, "would never arrive"},
        DataCase{"no font", kThreePhrases, {}, false, true, "CreditsEffect: no letter font"},
        DataCase{"no tile sheet", kThreePhrases, {}, true, false, "CreditsEffect: no tile sheet"}),
    [](const ::testing::TestParamInfo<DataCase>& info) {
      std::string name = info.param.what;
      // Test names cannot hold blanks, so "no morph time" becomes "no_morph_time".
      for (char& ch : name) ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST_F(Credits, ASettledPhraseShowsItsTilesCharactersAndShadowsOverTheBackground) {
  art();
  CreditsEffect& e = make({{"OK", {}, {}}});
  ASSERT_TRUE(runUntilState(CreditsEffect::kHolding));
  const std::vector<uint32_t> pixels = render();
  EXPECT_EQ(at(pixels, 5, 5), kBack);
  EXPECT_EQ(at(pixels, 795, 595), kBack);
  // "OK" is two tiles centred on x 400, its top at 100 - 14.
  const CreditsLine::Slot& k = e.GetLines()[0].GetSlots()[1];
  float x = 0, y = 0;
  k.GetPosition(x, y);
  // The second slot, "K", has its left edge at the centre line, so "O" lies just left of 400.
  ASSERT_EQ(x, 400.0f);
  ASSERT_EQ(y, 86.0f);
  // Both points lie inside the K tile, which starts at (400, 86).
  EXPECT_EQ(at(pixels, 403, 105), kTile);
  EXPECT_EQ(at(pixels, 423, 110), kTile);
  // The glyph, 6 wide, is centred on the tile, one pixel down from its top edge.
  EXPECT_EQ(at(pixels, 410, 87), kBlack);
  // A 6-wide glyph from x 410 to 415 is centred on a 26-wide tile starting at 400, and 10 rows
  // from 87 reach 96.
  EXPECT_EQ(at(pixels, 415, 96), kBlack);
  // The columns just outside the glyph show the tile.
  EXPECT_EQ(at(pixels, 409, 90), kTile);
  EXPECT_EQ(at(pixels, 416, 90), kTile);
  // The shadow reaches 4 pixels beyond the tile's corner.
  EXPECT_EQ(at(pixels, 397, 83), kShadow);
  EXPECT_EQ(at(pixels, 395, 81), kBack);
}

}  // namespace

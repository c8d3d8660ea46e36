// What the chapters tell the player when they close, against what the chapters show. Each level's
// closing note (the colonel's, as the search ends) names the rooms its level file searches, all of
// them or none, and no other: it comes in whichever room the search ends. Each round's verdict says
// only what the player has met by then: the texts of the things the chapter and the ones before asked
// for, the salon's questions up to that chapter, the chapters' earlier texts, the round's own texts,
// and the words drawn on the round's board. The level files and the texts are read from the data the
// build made, so the rules hold whatever rooms and things the chapters take.
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBuiltData = QP2D_BINARY_DIR "/game/data/";
const std::string kBonusSources = QP2D_SOURCE_DIR "/content/bonus/";

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool holdsWord(const std::string& text, const std::string& word) {
  const std::string t = lower(text), w = lower(word);
  for (size_t at = t.find(w); at != std::string::npos; at = t.find(w, at + 1)) {
    const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(t[at - 1]));
    const size_t end = at + w.size();
    const bool after = end >= t.size() || !std::isalnum(static_cast<unsigned char>(t[end]));
    if (before && after) return true;
  }
  return false;
}

// A claim of a round's verdict: its words as the verdict has them, and what the player must have met
// for it: each of the words in a text of the chapter so far or on the round's board; with cards, so
// many cards of the board bearing every one of the words.
struct Claim {
  const char* roundClass;
  const char* phrase;
  std::vector<std::string> met;
  int cards = 0;
};

const Claim kVerdictClaims[] = {
    {names::kJigsawClass, "in 1912", {"1912"}},
    {names::kJigsawClass, "arm in arm at Brighton", {"Brighton"}},
    {names::kMemoryClass, "two cups of cocoa went up to B-12", {"B-12", "Cocoa"}, 2},
    {names::kMemoryClass, "the second on a tray at five to twelve", {"tray", "11.55"}},
    {names::kMemoryClass, "signed for with an A", {"signed A."}},
    {names::kDeskSearchClass, "picked the lock", {"picked"}},
    {names::kDeskSearchClass, "oily, clever fingers", {"oil"}},
    {names::kDeskSearchClass, "Mr Harlan's wireless", {"Harlan", "wireless"}},
    {names::kDeskSearchClass, "test the sapphire on the pier", {"jeweller", "pier"}},
    {names::kRosaryClass, "Every bead in its place", {"26"}},
    {names::kRosaryClass, "The chaplain's boy", {"chaplain's boy"}},
    {names::kRosaryClass, "from eleven until after midnight", {"eleven", "midnight"}},
    {names::kPolishClass, "Shellac, not lacquer", {"shellac", "lacquer"}},
    {names::kPolishClass, "a clock-maker's bench", {"clock-maker's bench"}},
    {names::kPolishClass, "Miss Venn's coral nails", {"coral"}},
    {names::kPuzzleBoxClass, "Brocard's own hand", {"Brocard"}},
    {names::kPuzzleBoxClass, "a copy in paste, cut to match", {"paste", "cut to match"}},
    {names::kPuzzleBoxClass, "made for Mr Ashcombe in 1922", {"Ashcombe", "1922"}},
};

// The round's name, which is its folder of pictures, and the prefix of the texts its board shows
// besides the level's.
struct RoundOfClass {
  const char* roundClass;
  const char* name;
  const char* ownTexts;
};
const RoundOfClass kRounds[] = {
    {names::kJigsawClass, names::kJigsawName, nullptr},         {names::kMemoryClass, names::kMemoryName, nullptr},
    {names::kDeskSearchClass, names::kDeskSearchName, nullptr}, {names::kRosaryClass, names::kRosaryName, nullptr},
    {names::kPolishClass, names::kPolishName, "polish."},       {names::kPuzzleBoxClass, names::kPuzzleBoxName, "bonus.pbox"},
};

class ChapterTexts : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    app->getFileServer().setAssign("data", kBuiltData);
    for (const auto& entry : fs::directory_iterator(kBuiltData + "loc/")) {
      const std::string file = entry.path().filename().string();
      if (entry.path().extension() != ".txt") continue;
      const std::string prefix = file.rfind("room_", 0) == 0 ? file.substr(5, file.size() - 9) + "." : "";
      locale.loadFile("data:loc/" + file, prefix);
      for (const std::string& line : qp2dtest::readLines(entry.path().string())) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';') continue;
        keys.push_back(prefix + line.substr(start, line.find_first_of(" =\t", start) - start));
      }
    }
    for (int level = 1; fs::exists(levelFile(level)); ++level) levels = level;
  }

  static std::string levelFile(int level) { return kBuiltData + "levels/level" + std::to_string(level) + ".ini"; }
  std::string text(const std::string& key) {
    const std::wstring* found = locale.findString(key);
    return found ? std::string(found->begin(), found->end()) : std::string();
  }
  static std::string lev(int level, const char* suffix) { return "lev" + std::to_string(level) + "." + suffix; }

  // The search rooms of the ship (those with things to find), each with the words that name it: its
  // caption on the ship's plan without "The", and its key where that is a word.
  std::map<std::string, std::vector<std::string>> shipRooms() {
    std::map<std::string, std::vector<std::string>> rooms;
    for (const auto& entry : fs::directory_iterator(kBuiltData + "rooms/")) {
      const std::string name = entry.path().filename().string();
      if (name == names::kSalonRoom || !fs::exists(entry.path() / names::kSpyItemsFile)) continue;
      std::string caption = text("map." + name);
      if (lower(caption).rfind("the ", 0) == 0) caption = caption.substr(4);
      if (!caption.empty()) rooms[name].push_back(caption);
      if (name.find('_') == std::string::npos) rooms[name].push_back(name);
    }
    return rooms;
  }
  // The level's search rooms, and the things it asks for in each ("room.thing").
  void levelRooms(int level, std::set<std::string>& rooms, std::set<std::string>& things) {
    aOptionsFile file(levelFile(level));
    const std::string prefix = names::kRoomSectionPrefix;
    for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
      const std::string section = file.getSectionName();
      if (section.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string room = section.substr(prefix.size());
      if (room == names::kSalonRoom || !fs::exists(kBuiltData + "rooms/" + room + "/" + names::kSpyItemsFile)) continue;
      rooms.insert(room);
      std::vector<std::string> wanted;
      if (file.hasKey(names::kMustBeItemsKey)) file.getStringList(wanted, section, names::kMustBeItemsKey);
      for (const std::string& thing : wanted) things.insert(room + "." + thing);
    }
  }
  std::string roundClass(int level) {
    aOptionsFile file(levelFile(level));
    return file.selectSection(names::kLevelBonusSection) ? file.getString(names::kBonusClassKey) : std::string();
  }
  // The words drawn on a round's pictures (their SVG sources), one entry for each card: a group of
  // the picture placed by a translation of its own.
  static std::vector<std::string> boardCards(const std::string& round) {
    std::vector<std::string> cards;
    const std::regex words("<text[^>]*>([^<]*)</text>");
    if (!fs::is_directory(kBonusSources + round)) return cards;
    for (const auto& entry : fs::directory_iterator(kBonusSources + round)) {
      if (entry.path().extension() != ".svg") continue;
      const std::string source = qp2dtest::readFile(entry.path().string());
      const std::string marker = "<g transform=\"translate(";
      for (size_t at = 0; at != std::string::npos;) {
        const size_t next = source.find(marker, at + 1);
        const std::string part = source.substr(at, next == std::string::npos ? std::string::npos : next - at);
        std::string card;
        for (std::sregex_iterator it(part.begin(), part.end(), words), end; it != end; ++it) card += (*it)[1].str() + "\n";
        if (!card.empty()) cards.push_back(std::regex_replace(std::regex_replace(card, std::regex("&amp;"), "&"), std::regex("&#8212;"), "-"));
        at = next;
      }
    }
    return cards;
  }
  // Everything the player has met once chapter `level`'s round is won, but its verdict.
  std::string metBy(int level, const std::string& round, const char* ownTexts) {
    std::set<std::string> things;
    for (int chapter = 1; chapter <= level; ++chapter) {
      std::set<std::string> rooms;
      levelRooms(chapter, rooms, things);
    }
    std::string met;
    for (const std::string& key : keys) {
      bool shown = false;
      for (int chapter = 1; chapter <= level && !shown; ++chapter) {
        const std::string asked = "dlg" + std::to_string(chapter) + ".", earlier = "lev" + std::to_string(chapter) + ".";
        shown = key.rfind(asked, 0) == 0 || (key.rfind(earlier, 0) == 0 && key != lev(level, names::kCompletedSuffix));
      }
      for (const char* prefix : {"msg0.", "msg1.", "evd."}) {
        if (shown || key.rfind(prefix, 0) != 0) continue;
        for (const std::string& thing : things) shown = shown || key.compare(std::string(prefix).size(), thing.size(), thing) == 0;
      }
      if (ownTexts && key.rfind(ownTexts, 0) == 0) shown = true;
      if (shown) met += text(key) + "\n";
    }
    for (const std::string& card : boardCards(round)) met += card;
    return met;
  }

  aLocaleServer locale;
  std::vector<std::string> keys;
  int levels = 0;
};

TEST_F(ChapterTexts, EachClosingNoteNamesTheRoomsItsChapterSearchedAllOrNone) {
  ASSERT_GE(levels, 1);
  const std::map<std::string, std::vector<std::string>> ship = shipRooms();
  ASSERT_FALSE(ship.empty());
  for (int level = 1; level <= levels; ++level) {
    const std::string note = text(lev(level, names::kRegularEndSuffix));
    SCOPED_TRACE(lev(level, names::kRegularEndSuffix) + ": " + note);
    ASSERT_FALSE(note.empty());
    std::set<std::string> searched, things;
    levelRooms(level, searched, things);
    std::set<std::string> named;
    for (const auto& room : ship) {
      for (const std::string& word : room.second) {
        if (holdsWord(note, word)) named.insert(room.first);
      }
    }
    for (const std::string& room : named) EXPECT_TRUE(searched.count(room)) << "names " << room << ", which the chapter does not search";
    if (!named.empty()) {
      for (const std::string& room : searched) EXPECT_TRUE(named.count(room)) << "names rooms, but not " << room << ", which the chapter searches";
    }
  }
}

TEST_F(ChapterTexts, TheLastNightClosesItsFileWithALineOfItsOwn) {
  ASSERT_GE(levels, 1);
  const std::string common = text(names::kBonusCompleteKey), last = text(lev(levels, names::kCloseFileSuffix));
  EXPECT_FALSE(common.empty());
  EXPECT_FALSE(last.empty());
  EXPECT_NE(last, common);
}

TEST_F(ChapterTexts, EachVerdictSaysOnlyWhatTheChapterShowed) {
  ASSERT_GE(levels, 1);
  std::set<std::string> checked;
  for (int level = 1; level <= levels; ++level) {
    const std::string kind = roundClass(level);
    if (kind.empty()) continue;
    const RoundOfClass* round = nullptr;
    for (const RoundOfClass& known : kRounds) {
      if (lower(known.roundClass) == lower(kind)) round = &known;
    }
    ASSERT_NE(round, nullptr) << kind;
    const std::string verdict = text(lev(level, names::kCompletedSuffix));
    SCOPED_TRACE(lev(level, names::kCompletedSuffix) + ": " + verdict);
    const std::string met = metBy(level, round->name, round->ownTexts);
    const std::vector<std::string> cards = boardCards(round->name);
    for (const Claim& claim : kVerdictClaims) {
      if (lower(claim.roundClass) != lower(kind)) continue;
      checked.insert(claim.roundClass);
      EXPECT_NE(lower(verdict).find(lower(claim.phrase)), std::string::npos) << "the verdict no longer says \"" << claim.phrase << "\"";
      if (claim.cards > 0) {
        const long bearing = std::count_if(cards.begin(), cards.end(), [&](const std::string& card) {
          return std::all_of(claim.met.begin(), claim.met.end(), [&](const std::string& word) { return holdsWord(card, word); });
        });
        EXPECT_EQ(bearing, claim.cards) << "\"" << claim.phrase << "\": the board's cards that bear " << ::testing::PrintToString(claim.met);
        continue;
      }
      for (const std::string& word : claim.met) {
        EXPECT_TRUE(holdsWord(met, word)) << "\"" << claim.phrase << "\": the player has not met \"" << word << "\"";
      }
    }
  }
  // Every round of the chapters is held to its verdict.
  EXPECT_EQ(checked.size(), std::size(kRounds));
}

}  // namespace

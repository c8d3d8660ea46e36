// What the chapters tell the player when they close, against what the chapters show. Each level's
// closing note (the colonel's, as the search ends) names the rooms its level file searches, all of
// them or none, and no other: it comes in whichever room the search ends. Every sentence of every
// round's verdict and closing note is in a table with what shows it to the player by then: a find
// (a thing the chapter or one before insisted on, or an earlier round's evidence) and the words of
// its notes, the words drawn on the round's board or written in its own texts, the rooms the chapter
// searches, the count of its finds, the cabin its round is played in; a sentence the table does not
// know fails. The level files and the texts are read from the data the build made, so the rules hold
// whatever rooms and things the chapters take.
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

// What shows a sentence to the player, once the chapter's lists are done (and, for its verdict, its
// round won).
enum class Shown {
  Find,       // the thing ("room.thing") is found by then; the words, if any, are in its notes or its line
  Board,      // the words are drawn on the round's board
  RoundText,  // the words are in the round's own texts
  Searched,   // the chapter searches the room
  Count,      // the sentence gives the count of the chapter's finds
  Colonel,    // the colonel's own words: his box, with his picture, shows the closing note
  Cabin,      // the chapter closes in the cabin, where its round is played
  Round,      // the chapter's round is of this class
};
struct Tie {
  Shown by;
  std::string what;
};
struct Sentence {
  std::string key;
  std::string sentence;
  std::vector<Tie> ties;
};

Tie find(const std::string& thing, const std::string& words = "") { return {Shown::Find, thing + "|" + words}; }
Tie board(const std::string& words) { return {Shown::Board, words}; }
Tie roundText(const std::string& words) { return {Shown::RoundText, words}; }
Tie searched(const std::string& room) { return {Shown::Searched, room}; }
const Tie kCount{Shown::Count, ""};
const Tie kColonel{Shown::Colonel, ""};
const Tie kCabin{Shown::Cabin, ""};

const std::vector<Sentence>& sentences() {
  static const std::vector<Sentence> table = {
      {"lev1.completed", "There they are as they were in 1912: Sir Aubrey and Madame Ferrant, arm in arm at Brighton.",
       {board("1912"), board("Brighton"), find("stateroom.torn_photo", "Madame Ferrant")}},
      {"lev1.regular_end", "Quist here, old man.", {kColonel}},
      {"lev1.regular_end", "%d things found tonight, and the stateroom has told us all it will.", {kCount, searched("stateroom")}},
      {"lev1.regular_end", "Come to your cabin and let us see what it adds up to.", {kCabin}},
      {"lev2.completed",
       "Every order matched with what was carried up, and one cabin had two: two cups of cocoa went up to B-12, the first at twenty "
       "to twelve, the second on a tray at five to twelve, signed for with an A.",
       {board("Cocoa, 11.40"), board("Cocoa on a tray"), board("11.55"), board("signed A.")}},
      {"lev2.regular_end", "Quist again.", {kColonel}},
      {"lev2.regular_end", "%d finds in the stateroom and the galley, and nothing more to be had from either.",
       {kCount, searched("stateroom"), searched("galley")}},
      {"lev2.regular_end", "The cocoa has a story to tell: your cabin, I think.", {find("stateroom.cocoa_cup", "cocoa"), kCabin}},
      {"lev3.completed",
       "Someone picked the lock of Sir Aubrey's desk and went through it with oily, clever fingers, looking for Mr Harlan's wireless.",
       {roundText("lock was picked"), roundText("clock oil"), roundText("Someone else came looking for it"), roundText("Harlan")}},
      {"lev3.completed", "His own jeweller was to test the sapphire on the pier.", {roundText("My jeweller will test the stone on the pier")}},
      {"lev3.regular_end", "The galley and the library are turned inside out: %d finds.",
       {searched("galley"), searched("library"), kCount}},
      {"lev3.regular_end", "Your cabin, Dolbrec, before the lamps go out.", {kCabin}},
      {"lev4.completed", "Every bead in its place, from the first to the twenty-sixth: Madame Ferrant's rosary is whole.",
       {board("1"), board("26"), roundText("Madame Ferrant's rosary")}},
      {"lev4.completed", "The boy's slate keeps her at the chapel rail from eleven to 12.20, while both cups went up.",
       {find("chapel.chalk_slate", "6 lit at 11"), find("chapel.chalk_slate", "Out 12.20"), find("chapel.jet_beads", "hanging on the rail"),
        find("galley.cocoa_slips", "two cups of cocoa")}},
      {"lev4.regular_end", "%d finds tonight, and Madame Ferrant's beads among them, left hanging on the rail where she knelt.",
       {kCount, find("chapel.jet_beads", "hanging on the rail"), find("chapel.visitors_book", "O. Ferrant"), find("chapel.lace_veil", "knelt")}},
      {"lev4.regular_end", "Count them through, old man, and see what her prayers come to.",
       {{Shown::Round, names::kRosaryClass}, kColonel, find("chapel.lace_veil", "to pray")}},
      {"lev4.regular_end", "To your cabin.", {kCabin}},
      {"lev5.completed", "Shellac, not lacquer.", {roundText("shellac, the red varnish of a clock-maker's bench, not a lady's lacquer")}},
      {"lev5.completed", "Whoever wore that glove spends his days at a clock-maker's bench, and Miss Venn's coral nails are out of it.",
       {find("library.stained_glove", "glove"), roundText("Whoever wore it works with clocks"), find("venn_cabin.coral_lacquer", "coral")}},
      {"lev5.regular_end", "%d finds.", {kCount}},
      {"lev5.regular_end", "Miss Venn has secrets of her own tonight, but are they the ones we fear?",
       {searched("venn_cabin"), find("venn_cabin.mother_letter", "what he did to Father"), find("venn_cabin.shop_photograph", "Harrowgate")}},
      {"lev5.regular_end", "Your cabin, old man.", {kCabin}},
      {"lev6.completed", "Brocard's own hand: a copy in paste, cut to match, made for Mr Ashcombe in 1922.",
       {board("A. Brocard"), board("paste, cut to match"), board("Dear Mr Ashcombe"), board("1922")}},
      {"lev6.completed", "The Harrowgate Sapphire was sold long before this voyage, and now it can be proved.",
       {board("The original goes back to you"), find("ashcombe_room.account_book", "every debt paid")}},
      {"lev6.regular_end", "%d finds, and every one of them points the same way.", {kCount}},
      {"lev6.regular_end", "Come to your cabin: it is time to name our man.", {kCabin}},
  };
  return table;
}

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
  // The text as the player reads it, a no-break space as a space (and any other letter beyond ASCII
  // as a question mark).
  std::string text(const std::string& key) {
    const std::wstring* found = locale.findString(key);
    std::string narrow;
    for (wchar_t c : found ? *found : std::wstring()) narrow += c == 0xA0 ? ' ' : c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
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
  // The things found once chapter `level`'s lists are done: what it and the chapters before insisted
  // on, and the evidence of the rounds before it.
  std::set<std::string> foundBy(int level) {
    std::set<std::string> things;
    for (int chapter = 1; chapter <= level; ++chapter) {
      std::set<std::string> rooms;
      levelRooms(chapter, rooms, things);
      aOptionsFile file(levelFile(chapter));
      if (chapter < level) things.insert(file.getValue(names::kLevelGeneralSection, names::kFinalEvidenceKey));
    }
    return things;
  }
  // The texts of a thing ("room.thing"): its notes when found and on the board, and its lines in the
  // notebook.
  std::string thingTexts(const std::string& thing) {
    std::string all;
    for (const std::string& key : keys) {
      for (const std::string& prefix : {"msg0." + thing, "msg1." + thing, "evd." + thing, thing}) {
        if (key.rfind(prefix, 0) == 0) all += text(key) + "\n";
      }
    }
    return all;
  }
  // The round's own texts: the level's (but its verdict and closing note) and those of the round's
  // script.
  std::string roundTexts(int level, const RoundOfClass& round) {
    std::string all;
    const std::string own = "lev" + std::to_string(level) + ".";
    for (const std::string& key : keys) {
      const bool ofLevel =
          key.rfind(own, 0) == 0 && key != lev(level, names::kCompletedSuffix) && key != lev(level, names::kRegularEndSuffix);
      if (ofLevel || (round.ownTexts && key.rfind(round.ownTexts, 0) == 0)) all += text(key) + "\n";
    }
    return all;
  }
  const RoundOfClass* roundOf(int level) {
    const std::string kind = lower(roundClass(level));
    for (const RoundOfClass& known : kRounds) {
      if (lower(known.roundClass) == kind) return &known;
    }
    return nullptr;
  }

  // The sentences of a text, each ending at a full stop, a question or an exclamation mark that ends
  // the text or comes before a space or a new line.
  static std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    for (size_t at = 0; at < text.size(); ++at) {
      const bool blank = text[at] == ' ' || text[at] == '\n';
      if (current.empty() && blank) continue;
      current += blank ? ' ' : text[at];
      const bool next = at + 1 == text.size() || text[at + 1] == ' ' || text[at + 1] == '\n';
      if ((text[at] == '.' || text[at] == '?' || text[at] == '!') && next) {
        out.push_back(current);
        current.clear();
      }
    }
    if (!current.empty()) out.push_back(current);
    return out;
  }

  // What is wrong with a verdict or closing note (key of chapter `level`, reading `shown`) against the
  // table: each sentence the table does not know, each sentence of the table the text no longer has,
  // and each tie that does not hold.
  std::vector<std::string> sentenceProblems(const std::vector<Sentence>& table, int level, const std::string& key, const std::string& shown) {
    std::vector<std::string> problems;
    const std::vector<std::string> said = split(shown);
    const bool note = key == lev(level, names::kRegularEndSuffix);
    const RoundOfClass* round = roundOf(level);
    std::set<std::string> rooms, asked;
    levelRooms(level, rooms, asked);
    const std::set<std::string> found = foundBy(level);
    std::vector<std::string> cards;
    if (round) cards = boardCards(round->name);
    for (const std::string& sentence : said) {
      const bool known =
          std::any_of(table.begin(), table.end(), [&](const Sentence& row) { return row.key == key && row.sentence == sentence; });
      if (!known) problems.push_back(key + ": a sentence the table does not know: \"" + sentence + "\"");
    }
    for (const Sentence& row : table) {
      if (row.key != key) continue;
      const std::string where = key + ": \"" + row.sentence + "\"";
      if (std::find(said.begin(), said.end(), row.sentence) == said.end()) problems.push_back(where + " is no longer in the text");
      if (row.ties.empty()) problems.push_back(where + " is tied to nothing that shows it");
      for (const Tie& tie : row.ties) {
        switch (tie.by) {
          case Shown::Find: {
            const std::string thing = tie.what.substr(0, tie.what.find('|')), words = tie.what.substr(tie.what.find('|') + 1);
            if (!found.count(thing)) problems.push_back(where + " rests on " + thing + ", which the player has not found by then");
            if (!words.empty() && lower(thingTexts(thing)).find(lower(words)) == std::string::npos) {
              problems.push_back(where + " rests on \"" + words + "\", which no text of " + thing + " says");
            }
            break;
          }
          case Shown::Board:
            if (note || std::none_of(cards.begin(), cards.end(), [&](const std::string& card) { return holdsWord(card, tie.what); })) {
              problems.push_back(where + " rests on \"" + tie.what + "\", which is not on the round's board" + (note ? " (not yet shown)" : ""));
            }
            break;
          case Shown::RoundText:
            if (note || !round || lower(roundTexts(level, *round)).find(lower(tie.what)) == std::string::npos) {
              problems.push_back(where + " rests on \"" + tie.what + "\", which the round's own texts do not say" +
                                 (note ? " (not yet shown)" : ""));
            }
            break;
          case Shown::Searched:
            if (!rooms.count(tie.what)) problems.push_back(where + " names " + tie.what + ", which the chapter does not search");
            break;
          case Shown::Count:
            if (row.sentence.find("%d") == std::string::npos) problems.push_back(where + " gives no count");
            break;
          case Shown::Colonel:
            if (!note) problems.push_back(where + " is the colonel's, and only the closing note is his");
            break;
          case Shown::Cabin:
            if (!round) problems.push_back(where + " sends the player to a cabin where no round waits");
            break;
          case Shown::Round:
            if (lower(roundClass(level)) != lower(tie.what)) {
              problems.push_back(where + " announces a round of " + tie.what + ", which the chapter does not play");
            }
            break;
        }
      }
    }
    return problems;
  }
  // The verdict and the closing note of every chapter with a round, with the problems of each.
  std::vector<std::string> allSentenceProblems(const std::vector<Sentence>& table, const std::string& plantedKey = "",
                                               const std::string& planted = "") {
    std::vector<std::string> problems;
    for (int level = 1; level <= levels; ++level) {
      if (!roundOf(level)) {
        problems.push_back(levelFile(level) + ": no round the test knows (" + roundClass(level) + ")");
        continue;
      }
      for (const char* suffix : {names::kCompletedSuffix, names::kRegularEndSuffix}) {
        const std::string key = lev(level, suffix);
        std::string shown = text(key);
        if (key == plantedKey) shown += planted;
        if (shown.empty()) problems.push_back(key + " is not defined");
        for (const std::string& problem : sentenceProblems(table, level, key, shown)) problems.push_back(problem);
      }
    }
    return problems;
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

TEST_F(ChapterTexts, EverySentenceOfEachVerdictAndClosingNoteIsShownByTheChapter) {
  ASSERT_GE(levels, 1);
  const std::vector<std::string> problems = allSentenceProblems(sentences());
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

// The table's faults, planted: a sentence added to a text, and ties that show nothing.
TEST_F(ChapterTexts, ASentenceNothingShowsIsFound) {
  ASSERT_GE(levels, 1);
  auto tiedTo = [](const std::string& key, std::vector<Tie> ties) {
    std::vector<Sentence> table = sentences();
    for (Sentence& row : table) {
      if (row.key == key) {
        row.ties = ties;
        break;
      }
    }
    return table;
  };
  const struct {
    const char* what;
    std::vector<Sentence> table;
    std::string plantedKey, planted;
    const char* expected;
  } kPlanted[] = {
      {"a sentence added to a verdict", sentences(), "lev1.completed", " The purser has had the sapphire in his safe since Cherbourg.",
       "lev1.completed: a sentence the table does not know: \"The purser has had the sapphire in his safe since Cherbourg.\""},
      {"a sentence added to a closing note", sentences(), "lev3.regular_end", " The purser, I think, knows more than he says!",
       "a sentence the table does not know: \"The purser, I think, knows more than he says!\""},
      {"a verdict resting on a find of a later chapter", tiedTo("lev1.completed", {find("ashcombe_room.grey_glove")}), "", "",
       "rests on ashcombe_room.grey_glove, which the player has not found by then"},
      {"a verdict resting on words no note of its find says", tiedTo("lev1.completed", {find("stateroom.torn_photo", "Margate")}), "", "",
       "rests on \"Margate\", which no text of stateroom.torn_photo says"},
      {"a verdict resting on words its board lacks", tiedTo("lev1.completed", {board("Margate")}), "", "",
       "rests on \"Margate\", which is not on the round's board"},
      {"a closing note resting on the round it comes before", tiedTo("lev4.regular_end", {board("26")}), "", "",
       "which is not on the round's board (not yet shown)"},
      {"a closing note naming a room its chapter does not search", tiedTo("lev1.regular_end", {searched("galley")}), "", "",
       "names galley, which the chapter does not search"},
  };
  for (const auto& planted : kPlanted) {
    const std::vector<std::string> problems = allSentenceProblems(planted.table, planted.plantedKey, planted.planted);
    const bool found = std::any_of(problems.begin(), problems.end(),
                                   [&](const std::string& p) { return p.find(planted.expected) != std::string::npos; });
    EXPECT_TRUE(found) << planted.what << ": no problem says \"" << planted.expected << "\"; found " << ::testing::PrintToString(problems);
  }
}

}  // namespace

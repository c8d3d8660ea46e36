// The chapters' lists of things to find, as the level files plan them: each search room made as the
// game makes it and given, chapter after chapter, the level file that names it, its choice seeded as
// the game seeds it (from the clock) with many seeds. Over every seed, a word on the lists (a thing's
// line in the notebook, in whichever room) is asked in one chapter only, so nothing a player struck
// off comes back; no chapter insists on a thing found for good before it; every list is as long as
// its chapter asks; and each chapter opens a room of its own beside at most two searched before, so
// no night is all rooms seen. Each chapter is chosen twice in a game: the night as first played and
// lost to the clock, and again; then everything on the lists is found and the night closed, so that
// clues, the things a chapter insisted on and parts put in place are found for good as in a player's
// game.
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/save_load_entity.h"
#include "game/core/save_load_system.h"
#include "game/objects/spy_object.h"
#include "game/rooms/spy_room.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/game/support/fake_game_context.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kBuiltData = QP2D_BINARY_DIR "/game/data/";
const int kChapters = 6;
const int kAttempts = 2;
// Rooms searched in an earlier chapter that a chapter may search again.
const size_t kOlderRooms = 2;

std::string joined(const std::vector<std::string>& names, const char* separator = ", ") {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
  return text;
}

// What the lists of many games came to: the faults (each once, with the first seed that showed it)
// and figures for the reader.
struct Outcome {
  std::vector<std::string> faults;
  // Different lists seen, by room and chapter.
  std::map<std::string, std::map<int, std::set<std::vector<std::string>>>> lists;
};

// A thing's line as the notebook shows it with all of it still to find, in lower case and without
// the place it goes to ("Cloche hat, to the peg"): the word a player strikes off.
std::string wordOf(const SpyItem& item) {
  std::string word;
  for (wchar_t c : item.labels.empty() ? std::wstring() : item.labels.back()) {
    if (c == L',') break;
    word.push_back(c > 0 && c < 0x80 ? static_cast<char>(std::tolower(static_cast<int>(c))) : '?');
  }
  return word;
}

// The body of a section of an options file's text (the lines after its header, up to the next).
size_t bodyStart(const std::string& text, const std::string& section) {
  const size_t header = text.find("[" + section + "]");
  return header == std::string::npos ? std::string::npos : text.find('\n', header) + 1;
}
size_t bodyEnd(const std::string& text, size_t start) {
  const size_t next = text.find("\n[", start);
  return next == std::string::npos ? text.size() : next + 1;
}
std::string body(const std::string& text, const std::string& section) {
  const size_t start = bodyStart(text, section);
  return start == std::string::npos ? std::string() : text.substr(start, bodyEnd(text, start) - start);
}
std::string withBody(const std::string& text, const std::string& section, const std::string& replacement) {
  const size_t start = bodyStart(text, section);
  if (start == std::string::npos) return text;
  return text.substr(0, start) + replacement + text.substr(bodyEnd(text, start));
}

// The section's body with the things added to MustBeItems and taken out of MustNotBeItems.
std::string insisting(std::string section, const std::vector<std::string>& things) {
  auto line = [&](const std::string& key) -> std::pair<size_t, size_t> {
    const size_t at = section.find(key + " =");
    return {at, at == std::string::npos ? at : section.find('\n', at)};
  };
  auto [mustAt, mustEnd] = line(names::kMustBeItemsKey);
  if (mustAt == std::string::npos) {
    section = std::string(names::kMustBeItemsKey) + " = " + joined(things) + "\n" + section;
  } else {
    section.insert(mustEnd, ", " + joined(things));
  }
  auto [notAt, notEnd] = line(names::kMustNotBeItemsKey);
  if (notAt != std::string::npos) {
    std::string list = section.substr(notAt, notEnd - notAt);
    for (const std::string& thing : things) {
      for (size_t at = list.find(thing); at != std::string::npos; at = list.find(thing, at + 1)) {
        const bool starts = list[at - 1] == ' ' || list[at - 1] == ',';
        const size_t after = at + thing.size();
        if (starts && (after == list.size() || list[after] == ',')) {
          list.erase(at, after < list.size() ? thing.size() + 1 : thing.size());
          break;
        }
      }
    }
    section.replace(notAt, notEnd - notAt, list);
  }
  return section;
}

class ChapterLists : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    levels = kBuiltData + "levels/";
  }
  void TearDown() override {
    qpTestUseRealClock();
    ServerFixture::TearDown();
  }

  // Plays `games` games through the level files and rooms of a data folder. The rooms are made once,
  // as the game makes them, and keep what the last choice showed from one game to the next, as a
  // player's do.
  Outcome play(const std::string& data, int games) {
    app->getFileServer().setAssign("data", data);
    aLocaleServer locale;
    Outcome outcome;
    std::vector<std::unique_ptr<aOptionsFile>> files;
    std::map<std::string, std::unique_ptr<SpyRoom>> rooms;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      files.push_back(std::make_unique<aOptionsFile>(data + "levels/level" + std::to_string(chapter) + ".ini"));
      for (const std::string& name : searchRooms(data, *files.back())) {
        if (!rooms.count(name)) rooms[name] = std::make_unique<SpyRoom>(name);
      }
    }
    std::set<std::string> noted;
    auto fault = [&](int game, const std::string& text) {
      if (noted.insert(text).second) outcome.faults.push_back(text + " (game " + std::to_string(game) + ")");
    };
    // Each chapter opens a room no earlier chapter searched, beside at most two searched before.
    std::set<std::string> searchedBefore;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      std::vector<std::string> older;
      bool opens = false;
      for (const std::string& name : searchRooms(data, *files[static_cast<size_t>(chapter - 1)])) {
        if (searchedBefore.count(name)) older.push_back(name);
        opens = opens || !searchedBefore.count(name);
      }
      if (!opens) fault(0, "chapter " + std::to_string(chapter) + " opens no room not searched before");
      if (older.size() > kOlderRooms) {
        fault(0, "chapter " + std::to_string(chapter) + " searches " + std::to_string(older.size()) +
                     " rooms searched before: " + joined(older));
      }
      for (const std::string& name : searchRooms(data, *files[static_cast<size_t>(chapter - 1)])) searchedBefore.insert(name);
    }

    for (int game = 0; game < games; ++game) {
      // A new game: what was found for good in the last one is to be found again.
      for (auto& entry : rooms) entry.second->Reset();
      // By word: the chapters that asked it, and the things of the rooms it names.
      std::map<std::string, std::set<int>> chapters;
      std::map<std::string, std::set<std::string>> things;
      for (int chapter = 1; chapter <= kChapters; ++chapter) {
        aOptionsFile& level = *files[static_cast<size_t>(chapter - 1)];
        const std::vector<std::string> names = searchRooms(data, level);
        for (auto& entry : rooms) {
          if (std::find(names.begin(), names.end(), entry.first) == names.end()) entry.second->Release();
        }
        for (const std::string& name : names) {
          SpyRoom& room = *rooms[name];
          const int wanted = wantedCount(level, name);
          for (int attempt = 0; attempt < kAttempts; ++attempt) {
            // The clock the game seeds the choice from, a different time at each choice.
            qpTestSetClockNs((int64_t{1000} + game * 7919 + chapter * 613 + attempt * 97) * 1000000);
            room.Init(level);
            // What a player found for good is never asked again: a chapter that insists on it
            // goes without it.
            std::vector<std::string> insisted;
            level.getStringList(insisted, names::kRoomSectionPrefix + name, names::kMustBeItemsKey);
            for (const SpyItem& item : room.GetItems()) {
              const bool kept = room.GetItemStates()[static_cast<size_t>(item.stateIndex)] == SpyRoom::kItemFoundForGood;
              if (kept && std::find(insisted.begin(), insisted.end(), item.name) != insisted.end()) {
                fault(game, "chapter " + std::to_string(chapter) + " insists on " + name + "." + item.name +
                                ", found for good in an earlier chapter");
              }
            }
            std::vector<std::string> list;
            for (const SpyItem& item : room.GetActiveItems()) {
              list.push_back(item.name);
              chapters[wordOf(item)].insert(chapter);
              things[wordOf(item)].insert(name + "." + item.name);
            }
            if (static_cast<int>(list.size()) != wanted) {
              fault(game, "chapter " + std::to_string(chapter) + "'s " + name + " asks " + std::to_string(list.size()) +
                              " things where its ItemsCount wants " + std::to_string(wanted));
            }
            std::sort(list.begin(), list.end());
            outcome.lists[name][chapter].insert(list);
          }
          EXPECT_TRUE(endNight(room)) << name << " in chapter " << chapter;
        }
      }
      for (const auto& word : chapters) {
        if (word.second.size() < 2) continue;
        std::vector<std::string> numbers;
        for (int chapter : word.second) numbers.push_back(std::to_string(chapter));
        const std::vector<std::string> where(things[word.first].begin(), things[word.first].end());
        fault(game, "\"" + word.first + "\" is asked in chapters " + joined(numbers) + ": " + joined(where));
      }
    }
    return outcome;
  }

  // Everything on the room's list found, as a game saved at that moment would hold it, and the night
  // closed: what is found once is found for good.
  bool endNight(SpyRoom& room) {
    std::vector<uint8_t> record;
    SaveWriter out(record);
    const std::vector<SpyItem>& active = room.GetActiveItems();
    const int32_t clues = static_cast<int32_t>(std::count_if(active.begin(), active.end(), [](const SpyItem& item) { return item.clue; }));
    const int32_t items = static_cast<int32_t>(active.size());
    for (int32_t counter : {clues, clues, items, items, 0, -1}) out.PutI32(counter);
    out.PutI32(items);
    for (const SpyItem& item : active) {
      out.PutString(item.name);
      out.PutI32(static_cast<int32_t>(item.objects.size()));
      for (size_t k = 0; k < item.objects.size(); ++k) {
        out.PutString(item.objects[k]->GetName());
        out.PutString(item.containers[k] ? item.containers[k]->GetName() : std::string());
      }
      out.PutI32(0);
    }
    const std::vector<uint8_t>& states = room.GetItemStates();
    out.PutI32(static_cast<int32_t>(states.size()));
    out.PutBytes(states.data(), states.size());
    out.PutI32(1);
    SaveReader in(record.data(), record.size());
    if (!room.Load(saves, in)) return false;
    room.OnLevelClosed();
    return true;
  }

  // The level's rooms that have things to find: a section of the level with a room's items.
  static std::vector<std::string> searchRooms(const std::string& data, aOptionsFile& level) {
    std::vector<std::string> names;
    const std::string prefix = names::kRoomSectionPrefix;
    for (level.firstSection(); !level.isSectionEnd(); level.nextSection()) {
      const std::string section = level.getSectionName();
      if (section.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string name = section.substr(prefix.size());
      if (name != names::kSalonRoom && fs::exists(data + "rooms/" + name + "/" + names::kSpyItemsFile)) names.push_back(name);
    }
    return names;
  }

  static int wantedCount(aOptionsFile& level, const std::string& room) {
    std::vector<int32_t> counts;
    level.getIntList(counts, names::kRoomSectionPrefix + room, names::kItemsCountKey);
    return std::accumulate(counts.begin(), counts.end(), 0);
  }

  gametest::FakeGameContext context;
  SaveLoadSystem saves{1};
  std::string levels;
};

TEST_F(ChapterLists, NoWordComesBackInALaterChapterOverEverySeed) {
  const Outcome outcome = play(kBuiltData, 120);
  EXPECT_TRUE(outcome.faults.empty()) << joined(outcome.faults, "\n");
  // Figures for the reader: how different the lists are.
  for (const auto& room : outcome.lists) {
    for (const auto& chapter : room.second) {
      std::printf("%s chapter %d: %zu different lists\n", room.first.c_str(), chapter.first, chapter.second.size());
    }
  }
}

struct PlantedFault {
  const char* what;
  // Changes the texts of the data, by path below the data folder.
  std::function<void(std::map<std::string, std::string>& files)> plant;
  // A fault line must hold this.
  const char* expected;
};

TEST_F(ChapterLists, FindsEachPlantedFault) {
  const std::string stateroom = std::string(names::kRoomSectionPrefix) + "stateroom";
  const std::string kLevel1 = "levels/level1.ini", kLevel2 = "levels/level2.ini";
  const PlantedFault kFaults[] = {
      {"a chapter insists on a thing an earlier chapter asked",
       [&](std::map<std::string, std::string>& f) {
         f[kLevel2] = withBody(f[kLevel2], stateroom, insisting(body(f[kLevel2], stateroom), {"luggage_label"}));
       },
       "chapter 2 insists on stateroom.luggage_label, found for good in an earlier chapter"},
      {"two rooms name two things by one word",
       [&](std::map<std::string, std::string>& f) {
         std::string& texts = f["loc/room_library.txt"];
         const size_t at = texts.find("\nferrant_letter ");
         if (at != std::string::npos) texts.replace(at + 1, texts.find('\n', at + 1) - at - 1, "ferrant_letter \"Diary\"");
       },
       "\"diary\" is asked in chapters 2, 3: library.ferrant_letter, stateroom.diary"},
      {"a chapter searches only rooms searched before",
       [&](std::map<std::string, std::string>& f) {
         std::string& level = f["levels/level5.ini"];
         const size_t at = level.find("[Room.venn_cabin]");
         if (at != std::string::npos) level.replace(at, 17, "[Room.venn_cabin_closed]");
       },
       "chapter 5 opens no room not searched before"},
      {"a chapter searches three rooms searched before",
       [&](std::map<std::string, std::string>& f) {
         f["levels/level6.ini"] += "\n[" + stateroom + "]\nItemsCount = 1 1 0\n";
       },
       "chapter 6 searches 3 rooms searched before: galley, library, stateroom"},
      {"a chapter wants more than it lets the room ask",
       [&](std::map<std::string, std::string>& f) {
         const std::string section = body(f[kLevel1], stateroom);
         const size_t at = section.find(names::kItemsCountKey);
         f[kLevel1] = withBody(f[kLevel1], stateroom,
                               section.substr(0, at) + names::kItemsCountKey + " = 14 14 14\n" + section.substr(section.find('\n', at) + 1));
       },
       "chapter 1's stateroom asks"},
  };
  // The texts the lists are made of: the level files, the rooms' files and the notebook's lines.
  std::map<std::string, std::string> shipped;
  for (const char* part : {"levels", "loc", "rooms"}) {
    for (const auto& entry : fs::recursive_directory_iterator(kBuiltData + part)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".ini" && extension != ".txt")) continue;
      shipped[fs::relative(entry.path(), kBuiltData).generic_string()] = qp2dtest::readFile(entry.path().string());
    }
  }
  ASSERT_TRUE(shipped.count(kLevel1) && shipped.count(kLevel2));
  for (const PlantedFault& fault : kFaults) {
    SCOPED_TRACE(fault.what);
    std::map<std::string, std::string> planted = shipped;
    fault.plant(planted);
    ASSERT_NE(planted, shipped);
    const std::string folder = qp2dtest::makeTempDir("data") + "/";
    for (const auto& file : planted) {
      fs::create_directories(fs::path(folder + file.first).parent_path());
      ASSERT_TRUE(qp2dtest::writeFile(folder + file.first, file.second));
    }
    const Outcome outcome = play(folder, 10);
    const bool found = std::any_of(outcome.faults.begin(), outcome.faults.end(),
                                   [&](const std::string& line) { return line.find(fault.expected) != std::string::npos; });
    EXPECT_TRUE(found) << "no fault line holds \"" << fault.expected << "\"; found:\n" << joined(outcome.faults, "\n");
    qp2dtest::removeTree(folder);
  }
}

}  // namespace

// The chapters' lists of things to find, as the level files plan them: each search room made as the
// game makes it and given, chapter after chapter, the level file that names it, its choice seeded as
// the game seeds it (from the clock) with many seeds. Over every seed, an ordinary thing (not a clue)
// is asked in two chapters at most and never in two chapters in a row, a room's list shares three
// things at most with any earlier chapter's list of that room, and every list is as long as its
// chapter asks. Each chapter is chosen twice in a game: the night as first played and lost to the
// clock, and again; then everything on the lists is found and the night closed, so that the clues are
// found for good as in a player's game.
#include "engine/util/a_optionsfile.h"
#include "game/app/names.h"
#include "game/app/save_load_entity.h"
#include "game/app/save_load_system.h"
#include "game/objects/spy_object.h"
#include "game/rooms/spy_room.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/game/support/fake_game_context.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// A room's list may share so many things with an earlier chapter's list of that room.
const size_t kMostShared = 3;
// An ordinary thing may be asked in so many chapters.
const size_t kMostChapters = 2;

std::string joined(const std::vector<std::string>& names, const char* separator = ", ") {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : separator) + name;
  return text;
}

// What the lists of many games came to: the faults (each once, with the first seed that showed it)
// and figures for the reader.
struct Outcome {
  std::vector<std::string> faults;
  // The most things a room's list in a chapter shared with an earlier chapter's list, by room and
  // "chapter/earlier chapter".
  std::map<std::string, std::map<std::string, size_t>> mostShared;
  // Different lists seen, by room and chapter.
  std::map<std::string, std::map<int, std::set<std::vector<std::string>>>> lists;
};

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
    app->getFileServer().setAssign("data", kBuiltData);
    levels = kBuiltData + "levels/";
  }
  void TearDown() override {
    qpTestUseRealClock();
    ServerFixture::TearDown();
  }

  // Plays `games` games through the level files of the folder. The rooms are made once, as the game
  // makes them, and keep what the last choice showed from one game to the next, as a player's do.
  Outcome play(const std::string& folder, int games) {
    Outcome outcome;
    std::vector<std::unique_ptr<aOptionsFile>> files;
    std::map<std::string, std::unique_ptr<SpyRoom>> rooms;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      files.push_back(std::make_unique<aOptionsFile>(folder + "level" + std::to_string(chapter) + ".ini"));
      for (const std::string& name : searchRooms(*files.back())) {
        if (!rooms.count(name)) rooms[name] = std::make_unique<SpyRoom>(name);
      }
    }
    std::set<std::string> noted;
    auto fault = [&](int game, const std::string& text) {
      if (noted.insert(text).second) outcome.faults.push_back(text + " (game " + std::to_string(game) + ")");
    };

    for (int game = 0; game < games; ++game) {
      // A new game: what was found for good in the last one is to be found again.
      for (auto& entry : rooms) entry.second->Reset();
      // By room, by thing: the chapters that asked it; by room and chapter: its lists.
      std::map<std::string, std::map<std::string, std::set<int>>> asked;
      std::map<std::string, std::map<int, std::vector<std::vector<std::string>>>> chosen;
      for (int chapter = 1; chapter <= kChapters; ++chapter) {
        aOptionsFile& level = *files[static_cast<size_t>(chapter - 1)];
        const std::vector<std::string> names = searchRooms(level);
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
            std::vector<std::string> list;
            for (const SpyItem& item : room.GetActiveItems()) {
              list.push_back(item.name);
              if (!item.clue) asked[name][item.name].insert(chapter);
            }
            const std::string where = "chapter " + std::to_string(chapter) + "'s " + name;
            if (static_cast<int>(list.size()) != wanted) {
              fault(game, where + " asks " + std::to_string(list.size()) + " things where its ItemsCount wants " + std::to_string(wanted));
            }
            for (const auto& earlier : chosen[name]) {
              if (earlier.first == chapter) continue;
              for (const std::vector<std::string>& before : earlier.second) {
                std::vector<std::string> shared;
                for (const std::string& thing : list) {
                  if (std::find(before.begin(), before.end(), thing) != before.end()) shared.push_back(thing);
                }
                size_t& most = outcome.mostShared[name][std::to_string(chapter) + "/" + std::to_string(earlier.first)];
                most = std::max(most, shared.size());
                if (shared.size() > kMostShared) {
                  fault(game, where + " list shares " + std::to_string(shared.size()) + " things with chapter " +
                                  std::to_string(earlier.first) + "'s: " + joined(shared));
                }
              }
            }
            chosen[name][chapter].push_back(list);
            std::sort(list.begin(), list.end());
            outcome.lists[name][chapter].insert(list);
          }
          EXPECT_TRUE(endNight(room)) << name << " in chapter " << chapter;
        }
      }
      for (const auto& room : asked) {
        for (const auto& thing : room.second) {
          const std::vector<int> chapters(thing.second.begin(), thing.second.end());
          std::vector<std::string> numbers;
          for (int chapter : chapters) numbers.push_back(std::to_string(chapter));
          const std::string what = room.first + "." + thing.first + " is asked in chapters " + joined(numbers);
          if (chapters.size() > kMostChapters) fault(game, what + ": more than " + std::to_string(kMostChapters));
          for (size_t k = 1; k < chapters.size(); ++k) {
            if (chapters[k] == chapters[k - 1] + 1) fault(game, what + ": two in a row");
          }
        }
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
  static std::vector<std::string> searchRooms(aOptionsFile& level) {
    std::vector<std::string> names;
    const std::string prefix = names::kRoomSectionPrefix;
    for (level.firstSection(); !level.isSectionEnd(); level.nextSection()) {
      const std::string section = level.getSectionName();
      if (section.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string name = section.substr(prefix.size());
      if (name != names::kSalonRoom && fs::exists(kBuiltData + "rooms/" + name + "/" + names::kSpyItemsFile)) names.push_back(name);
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

TEST_F(ChapterLists, FewRepeatsOverEverySeed) {
  const Outcome outcome = play(levels, 120);
  EXPECT_TRUE(outcome.faults.empty()) << joined(outcome.faults, "\n");
  // Figures for the reader: how different the lists are and how much they share at worst.
  for (const auto& room : outcome.lists) {
    for (const auto& chapter : room.second) {
      std::printf("%s chapter %d: %zu different lists\n", room.first.c_str(), chapter.first, chapter.second.size());
    }
  }
  for (const auto& room : outcome.mostShared) {
    for (const auto& pair : room.second) std::printf("%s %s shares at most %zu\n", room.first.c_str(), pair.first.c_str(), pair.second);
  }
}

struct PlantedFault {
  const char* what;
  // Changes the text of the level files, by chapter (1 to 6).
  std::function<void(std::vector<std::string>& levels)> plant;
  // A fault line must hold this.
  const char* expected;
};

TEST_F(ChapterLists, FindsEachPlantedFault) {
  const std::string stateroom = std::string(names::kRoomSectionPrefix) + "stateroom";
  const std::string galley = std::string(names::kRoomSectionPrefix) + "galley";
  const PlantedFault kFaults[] = {
      {"a chapter insists on a thing the chapter before asked",
       [&](std::vector<std::string>& l) { l[4] = withBody(l[4], stateroom, insisting(body(l[4], stateroom), {"opera_glasses"})); },
       "stateroom.opera_glasses is asked in chapters 4, 5: two in a row"},
      {"a thing is asked in three chapters",
       [&](std::vector<std::string>& l) {
         for (int chapter : {2, 6}) {
           std::string& level = l[static_cast<size_t>(chapter - 1)];
           level = withBody(level, stateroom, insisting(body(level, stateroom), {"opera_glasses"}));
         }
       },
       "stateroom.opera_glasses is asked in chapters 2, 4, 6: more than 2"},
      {"a chapter plans a room as an earlier chapter did", [&](std::vector<std::string>& l) { l[5] = withBody(l[5], galley, body(l[1], galley)); },
       "chapter 6's galley list shares"},
      {"a chapter wants more than it lets the room ask",
       [&](std::vector<std::string>& l) {
         const std::string section = body(l[0], stateroom);
         const size_t at = section.find(names::kItemsCountKey);
         l[0] = withBody(l[0], stateroom, section.substr(0, at) + names::kItemsCountKey + " = 14 14 14\n" + section.substr(section.find('\n', at) + 1));
       },
       "chapter 1's stateroom asks"},
  };
  std::vector<std::string> shipped;
  for (int chapter = 1; chapter <= kChapters; ++chapter) shipped.push_back(qp2dtest::readFile(levels + "level" + std::to_string(chapter) + ".ini"));
  for (const PlantedFault& fault : kFaults) {
    SCOPED_TRACE(fault.what);
    std::vector<std::string> planted = shipped;
    fault.plant(planted);
    ASSERT_NE(planted, shipped);
    const std::string folder = qp2dtest::makeTempDir("levels") + "/";
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
      ASSERT_TRUE(qp2dtest::writeFile(folder + "level" + std::to_string(chapter) + ".ini", planted[static_cast<size_t>(chapter - 1)]));
    }
    const Outcome outcome = play(folder, 10);
    const bool found = std::any_of(outcome.faults.begin(), outcome.faults.end(),
                                   [&](const std::string& line) { return line.find(fault.expected) != std::string::npos; });
    EXPECT_TRUE(found) << "no fault line holds \"" << fault.expected << "\"; found:\n" << joined(outcome.faults, "\n");
  }
}

}  // namespace

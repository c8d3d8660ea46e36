// Thousands of damaged profiles files and players' saves: the readers must never step outside a file
// (the sanitizers watch), every file they refuse leaves its line in the log, and whatever they
// accept is within bounds. The seed is printed; QP2D_FUZZ_SEED replays one.
#include "game/core/player_profile.h"
#include "game/core/profiles_manager.h"
#include "tests/game/app/save_test_app.h"
#include "tests/game/app/save_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using savetest::Bytes;
using savetest::BytesEntity;

namespace {

const int kFilesPerKind = 3000;

// A room-like record with a bounded list: count, then (name, value, wide label) per entry.
class ListEntity : public SaveLoadEntity {
 public:
  explicit ListEntity(const std::string& name) : SaveLoadEntity(name) {}

  bool Load(SaveLoadSystem&, SaveReader& record) override {
    uint32_t count = record.GetCount(1 + 4 + 2);
    std::vector<Entry> read;
    for (uint32_t i = 0; i < count && record.Ok(); ++i) {
      Entry entry;
      entry.name = record.GetString();
      entry.value = record.GetI32();
      entry.label = record.GetWideString();
      read.push_back(entry);
    }
    if (!record.Ok()) {
      refused = true;
      return false;
    }
    entries = read;
    return true;
  }
  void Save(SaveLoadSystem&, SaveWriter& out) override {
    out.PutU32(static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
      out.PutString(entry.name);
      out.PutI32(entry.value);
      out.PutWideString(entry.label);
    }
  }

  struct Entry {
    std::string name;
    int32_t value = 0;
    std::wstring label;
  };
  std::vector<Entry> entries;
  bool refused = false;
};

class TestProfiles : public ProfilesManager {
 public:
  const std::vector<PlayerProfile>& Profiles() const { return m_profiles; }
};

// Changes a file the way damage and tampering do: bits, bytes, 32-bit fields set to edge values,
// cuts, insertions and repeats.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : m_random(seed) {}

  Bytes Mutate(Bytes bytes) {
    int steps = 1 + Below(4);
    for (int i = 0; i < steps; ++i) Step(bytes);
    return bytes;
  }

  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

 private:
  void Step(Bytes& bytes) {
    if (bytes.empty()) {
      bytes.push_back(static_cast<uint8_t>(Below(256)));
      return;
    }
    size_t at = static_cast<size_t>(Below(static_cast<int>(bytes.size())));
    switch (Below(6)) {
      case 0:
        bytes[at] ^= static_cast<uint8_t>(1 << Below(8));
        break;
      case 1:
        bytes[at] = static_cast<uint8_t>(Below(256));
        break;
      case 2: {
        const uint32_t edges[] = {0, 1, 2, 0x7F, 0xFF, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu, 38, 37, 12, 11};
        uint32_t value = edges[Below(sizeof edges / sizeof edges[0])];
        for (int i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
        break;
      }
      case 3:
        bytes.resize(at);
        break;
      case 4:
        bytes.insert(bytes.begin() + at, static_cast<size_t>(1 + Below(8)), static_cast<uint8_t>(Below(256)));
        break;
      default: {
        size_t length = std::min(bytes.size() - at, static_cast<size_t>(1 + Below(16)));
        Bytes repeat(bytes.begin() + at, bytes.begin() + at + length);
        bytes.insert(bytes.begin() + at, repeat.begin(), repeat.end());
        break;
      }
    }
  }

  std::mt19937 m_random;
};

// Half the files are damaged as stored, so most fail their checksum; the other half are damaged
// before the checksum and scrambling are made, so they reach the record readers.
Bytes damage(Mutator& mutator, const Bytes& stored) {
  if (mutator.Below(2) == 0) return mutator.Mutate(stored);
  Bytes plain = savetest::unseal(stored);
  plain.resize(plain.size() - 4);
  return savetest::seal(mutator.Mutate(plain));
}

uint32_t fuzzSeed() {
  if (const char* fixed = std::getenv("QP2D_FUZZ_SEED")) return static_cast<uint32_t>(std::strtoul(fixed, nullptr, 10));
  return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

TEST(SaveFuzz, DamagedProfilesAndSavesAreReadSafelyAndEveryRefusalIsLogged) {
  const uint32_t seed = fuzzSeed();
  std::printf("save fuzz seed %u (QP2D_FUZZ_SEED=%u replays it)\n", seed, seed);
  RecordProperty("seed", std::to_string(seed));
  Mutator mutator(seed);

  struct PlayerGuard {
    PlayerProfile saved = g_player;
    ~PlayerGuard() { g_player = saved; }
  } playerGuard;
  std::string folder = qp2dtest::makeTempDir("fuzz");
  qp2dtest::LogCapture log;
  savetest::SaveTestApp app(folder);
  const std::string loadFailed = "load failed!";

  // The player's save: "app", the tip manager, a room with a list and a room with plain bytes.
  ListEntity hold("r:hold");
  hold.entries = {{"key", 3, L"The brass key"}, {"watch", -1, L"A pocket watch"}, {"", 0, L""}};
  BytesEntity tips("<tip_manager>", {1, 0, 0, 0, 1, 2, 0, 0, 0, 3, 0, 0, 0});
  BytesEntity cabin("r:cabin", {7});
  app.children = {&tips, &hold, &cabin};
  app.Set({3, 1, false, 0.0f, 2, 100.0f, 0.0f, 12.5, false, true, false, true});
  app.SaveGame();
  const std::string savePath = folder + "504c41594552.dat";
  const Bytes save = savetest::readBytes(savePath);
  ASSERT_FALSE(save.empty());

  // A refused file goes aside with its bytes; an accepted one stays where it is.
  auto keptAside = [](const std::string& path, const Bytes& bytes) {
    const std::string kept = path + ".damaged";
    const bool aside = !qp2dtest::fileExists(path) && savetest::readBytes(kept) == bytes;
    std::remove(kept.c_str());
    return aside;
  };
  int accepted[2] = {0, 0};
  int refusedRooms = 0;
  for (int i = 0; i < kFilesPerKind; ++i) {
    const std::string where = "seed " + std::to_string(seed) + ", file " + std::to_string(i);

    const Bytes profilesFile = damage(mutator, savetest::fixture("profiles_many.dat"));
    savetest::writeBytes(folder + "profiles.dat", profilesFile);
    log.clear();
    TestProfiles profiles;
    if (profiles.LoadProfiles()) {
      ++accepted[0];
      EXPECT_FALSE(log.contains(loadFailed)) << where;
      for (const PlayerProfile& p : profiles.Profiles()) {
        EXPECT_TRUE(p.soundVolume >= 0 && p.soundVolume <= 1 && p.musicVolume >= 0 && p.musicVolume <= 1) << where;
      }
      EXPECT_EQ(savetest::readBytes(folder + "profiles.dat"), profilesFile) << where;
    } else {
      EXPECT_TRUE(log.contains(loadFailed) || log.contains("holds no profiles")) << where;
      EXPECT_TRUE(profiles.Profiles().empty()) << where;
      EXPECT_TRUE(keptAside(folder + "profiles.dat", profilesFile)) << where;
    }

    g_player.name = "PLAYER";
    hold.refused = false;
    app.loadLevelCalls.clear();
    const Bytes saveFile = damage(mutator, save);
    savetest::writeBytes(savePath, saveFile);
    log.clear();
    if (app.LoadGame()) {
      ++accepted[1];
      EXPECT_EQ(app.loadLevelCalls.size(), 1u) << where;
      savetest::LevelState state = app.Get();
      EXPECT_TRUE(state.level >= 1 && state.level <= savetest::SaveTestApp::kLevelCount && state.stage >= 0) << where;
      EXPECT_TRUE(std::isfinite(state.timeLeft) && std::isfinite(state.totalPlayingTime)) << where;
      // A refused room fails the whole game.
      EXPECT_FALSE(hold.refused) << where;
      EXPECT_EQ(savetest::readBytes(savePath), saveFile) << where;
    } else {
      EXPECT_TRUE(log.contains(loadFailed) || log.contains("holds no game")) << where;
      // The level is loaded only once the "app" record is read; a refusal after it fails the game.
      if (hold.refused) {
        ++refusedRooms;
        EXPECT_TRUE(log.contains("record \"r:hold\" is damaged")) << where;
      }
      EXPECT_TRUE(keptAside(savePath, saveFile)) << where;
    }
    if (HasFailure()) break;
  }
  // Some damage leaves a file readable (a flag byte, a volume): the readers were reached.
  EXPECT_GT(accepted[0], 0);
  EXPECT_GT(accepted[1], 0);
  std::printf("accepted %d of %d profiles files and %d of %d saves (%d refused for a room)\n", accepted[0],
              kFilesPerKind, accepted[1], kFilesPerKind, refusedRooms);
}

/*
 * Exercises aSoundManager through its list files. Each test writes sample files and a list into
 * the fixture's folder, loads the list, and checks keys, volumes, playback and the log that
 * SoundTest captures. A list line names a file and a volume. The key is the file name without its
 * extension, and it is looked up without regard to case within a group. A free function records
 * every progress report into a global that SetUp clears, and clones and manager destruction are
 * checked against the sound system's user count.
 */
#include "engine/sound/a_soundmanager.h"
#include "platform/fmod3.h"
#include "tests/engine/sound/sound_test_support.h"

#include <memory>
#include <string>
#include <vector>

using qp2dtest::kLevel;
using qp2dtest::SoundFormat;

namespace {
// Every remaining-line count passed to the progress callback, in call order. It is global because
// the callback is a plain function pointer.
std::vector<int> g_progress;
void recordProgress(int remaining) { g_progress.push_back(remaining); }

class SoundManager : public qp2dtest::SoundTest {
 protected:
  // Clears reports left by earlier tests before installing the recorder, so expectations can
  // compare whole vectors.
  void SetUp() override {
    SoundTest::SetUp();
    g_progress.clear();
    manager.setProgressCallback(recordProgress);
  }
  // A fresh manager for each test, built with the fixture, so sounds loaded in one test never
  // reach another.
  aSoundManager manager;
};
}  // namespace

TEST_F(SoundManager, ListLinesMakeSoundsUnderTheirNames) {
  writeSound("click.wav");
  writeSound("door_open.ogg", SoundFormat::Ogg);
  writeSound("fx/chime.mp3", SoundFormat::Mp3);
  // Eight lines: two good ones, three malformed ones (no volume, no dot, blanks only), a duplicate
  // differing only in case, one in a subfolder, and one naming a file that was never written.
  // Words after the volume are ignored.
  std::string list = writeText("SoundList.txt",
                               "click.wav 0.7\r\n"
                               "door_open.ogg     0.8 and a remark\n"
                               "broken.wav\n"
                               "nodot 1\n"
                               "spaces.wav    \n"
                               "Click.wav 0.3\n"
                               "fx/chime.mp3 1\n"
                               "absent.wav 0.5\n");
  // Progress is reported as 7 after click (the first of eight lines), 6 after door_open, 1 after
  // fx/chime and 0 after absent. The four rejected lines make no report.
  manager.loadSoundList(list, "");

  ASSERT_TRUE(manager.hasSound("click", ""));
  EXPECT_EQ(manager.getSound("CLICK", "")->getVolume(), 0.7f);  // keys ignore case
  EXPECT_EQ(manager.getSound("door_open", "")->getVolume(), 0.8f);
  aSound* chime = manager.getSound("fx/chime", "");
  ASSERT_NE(chime, nullptr);
  chime->play();
  EXPECT_TRUE(chime->isPlaying());
  // Each malformed line is logged whole, trailing blanks included.
  for (const char* line : {"broken.wav", "nodot 1", "spaces.wav    "}) {
    EXPECT_TRUE(m_log.contains(std::string("aSoundManager. Error in line: ") + line)) << line;
  }
  // The duplicate is refused because keys ignore case, so the first volume of 0.7 stands, as the
  // CLICK lookup shows.
  EXPECT_TRUE(m_log.contains("aSoundManager. Sound with name \"Click.wav\" already loaded!"));
  EXPECT_FALSE(manager.hasSound("broken", ""));
  EXPECT_FALSE(manager.hasSound("nodot 1", ""));
  // A file that fails to load is entered all the same, as a silent sound.
  EXPECT_TRUE(m_log.contains("aSound. Error loading sound: " + m_dir + "absent.wav"));
  ASSERT_TRUE(manager.hasSound("absent", ""));
  manager.getSound("absent", "")->play();
  EXPECT_FALSE(manager.getSound("absent", "")->isPlaying());
  // One call per sound made, with the lines still to come.
  EXPECT_EQ(g_progress, (std::vector<int>{7, 6, 1, 0}));
}

TEST_F(SoundManager, ProgressCountsDownAndAnEmptyListCallsNothing) {
  writeSound("a.wav");
  // One call per line, each with the lines left after it: 2, 1, 0. This holds even though b.wav
  // and c.wav are not on disk and become silent sounds.
  manager.loadSoundList(writeText("three.txt", "a.wav 1\nb.wav 1\nc.wav 1\n"), "");
  EXPECT_EQ(g_progress, (std::vector<int>{2, 1, 0}));
  g_progress.clear();
  // Neither an empty list nor one that cannot be opened reports any progress.
  manager.loadSoundList(writeText("empty.txt", ""), "");
  manager.loadSoundList(m_dir + "no-such-list.txt", "");
  EXPECT_TRUE(g_progress.empty());
}

TEST_F(SoundManager, GroupsMakeSeparateKeys) {
  writeSound("x.wav");
  std::string list = writeText("list.txt", "x.wav 1\n");
  std::string other = writeText("other.txt", "x.wav 1\ny.wav 1\n");
  // The same list loaded under two groups makes two distinct sounds, one for each group key.
  manager.loadSoundList(list, "a");
  manager.loadSoundList(list, "b");
  EXPECT_TRUE(manager.hasSound("x", "a"));
  EXPECT_TRUE(manager.hasSound("X", "B"));
  EXPECT_NE(manager.getSound("x", "a"), manager.getSound("x", "b"));
  // Only the two lookups below are expected in the log, because hasSound on a missing key stays
  // silent.
  m_log.clear();
  EXPECT_EQ(manager.getSound("x", ""), nullptr);
  EXPECT_EQ(manager.getSound("y", "a"), nullptr);
  EXPECT_FALSE(manager.hasSound("x", ""));
  // A missing key is logged by name alone for the empty group and as name : group for any other
  // group.
  EXPECT_EQ(m_log.lines(), (std::vector<std::string>{"aSoundManager. Cannot find sound: x",
                                                     "aSoundManager. Cannot find sound: y : a"}));

  // Unloading removes the keys its lines name with its group, whichever list loaded them.
  manager.unloadSoundList(other, "c");
  EXPECT_TRUE(manager.hasSound("x", "a"));
  EXPECT_TRUE(manager.hasSound("x", "b"));
  manager.unloadSoundList(other, "b");
  EXPECT_TRUE(manager.hasSound("x", "a"));
  EXPECT_FALSE(manager.hasSound("x", "b"));
  // The log still holds only the two lookup lines. Unloading y, which was never loaded, and every
  // unload above added nothing.
  EXPECT_EQ(m_log.lines().size(), 2u);  // absent keys are skipped silently
}

TEST_F(SoundManager, TheListReaderKeepsItsListUntilAnotherIsOpened) {
  writeSound("one.wav");
  writeSound("two.wav");
  std::string list = writeText("list.txt", "one.wav 1\n");
  manager.loadSoundList(list, "");
  // Changed on disk, the same list name is not read again...
  writeText("list.txt", "two.wav 1\n");
  // This load is served from the list reader's kept copy of list.txt, so it repeats one and two
  // stays absent.
  manager.loadSoundList(list, "");
  EXPECT_FALSE(manager.hasSound("two", ""));
  // Unloading also reads the kept copy, so it removes one, not two.
  manager.unloadSoundList(list, "");
  EXPECT_FALSE(manager.hasSound("one", ""));
  // ...until another list has been opened in between.
  manager.openList(writeText("other.txt", "x.wav 1\n"));
  manager.loadSoundList(list, "");
  EXPECT_TRUE(manager.hasSound("two", ""));
}

TEST_F(SoundManager, ClonesPlayOverTheirSourceAndAreDeletedOneByOne) {
  writeSound("level.wav");
  std::string list = writeText("list.txt", "level.wav 1\n");
  manager.loadSoundList(list, "");
  aSound* source = manager.getSound("level", "");
  m_log.clear();
  // A null source gives null and a log line instead of a clone.
  EXPECT_EQ(manager.cloneSound(nullptr), nullptr);
  EXPECT_TRUE(m_log.contains("aSoundManager. Cannot clone NULL sound"));

  source->play(true);
  aSound* clone = manager.cloneSound(source);
  ASSERT_NE(clone, nullptr);
  // A clone starts stopped even while its source is playing.
  EXPECT_FALSE(clone->isPlaying());
  clone->play(true);
  clone->stop();
  // Stopping the clone leaves its source playing, because each has its own channel.
  EXPECT_TRUE(source->isPlaying());

  EXPECT_FALSE(manager.deleteSound(nullptr));
  // Only clones can be deleted. A sound the list made is refused and stays under its key.
  EXPECT_FALSE(manager.deleteSound(source));
  EXPECT_EQ(manager.getSound("level", ""), source);

  // Unloading the source's list first leaves the clone whole: it still plays its sample.
  aSound* survivor = manager.cloneSound(source);
  manager.unloadSoundList(list, "");
  // Unloading stopped the source, so no channel plays until the survivor starts.
  EXPECT_EQ(FSOUND_GetChannelsPlaying(), 0);
  survivor->play(true);
  expectLevels(levelAfter(5000), kLevel, kLevel);

  EXPECT_TRUE(manager.deleteSound(clone));
  // A clone that was already deleted is not found a second time.
  EXPECT_FALSE(manager.deleteSound(clone));
  EXPECT_TRUE(manager.deleteSound(survivor));
  // With both clones deleted and the list unloaded, no user of the sound system remains.
  EXPECT_EQ(sound_getFmodUserCount(), 0);
}

TEST_F(SoundManager, MasterVolumeReachesSoundsAndClonesOfTheMoment) {
  writeSound("a.wav");
  writeSound("b.wav");
  manager.loadSoundList(writeText("first.txt", "a.wav 1\n"), "");
  aSound* a = manager.getSound("a", "");
  aSound* early = manager.cloneSound(a);
  m_log.clear();
  // Values below 0 or above 1 are each logged and ignored, so the default of 1 remains.
  for (float bad : {-0.1f, 1.5f}) manager.setMasterVolume(bad);
  EXPECT_EQ(m_log.count("aSoundManager. Bad volume value"), 2);
  EXPECT_EQ(a->getMasterVolume(), 1.0f);

  a->play(true);
  // The new scale is applied to every sound and clone that exists now, so the playing source's
  // level halves.
  manager.setMasterVolume(0.5f);
  EXPECT_EQ(a->getMasterVolume(), 0.5f);
  EXPECT_EQ(early->getMasterVolume(), 0.5f);
  expectLevels(levelAfter(10), scaled(1.0f, 0.5f), scaled(1.0f, 0.5f));
  // Not remembered: later sounds start whole, later clones take their source's scale.
  manager.loadSoundList(writeText("second.txt", "b.wav 1\n"), "");
  EXPECT_EQ(manager.getSound("b", "")->getMasterVolume(), 1.0f);
  EXPECT_EQ(manager.cloneSound(a)->getMasterVolume(), 0.5f);
}

TEST_F(SoundManager, DestructionDeletesEverySoundAndClosesTheSoundSystem) {
  writeSound("a.wav");
  {
    // Destroyed at the closing brace while two list sounds and a clone are still alive and two of
    // them are playing.
    aSoundManager local;
    local.loadSoundList(writeText("list.txt", "a.wav 1\nb.wav 1\n"), "g");
    local.cloneSound(local.getSound("a", "g"))->play(true);
    local.getSound("a", "g")->play(true);
    EXPECT_EQ(sound_getFmodUserCount(), 3);
  }
  // The destructor freed every sound, the clone included, and closed the sound system exactly
  // once.
  EXPECT_EQ(sound_getFmodUserCount(), 0);
  EXPECT_EQ(qpTestSoundCalls().closes, 1);
}

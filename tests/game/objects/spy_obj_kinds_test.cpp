// The kinds of hidden object: animations played once with the object they uncover, butterflies,
// birds and dancers, containers and heaps, revealing bodies, clouds, number holders, and every
// kind's record.
#include "engine/gfx/a_graphserver.h"
#include "game/core/names.h"
#include "game/objects/spy_obj_ambrine_body.h"
#include "game/objects/spy_obj_anim.h"
#include "game/objects/spy_obj_bird.h"
#include "game/objects/spy_obj_butterfly.h"
#include "game/objects/spy_obj_container.h"
#include "game/objects/spy_obj_couple_dancing.h"
#include "game/objects/spy_obj_heap_container.h"
#include "game/objects/spy_obj_moving_clouds.h"
#include "game/objects/spy_obj_particles.h"
#include "game/objects/spy_obj_zaloupe.h"
#include "game/services/particles_manager.h"
#include "engine/gfx/a_particlesystem.h"
#include "tests/game/objects/object_fixture.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kClear = 0x00000000;

class SpyKindTest : public ObjectTest {
 protected:
  static std::vector<int> box(const aRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }
  // What an object shows at a point of the screen.
  uint32_t shown(SpyObject& object, int x, int y) {
    return at(drawFrame([&] { object.Draw(0xFFFFFFFF); }), x, y);
  }
};

// A door of four frames (red, green, blue, white; four a second) that opens once when clicked and
// uncovers a key.
class SpyOnceAnimation : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    cells("door", 4, 4, {kRed, kGreen, kBlue, kWhite});
    picture("square", 4, 4, std::vector<uint32_t>(16, kWhite));
  }
  void open(const std::string& keys = "") {
    door = make<SpyObjAnim>("Animation", "door");
    key = make("Image", "key");
    keyShadow = make("Image", "#s_key");
    load("[door]\nImage = door\nFrameSize = 4 4\nFrameCount = 4\nFPS = 4\nPlayMode = 2\nEndObject = key\n" + keys +
         "[key]\nImage = square\n[#s_key]\nImage = square\n");
  }
  SpyObjAnim* door = nullptr;
  SpyObject* key = nullptr;
  SpyObject* keyShadow = nullptr;
};

TEST_F(SpyOnceAnimation, APickedDoorPlaysWholeThenGrowsThenLeavesAndItsEndObjectAppearsAtTheLastFrame) {
  open();
  EXPECT_FLOAT_EQ(door->GetWidth(), 4.0f);
  EXPECT_EQ(key->GetState(), SpyObject::kOutOfPlay);
  EXPECT_EQ(keyShadow->GetState(), SpyObject::kOutOfPlay);
  EXPECT_FALSE(door->IsVanishing());
  EXPECT_EQ(shown(*door, 140, 0), kRed);

  ASSERT_TRUE(door->Click(true, nullptr));
  EXPECT_TRUE(door->IsVanishing());
  door->Update(0.25f);
  door->Update(0.25f);
  EXPECT_EQ(door->GetAnim().getFrame(), 2);
  EXPECT_EQ(key->GetState(), SpyObject::kOutOfPlay);
  // Still drawn plainly while the animation plays.
  EXPECT_EQ(shown(*door, 140, 0), kBlue);
  EXPECT_EQ(lit(drawFrame([&] { door->Draw(0xFFFFFFFF); }), kBlue), (guitest::Lit{140, 0, 143, 3}));
  door->Update(0.25f);
  EXPECT_TRUE(door->IsEndReached());
  EXPECT_EQ(key->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(keyShadow->GetState(), SpyObject::kInPicture);
  door->Update(0.25f);
  EXPECT_TRUE(door->IsVanishing());
  door->Update(0.7f);
  // Growing now, from its last frame.
  EXPECT_EQ(lit(drawFrame([&] { door->Draw(0xFFFFFFFF); }), kWhite), (guitest::Lit{139, 0, 144, 4}));
  door->Update(0.7f);
  EXPECT_FALSE(door->IsVanishing());
  EXPECT_EQ(door->GetState(), SpyObject::kFound);
}

TEST_F(SpyOnceAnimation, AnUnpickedClickOpensTheDoorAndARestartReplaysIt) {
  open();
  EXPECT_TRUE(door->Click(false, nullptr));
  EXPECT_TRUE(door->IsStarted());
  EXPECT_TRUE(door->IsPending());
  // A second click is no longer taken.
  EXPECT_FALSE(door->Click(false, nullptr));
  for (int i = 0; i < 4; ++i) door->Update(0.25f);
  EXPECT_FALSE(door->IsVanishing());
  EXPECT_EQ(door->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(key->GetState(), SpyObject::kInPicture);

  // The room restarts its objects: the opened door opens again at once.
  key->SetState(SpyObject::kFound, true);
  door->ResetState();
  EXPECT_EQ(door->GetAnim().getFrame(), 3);
  EXPECT_TRUE(door->IsEndReached());
  EXPECT_FALSE(door->IsVanishing());
  EXPECT_EQ(key->GetState(), SpyObject::kInPicture);
  // A new game forgets it.
  door->Reset();
  door->ResetState();
  EXPECT_EQ(door->GetAnim().getFrame(), 0);
  EXPECT_EQ(key->GetState(), SpyObject::kOutOfPlay);
}

TEST_F(SpyOnceAnimation, ADoorThatMayNotReplayStaysClosedAfterARestart) {
  open("CanReplay = 0\n");
  door->Click(false, nullptr);
  door->FinishVanish();
  EXPECT_EQ(key->GetState(), SpyObject::kInPicture);
  door->ResetState();
  EXPECT_FALSE(door->IsStarted());
  EXPECT_EQ(key->GetState(), SpyObject::kOutOfPlay);
}

// What a door uncovers is shut behind it until the door has opened; a door that opens again on a
// restart has it out at once, and a new game shuts it in again. A looping picture hides nothing.
TEST_F(SpyOnceAnimation, TheObjectAtItsEndIsShutBehindItUntilItHasOpened) {
  open();
  SpyObjAnim* loop = make<SpyObjAnim>("Animation", "loop");
  load("[door]\nImage = door\nFrameSize = 4 4\nFrameCount = 4\nFPS = 4\nPlayMode = 2\nEndObject = key\n"
       "[loop]\nImage = door\nFrameSize = 4 4\nFrameCount = 4\nFPS = 4\nEndObject = key\n[key]\nImage = square\n");
  EXPECT_TRUE(door->Hides(key));
  EXPECT_FALSE(door->Hides(keyShadow));
  EXPECT_FALSE(door->Hides(nullptr));
  EXPECT_FALSE(loop->Hides(key));
  door->Click(false, nullptr);
  door->Update(0.5f);
  EXPECT_TRUE(door->Hides(key)) << "still opening";
  door->Update(0.25f);
  EXPECT_FALSE(door->Hides(key));
  door->ResetState();
  EXPECT_FALSE(door->Hides(key));
  door->Reset();
  door->ResetState();
  EXPECT_TRUE(door->Hides(key));
}

TEST_F(SpyOnceAnimation, ASavedDoorGoesOnFromItsFrame) {
  open();
  SpyObjAnim* other = make<SpyObjAnim>("Animation", "other");
  load("[door]\nImage = door\nFrameSize = 4 4\nFrameCount = 4\nFPS = 4\nPlayMode = 2\nEndObject = key\n"
       "[other]\nImage = door\nFrameSize = 4 4\nFrameCount = 4\nFPS = 4\nPlayMode = 2\nEndObject = key\n[key]\nImage = square\n");
  door->Click(false, nullptr);
  door->Update(0.25f);
  door->Update(0.25f);
  const std::vector<uint8_t> bytes = record(*door);
  ASSERT_EQ(bytes.size(), 27u);
  // pending, started, end reached, frame 2, playing.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6), (std::vector<uint8_t>{1, 1, 0, 2, 0, 1}));

  ASSERT_TRUE(restore(*other, bytes));
  EXPECT_EQ(other->GetAnim().getFrame(), 2);
  EXPECT_TRUE(other->IsVanishing());
  other->Update(0.25f);
  EXPECT_EQ(other->GetAnim().getFrame(), 3);
  EXPECT_EQ(key->GetState(), SpyObject::kInPicture);
  other->Update(0.25f);
  EXPECT_FALSE(other->IsVanishing());
  // A stopped one stays where it was.
  const std::vector<uint8_t> stopped = record(*other);
  EXPECT_EQ(stopped[5], 0);
  ASSERT_TRUE(restore(*door, stopped));
  door->Update(1.0f);
  EXPECT_EQ(door->GetAnim().getFrame(), 3);
}

TEST_F(SpyKindTest, ALoopingAnimationStartsAgainOnEntryAndIsHitOnItsCurrentFrame) {
  // Frame 0 opaque only at its left column, frame 1 only at its right.
  picture("flag", 4, 2, {kRed, kClear, kClear, kGreen, kRed, kClear, kClear, kGreen});
  SpyObjAnim* flag = make<SpyObjAnim>("Animation", "flag");
  load("[flag]\nImage = flag\nFrameSize = 2 2\nFrameCount = 2\nFPS = 2\n");
  EXPECT_TRUE(flag->IsStarted());
  EXPECT_TRUE(flag->HitTest(0, 1));
  EXPECT_FALSE(flag->HitTest(1, 1));
  EXPECT_FALSE(flag->HitTest(2, 0));
  flag->Update(0.5f);
  EXPECT_FALSE(flag->HitTest(0, 1));
  EXPECT_TRUE(flag->HitTest(1, 1));
  flag->Update(0.5f);
  EXPECT_EQ(flag->GetAnim().getFrame(), 0);

  // A picked looping animation starts its growth at once.
  ASSERT_TRUE(flag->Click(true, nullptr));
  flag->Update(1.0f);
  EXPECT_EQ(flag->GetAnim().getFrame(), 0);
  flag->Update(0.4f);
  EXPECT_EQ(flag->GetState(), SpyObject::kFound);
}

// Each frame of an animation is hit in the holes its own pixels close in, and only in them: two
// frames open towards each other close no hole between them.
TEST_F(SpyKindTest, AnAnimationIsHitInTheHolesOfTheFrameItShows) {
  const std::vector<std::string> art = {"###############", "#........##...#", "#........##...#", "#........##...#",
                                        "###############"};
  std::vector<uint32_t> argb;
  for (const std::string& line : art) {
    for (char pixel : line) argb.push_back(pixel == '#' ? kRed : kClear);
  }
  // Frame 0 open on its right, frame 1 on its left, frame 2 a ring.
  picture("hoops", 15, 5, argb);
  SpyObjAnim* hoops = make<SpyObjAnim>("Animation", "hoops");
  load("[hoops]\nImage = hoops\nFrameSize = 5 5\nFrameCount = 3\nFPS = 2\n");
  for (bool ring : {false, false, true}) {
    EXPECT_EQ(hoops->HitTest(2, 2), ring) << "frame " << hoops->GetAnim().getFrame();
    EXPECT_EQ(hoops->IsInHole(2, 2), ring) << "frame " << hoops->GetAnim().getFrame();
    EXPECT_TRUE(hoops->HitTest(0, 0));
    EXPECT_FALSE(hoops->IsInHole(0, 0));
    hoops->Update(0.5f);
  }
}

// An animation is read by the outline of the frame it shows: an L's outline in its first frame, a
// 7's in its second, none round a ring's hole in its third; never a point past the frame's edge
// (where the strip's next frame lies), its own pixels, or anything while it vanishes.
TEST_F(SpyKindTest, AnAnimationIsReadByTheOutlineOfTheFrameItShows) {
  const std::vector<std::string> art = {"#....#####", "#........#", "#........#", "#........#", "#####....#"};
  const std::vector<std::string> ring = {"#####", "#...#", "#...#", "#...#", "#####"};
  std::vector<uint32_t> argb;
  for (size_t row = 0; row < art.size(); ++row) {
    for (char pixel : art[row] + ring[row]) argb.push_back(pixel == '#' ? kRed : kClear);
  }
  picture("shapes", 15, 5, argb);
  SpyObjAnim* shapes = make<SpyObjAnim>("Animation", "shapes");
  load("[shapes]\nImage = shapes\nFrameSize = 5 5\nFrameCount = 3\nFPS = 2\n");
  using Points = std::vector<std::pair<int, int>>;
  const struct {
    const char* frame;
    Points inOutline, outside;
  } frames[] = {
      {"the L", {{1, 3}, {2, 3}, {1, 1}}, {{3, 1}, {4, 0}, {0, 0}, {8, 1}, {5, 2}}},
      {"the 7", {{3, 1}, {3, 3}, {2, 1}}, {{1, 3}, {0, 4}, {4, 4}, {6, 3}, {-1, 0}}},
      {"the ring", {}, {{2, 2}, {1, 1}, {0, 0}, {7, 2}}},
  };
  for (const auto& frame : frames) {
    for (const auto& point : frame.inOutline) {
      EXPECT_TRUE(shapes->IsInOutline(point.first, point.second)) << frame.frame << " at " << point.first << "," << point.second;
      EXPECT_FALSE(shapes->HitTest(point.first, point.second)) << frame.frame << " at " << point.first << "," << point.second;
    }
    for (const auto& point : frame.outside) {
      EXPECT_FALSE(shapes->IsInOutline(point.first, point.second)) << frame.frame << " at " << point.first << "," << point.second;
    }
    shapes->Update(0.5f);
  }
  ASSERT_EQ(shapes->GetAnim().getFrame(), 0);
  ASSERT_TRUE(shapes->IsInOutline(1, 3));
  ASSERT_TRUE(shapes->Click(true, nullptr));
  EXPECT_FALSE(shapes->IsInOutline(1, 3)) << "while it vanishes";
}

TEST_F(SpyKindTest, AnAnimationWithoutFramesHoldsNothingUp) {
  SpyObjAnim* ghost = make<SpyObjAnim>("Animation", "ghost");
  load("[ghost]\nImage = nowhere\nFrameSize = 2 2\nFrameCount = 2\nFPS = 0\nPlayMode = 2\n");
  EXPECT_TRUE(log->contains("assertion failed: fps > 0"));
  ghost->Click(false, nullptr);
  ghost->Update(1.0f);
  EXPECT_FALSE(ghost->IsVanishing());
  EXPECT_FALSE(ghost->HitTest(0, 0));
  EXPECT_EQ(lit(drawFrame([&] { ghost->Draw(0xFFFFFFFF); }), kWhite).left, -1);
}

TEST_F(SpyKindTest, AButterflyRestsThenFliesToTheOtherEndAtARandomSpeed) {
  cells("wings", 2, 2, {kRed, kGreen, kBlue, kWhite});
  SpyObjButterfly* butterfly = make<SpyObjButterfly>("Butterfly", "butterfly");
  load("[butterfly]\nImage = wings\nFrameSize = 2 2\nFrameCount = 4\nFPS = 4\nFPM = 8\nRestTime = 1 1\n");
  EXPECT_TRUE(butterfly->IsResting());
  EXPECT_FLOAT_EQ(butterfly->GetRestLength(), 1.0f);
  butterfly->Update(0.5f);
  EXPECT_TRUE(butterfly->IsResting());
  for (int end : {3, 0, 3}) {
    int steps = 0;
    do {
      butterfly->Update(0.05f);
    } while (butterfly->IsResting() && ++steps < 100);
    const float interval = butterfly->GetAnim().m_frameTime;
    EXPECT_GE(interval, 0.125f);
    EXPECT_LE(interval, 0.25f);
    steps = 0;
    while (!butterfly->IsResting() && ++steps < 100) butterfly->Update(0.05f);
    EXPECT_EQ(butterfly->GetAnim().getFrame(), end);
  }
}

// Pose A green, pose B blue, the move between them red; four frames a second, held for 1 s.
class SpyBird : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    cells("birdA", 2, 2, {kGreen, kGreen, kGreen, kGreen});
    cells("birdB", 2, 2, {kBlue, kBlue, kBlue, kBlue});
    cells("birdC", 2, 2, {kRed, kRed, kRed});
    bird = make<SpyObjBird>("Bird", "bird");
    load("[bird]\nAnimA = birdA 2 2 4 4\nAnimB = birdB 2 2 4 4\nAnimC = birdC 2 2 3 4\nHoldTime = 1 1\n");
  }
  SpyObjBird* bird = nullptr;
};

TEST_F(SpyBird, HoldsAPoseThenMovesAtTheHeldPosesMiddleFrame) {
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kHoldA);
  EXPECT_EQ(shown(*bird, 140, 0), kGreen);
  for (int i = 0; i < 4; ++i) bird->Update(0.25f);
  // The hold is over, but A is at frame 0: the move waits for frame 2.
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kHoldA);
  bird->Update(0.25f);
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kHoldA);
  bird->Update(0.25f);
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kToB);
  EXPECT_EQ(bird->Current().getFrame(), 0);
  EXPECT_EQ(shown(*bird, 140, 0), kRed);
  EXPECT_TRUE(bird->HitTest(1, 1));
  for (int i = 0; i < 3; ++i) bird->Update(0.25f);
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kHoldB);
  EXPECT_EQ(bird->Current().getFrame(), 2);
  EXPECT_FLOAT_EQ(bird->GetHoldTimer(), 1.0f);
  EXPECT_EQ(shown(*bird, 140, 0), kBlue);
  // Held B is at its middle already when the hold ends: back to A, the move played backwards.
  for (int i = 0; i < 4; ++i) bird->Update(0.25f);
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kToA);
  EXPECT_EQ(bird->Current().getFrame(), 2);
}

TEST_F(SpyBird, AFoundBirdStandsStillAndIsNotDrawn) {
  bird->SetState(SpyObject::kFound, false);
  for (int i = 0; i < 10; ++i) bird->Update(0.25f);
  EXPECT_EQ(bird->GetPhase(), SpyObjBird::kHoldA);
  EXPECT_EQ(bird->Current().getFrame(), 0);
  EXPECT_EQ(shown(*bird, 140, 0), 0xFF000000);
}

TEST_F(SpyKindTest, DancersDanceAfterEachPauseAtOnceWhenHighlightedAndStopTheirMusicWhenFound) {
  // The front layer is opaque at its left column only; the back layer shows through.
  picture("couple", 4, 2, {kRed, kClear, kRed, kClear, kRed, kClear, kRed, kClear});
  cells("couple_back", 2, 2, {kBlue, kBlue});
  aSound* waltz = sound("waltz");
  SpyObjCoupleDancing* couple = make<SpyObjCoupleDancing>("CoupleDancing", "couple");
  SpyObject* shadow = make("Image", "#s_couple");
  load("[couple]\nDanceFrame = 2 2 2 0.25\nPauseInterval = 5 5\nMusic = waltz\n[#s_couple]\n");
  EXPECT_FALSE(couple->IsDancing());
  EXPECT_EQ(shown(*couple, 140, 0), kRed);
  EXPECT_EQ(shown(*couple, 141, 0), kBlue);
  EXPECT_TRUE(couple->HitTest(0, 0));
  EXPECT_FALSE(couple->HitTest(1, 0));

  couple->Update(4.0f);
  EXPECT_FALSE(couple->IsDancing());
  couple->Update(1.0f);
  EXPECT_TRUE(couple->IsDancing());
  EXPECT_TRUE(waltz->isPlaying());
  couple->Update(0.5f);
  EXPECT_FALSE(couple->IsDancing());
  waltz->stop();

  couple->SetHighlight(true);
  couple->Update(0.01f);
  EXPECT_TRUE(couple->IsDancing());
  EXPECT_TRUE(waltz->isPlaying());

  EXPECT_FALSE(couple->Click(false, nullptr));
  ASSERT_TRUE(couple->Click(true, nullptr));
  EXPECT_FALSE(waltz->isPlaying());
  EXPECT_EQ(shadow->GetState(), SpyObject::kFound);
  EXPECT_TRUE(couple->IsVanishing());
  couple->FinishVanish();
  EXPECT_EQ(couple->GetState(), SpyObject::kFound);
  // Found dancers dance no more.
  couple->Update(10.0f);
  EXPECT_FALSE(waltz->isPlaying());
}

// A jar of four cells: cell 0 and 1 opaque at (0, 0) only, the base cell 2 at (1, 0), cell 3 at
// (0, 1); red, green, blue, white.
class SpyContainer : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    picture("jar", 8, 2,
            {kRed, kClear, kGreen, kClear, kClear, kBlue, kClear, kClear,  //
             kClear, kClear, kClear, kClear, kClear, kClear, kWhite, kClear});
    jar = make<SpyObjContainer>("Container", "jar");
    lid = make("Image", "lid");
    spoon = make("Image", "spoon");
    far = make("Image", "far");
    load("[jar]\nImage = jar\nCellsNumber = 4\nBaseCellNumber = 2\n[lid]\nPosInContainer = 1\n[spoon]\nPosInContainer = -3\n"
         "[far]\nPosInContainer = 40\n");
  }
  SpyObjContainer* jar = nullptr;
  SpyObject* lid = nullptr;
  SpyObject* spoon = nullptr;
  SpyObject* far = nullptr;
};

TEST_F(SpyContainer, StartsWithItsBaseCellAndShowsEveryPartPlaced) {
  EXPECT_FLOAT_EQ(jar->GetWidth(), 2.0f);
  EXPECT_EQ(jar->GetMask(), 4u);
  EXPECT_TRUE(jar->IsEmpty());
  EXPECT_TRUE(jar->HitTest(1, 0));
  EXPECT_FALSE(jar->HitTest(0, 1));
  EXPECT_EQ(shown(*jar, 141, 0), kBlue);
  EXPECT_EQ(shown(*jar, 140, 1), 0xFF000000);

  ASSERT_TRUE(jar->Click(true, lid));
  EXPECT_EQ(jar->GetMask(), 12u);
  EXPECT_FALSE(jar->IsEmpty());
  // A container stays in the picture when something is put in.
  EXPECT_EQ(jar->GetState(), SpyObject::kInPicture);
  EXPECT_TRUE(jar->HitTest(0, 1));
  EXPECT_EQ(shown(*jar, 140, 1), kWhite);
  EXPECT_EQ(shown(*jar, 141, 0), kBlue);

  jar->ResetState();
  EXPECT_TRUE(jar->IsEmpty());
}

TEST_F(SpyContainer, PartsOutsideItsCellsAreRefused) {
  for (SpyObject* part : {spoon, far}) {
    log->clear();
    EXPECT_TRUE(jar->Click(true, part));
    EXPECT_EQ(jar->GetMask(), 4u);
    EXPECT_TRUE(log->contains("SpyObjContainer: 'jar' has no cell")) << part->GetName();
  }
  SpyObjContainer* bad = make<SpyObjContainer>("Container", "bad");
  load("[bad]\nImage = jar\nCellsNumber = 0\nBaseCellNumber = 5\n");
  EXPECT_TRUE(log->contains("'bad' has 0 cells"));
  EXPECT_TRUE(log->contains("base cell 5 of 'bad'"));
  EXPECT_FLOAT_EQ(bad->GetWidth(), 8.0f);
  EXPECT_EQ(bad->GetMask(), 1u);
}

// A pile of three 2x2 cells (red base, green, blue), placed at three offsets.
class SpyHeap : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    cells("pile", 2, 2, {kRed, kGreen, kBlue});
    pile = make<SpyObjHeapContainer>("HeapContainer", "pile");
    copy = make<SpyObjHeapContainer>("HeapContainer", "copy");
    for (int cell : {1, 2, 3, 4}) {
      parts.push_back(make("Image", "part" + std::to_string(cell)));
    }
    const std::string keys = "Image = pile\nCellsNumber = 3\nBaseVisible = 1\nOffsets = 0 0, 4 0, 8 1\n";
    load("[pile]\n" + keys + "[copy]\n" + keys + "[part1]\nPosInContainer = 2\n[part2]\nPosInContainer = 1\n[part3]\nPosInContainer = 3\n[part4]\nPosInContainer = 0\n");
  }
  SpyObjHeapContainer* pile = nullptr;
  SpyObjHeapContainer* copy = nullptr;
  std::vector<SpyObject*> parts;
};

TEST_F(SpyHeap, PlacedCellsGoToTheNextOffsetAndKeepTheirOrderThroughARecord) {
  EXPECT_TRUE(pile->IsEmpty());
  EXPECT_TRUE(pile->Click(true, parts[0]));
  EXPECT_TRUE(pile->Click(true, parts[1]));
  // Cell 3 is not in the strip.
  EXPECT_TRUE(pile->Click(true, parts[2]));
  EXPECT_TRUE(log->contains("SpyObjHeapContainer: 'pile' has no cell 3 for 'part3'"));
  EXPECT_TRUE(pile->Click(true, parts[3]));
  EXPECT_EQ(pile->GetPlaced(), (std::vector<int32_t>{2, 1, 0}));
  // No offset is left for a fourth.
  pile->Click(true, parts[1]);
  EXPECT_EQ(pile->GetPlaced().size(), 3u);

  const auto pixels = drawFrame([&] { pile->Draw(0xFFFFFFFF); });
  EXPECT_EQ(at(pixels, 140, 0), kBlue);
  EXPECT_EQ(at(pixels, 144, 0), kGreen);
  EXPECT_EQ(at(pixels, 148, 1), kRed);
  EXPECT_TRUE(pile->HitTest(1, 1));
  EXPECT_TRUE(pile->HitTest(5, 1));
  EXPECT_FALSE(pile->HitTest(3, 0));

  const std::vector<uint8_t> bytes = record(*pile);
  ASSERT_EQ(bytes.size(), 4u + 12u + 21u);
  // Last placed first.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 16),
            (std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));
  ASSERT_TRUE(restore(*copy, bytes));
  EXPECT_EQ(copy->GetPlaced(), (std::vector<int32_t>{2, 1, 0}));

  pile->ResetState();
  EXPECT_TRUE(pile->IsEmpty());
}

// A place a part is carried to is all of it a player reads as the place as it shows now: the cells
// drawn, their soft shadow too but not the faintest edge; a heap's ground (drawn or not) and the
// cells placed on it. With nothing drawn, its rectangle.
TEST_F(SpyHeap, APlaceIsAllOfItAsItShowsNow) {
  EXPECT_EQ(box(pile->GetPlaceRect()), (std::vector<int>{140, 0, 2, 2}));
  EXPECT_TRUE(pile->Click(true, parts[0]));
  EXPECT_TRUE(pile->Click(true, parts[1]));
  EXPECT_EQ(box(pile->GetPlaceRect()), (std::vector<int>{140, 0, 6, 2}));

  const uint32_t shadow = 0x40000000u, faint = 0x0C000000u;
  std::vector<uint32_t> strip(12 * 5, kClear);
  auto set = [&](int x, int y, uint32_t argb) { strip[static_cast<size_t>(y * 12 + x)] = argb; };
  for (int y : {1, 2}) {
    for (int x : {2, 3}) set(x, y, kRed);
  }
  set(2, 3, shadow);
  set(3, 3, shadow);
  for (int x = 0; x < 6; ++x) set(x, 4, faint);
  set(6 + 4, 0, kWhite);
  picture("stand", 12, 5, strip);
  picture("blank", 12, 5, std::vector<uint32_t>(60, kClear));
  SpyObject* stand = make<SpyObjContainer>("Container", "stand");
  SpyObject* blank = make<SpyObjContainer>("Container", "blank");
  SpyObject* pen = make("Image", "pen");
  // Hit only where nearly opaque: its place still holds the shadow.
  SpyObject* firm = make<SpyObjContainer>("Container", "firm");
  load("[stand]\nImage = stand\nCellsNumber = 2\nX = 10\nY = 20\n[blank]\nImage = blank\nCellsNumber = 2\nX = 30\nY = 40\n"
       "[pen]\nPosInContainer = 1\n[firm]\nImage = stand\nCellsNumber = 2\nAlpha = 160\nX = 50\nY = 60\n");
  EXPECT_EQ(box(stand->GetPlaceRect()), (std::vector<int>{152, 21, 2, 3}));
  EXPECT_EQ(box(firm->GetPlaceRect()), (std::vector<int>{192, 61, 2, 3}));
  EXPECT_TRUE(stand->Click(true, pen));
  EXPECT_EQ(box(stand->GetPlaceRect()), (std::vector<int>{152, 20, 3, 4}));
  EXPECT_EQ(box(blank->GetPlaceRect()), (std::vector<int>{170, 40, 6, 5}));
}

TEST_F(SpyHeap, ARecordWithCellsItCannotHoldIsRefused) {
  std::vector<uint8_t> bytes = record(*pile);
  const std::vector<uint8_t> common(bytes.begin() + 4, bytes.end());
  auto heap = [&](std::vector<int32_t> cells) {
    std::vector<uint8_t> out;
    SaveWriter writer(out);
    writer.PutI32(static_cast<int32_t>(cells.size()));
    for (int32_t cell : cells) writer.PutI32(cell);
    writer.PutBytes(common.data(), common.size());
    return out;
  };
  EXPECT_TRUE(restore(*copy, heap({1, 0})));
  for (const auto& cells : {std::vector<int32_t>{3}, std::vector<int32_t>{-1}, std::vector<int32_t>{1, 1, 1, 1}}) {
    EXPECT_FALSE(restore(*copy, heap(cells)));
    EXPECT_EQ(copy->GetPlaced(), (std::vector<int32_t>{0, 1}));
  }
  // A count larger than the record.
  std::vector<uint8_t> huge = heap({});
  huge[3] = 0x7F;
  EXPECT_FALSE(restore(*copy, huge));
}

TEST_F(SpyKindTest, ARevealedBodyLeavesAndShowsItsParts) {
  picture("square", 2, 2, std::vector<uint32_t>(4, kWhite));
  SpyObjAmbrineBody* body = make<SpyObjAmbrineBody>("RevealBody", "body");
  SpyObject* bodyShadow = make("Image", "#s_body");
  SpyObject* watch = make("Image", "watch");
  SpyObject* watchShadow = make("Image", "#s_watch");
  SpyObject* letter = make("Image", "letter");
  load("[body]\nImage = square\nMembers = watch, LETTER ghost\n[watch]\nImage = square\n[letter]\nImage = square\n");
  EXPECT_EQ(body->GetParts(), (std::vector<SpyObject*>{watch, letter}));
  EXPECT_EQ(room.missing, (std::vector<std::string>{"ghost"}));
  EXPECT_EQ(body->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(watch->GetState(), SpyObject::kFound);
  EXPECT_EQ(watchShadow->GetState(), SpyObject::kFound);
  EXPECT_EQ(letter->GetState(), SpyObject::kFound);

  EXPECT_TRUE(body->Hides(watch));
  EXPECT_TRUE(body->Hides(letter));
  EXPECT_FALSE(body->Hides(body));
  EXPECT_FALSE(body->Click(false, nullptr));
  ASSERT_TRUE(body->Click(true, nullptr));
  EXPECT_EQ(body->GetState(), SpyObject::kFound);
  EXPECT_EQ(bodyShadow->GetState(), SpyObject::kFound);
  EXPECT_EQ(watch->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(watchShadow->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(letter->GetState(), SpyObject::kInPicture);

  EXPECT_FALSE(body->Hides(watch)) << "taken away, it hides nothing";

  // The parts are looked up once: a second reading of the keys adds none.
  load("[body]\nImage = square\nMembers = watch\n");
  EXPECT_EQ(body->GetParts().size(), 2u);
  EXPECT_EQ(body->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(watch->GetState(), SpyObject::kFound);
}

// A sky of 10x2 whose first column is red and the rest white, scrolling in a window 25 wide at
// (150, 5).
class SpyClouds : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    std::vector<uint32_t> sky(20, kWhite);
    sky[0] = sky[10] = kRed;
    picture("sky", 10, 2, sky);
  }
  SpyObjMovingClouds* clouds(const std::string& keys) {
    SpyObjMovingClouds* object = make<SpyObjMovingClouds>("MovingClouds", "clouds" + std::to_string(room.objects.size()));
    load("[" + object->GetName() + "]\nImage = sky\nX = 10\nY = 5\n" + keys);
    return object;
  }
};

TEST_F(SpyClouds, WrapAtMinusTheirWidth) {
  SpyObjMovingClouds* left = clouds("ViewWidth = 25\nSpeed = -4\n");
  left->Update(2.0f);
  EXPECT_FLOAT_EQ(left->GetOffset(), -8.0f);
  left->Update(0.25f);
  EXPECT_FLOAT_EQ(left->GetOffset(), -9.0f);
  left->Update(0.25f);
  EXPECT_FLOAT_EQ(left->GetOffset(), 0.0f);

  SpyObjMovingClouds* right = clouds("ViewWidth = 25\nSpeed = 4\n");
  right->Update(0.0f);
  EXPECT_FLOAT_EQ(right->GetOffset(), 0.0f);
  right->Update(0.25f);
  EXPECT_FLOAT_EQ(right->GetOffset(), -9.0f);
  EXPECT_FALSE(right->HitTest(5, 1));
}

TEST_F(SpyClouds, DrawTilesOnlyInsideTheirWindowAndGiveTheClipBack) {
  SpyObjMovingClouds* sky = clouds("ViewWidth = 25\nSpeed = -4\n");
  sky->Update(0.25f);
  const aRect before = server->getViewport();
  std::vector<uint32_t> pixels = drawFrame([&] {
    sky->Draw(0xFFFFFFFF);
    const aRect after = server->getViewport();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.width, before.width);
  });
  EXPECT_EQ(lit(pixels, kWhite), (guitest::Lit{150, 5, 174, 6}));
  // Tiles start one pixel left of the window: their red columns fall at 159 and 169.
  EXPECT_EQ(lit(pixels, kRed), (guitest::Lit{159, 5, 169, 6}));
  EXPECT_EQ(at(pixels, 160, 5), kWhite);
}

TEST_F(SpyClouds, NoWidthDrawsNothing) {
  SpyObjMovingClouds* narrow = clouds("Rect = 0 0 0 2\nViewWidth = 25\nSpeed = 4\n");
  SpyObjMovingClouds* closed = clouds("Speed = 4\n");
  narrow->Update(1.0f);
  for (SpyObjMovingClouds* object : {narrow, closed}) {
    EXPECT_EQ(lit(drawFrame([&] { object->Draw(0xFFFFFFFF); }), kWhite).left, -1) << object->GetName();
  }
}

// A steady red smoke template in the particles manager of the context.
class SpyParticles : public SpyKindTest {
 protected:
  void SetUp() override {
    SpyKindTest::SetUp();
    GameplayTest::picture("puff", 4, 4, std::vector<uint32_t>(16, kRed), "");
    qp2dtest::writeFile(folder + "smoke.psi",
                        "emitter_life -1\nemit_per_sec 10\nvelocity 0 0\nparticle_life 5 5\nsize 1 1 0\n"
                        "color FFFFFFFF FFFFFFFF 0 0\n");
    qp2dtest::writeFile(folder + "Config.ini", "[smoke]\nfile = smoke.psi\nimage = puff\n");
    particles.LoadTemplates(folder, folder + "Config.ini", imageManager.get());
    context.particlesManager = &particles;
  }
  // Objects hand their effects back before the manager and its buffers go.
  void TearDown() override {
    room.objects.clear();
    particles.Clear();
    aParticleSystem::sharedBuffers().reset();
    SpyKindTest::TearDown();
  }
  ParticlesManager particles;
};

TEST_F(SpyParticles, AnEffectPlaysAtTheObjectWhileItIsInThePictureAndIsHandedBackOnRelease) {
  SpyObjParticles* steam = make<SpyObjParticles>("Particles", "steam");
  load("[steam]\nSystem = smoke\nX = 10\nY = 20\n");
  ASSERT_NE(steam->GetSystem(), nullptr);
  ASSERT_EQ(particles.GetInstances().size(), 1u);
  EXPECT_EQ(particles.GetInstances().front().layer, ParticlesManager::kOwnerDrawn);
  EXPECT_FALSE(particles.GetInstances().front().autoDelete);
  EXPECT_FLOAT_EQ(steam->GetWidth(), 0.0f);
  EXPECT_FALSE(steam->HitTest(0, 0));
  particles.Update(0.5f);
  const guitest::Lit smoke = lit(drawFrame([&] { steam->Draw(0xFFFFFFFF); }), kRed);
  EXPECT_LE(smoke.left, 150);
  EXPECT_GE(smoke.right, 150);
  EXPECT_LE(smoke.top, 20);
  EXPECT_GE(smoke.bottom, 20);
  // Only the object draws it, and only while it is in the picture.
  EXPECT_EQ(lit(drawFrame([&] { particles.DrawByIds({0, 1}); }), kRed).left, -1);
  steam->SetState(SpyObject::kFound, false);
  EXPECT_EQ(lit(drawFrame([&] { steam->Draw(0xFFFFFFFF); }), kRed).left, -1);

  // Reading the keys again for the next level keeps one effect.
  load("[steam]\nSystem = smoke\n");
  EXPECT_EQ(particles.GetInstances().size(), 1u);
  steam->ReleaseResources();
  EXPECT_EQ(steam->GetSystem(), nullptr);
  EXPECT_TRUE(particles.GetInstances().empty());
  steam->ReleaseResources();

  make("Particles", "fog");
  load("[fog]\nSystem = fog\n");
  EXPECT_TRUE(log->contains("partile system <fog> not found!"));
  load("[steam]\nSystem = smoke\n");
  ASSERT_EQ(particles.GetInstances().size(), 1u);
  // An object that goes without releasing hands its effect back too.
  room.objects.clear();
  EXPECT_TRUE(particles.GetInstances().empty());
}

TEST_F(SpyKindTest, AHolderKeepsItsNumberAndIsNeitherDrawnNorHit) {
  SpyObjZaloupe* holder = make<SpyObjZaloupe>("Zaloupe", "holder");
  load("[holder]\nZaloupeData = 2.5\n");
  EXPECT_FLOAT_EQ(holder->GetValue(), 2.5f);
  EXPECT_FLOAT_EQ(holder->GetWidth(), 0.0f);
  EXPECT_FALSE(holder->HitTest(0, 0));
}

// Every kind saves its record and reads it back into a twin: the same bytes come out again.
TEST_F(SpyKindTest, EveryKindReadsBackTheRecordItWrites) {
  cells("strip", 2, 2, {kRed, kGreen, kBlue, kWhite});
  const std::string strip = "Image = strip\nFrameSize = 2 2\nFrameCount = 4\nFPS = 4\n";
  struct Case {
    const char* kind;
    std::string keys;
    size_t size;
  };
  const std::vector<Case> cases = {
      {"Image", "Image = strip\n", 21},
      {"Animation", strip, 27},
      {"Butterfly", strip + "RestTime = 0 0\n", 27},
      {"Bird", "AnimA = strip 2 2 4 4\nAnimB = strip 2 2 4 4\nAnimC = strip 2 2 4 4\n", 21},
      {"CoupleDancing", "DanceFrame = 2 2 2 0.25\n", 21},
      {"Container", "Image = strip\nCellsNumber = 4\n", 25},
      {"HeapContainer", "Image = strip\nCellsNumber = 4\nOffsets = 1 1\n", 29},
      {"RevealBody", "Image = strip\n", 21},
      {"MovingClouds", "Image = strip\nViewWidth = 4\nSpeed = 3\n", 21},
      {"Particles", "System = smoke\n", 21},
      {"Zaloupe", "ZaloupeData = 7\n", 21},
  };
  SpyObject* part = make("Image", "part");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SpyObject* saved = make(c.kind, std::string("a") + c.kind);
    SpyObject* twin = make(c.kind, std::string("b") + c.kind);
    load("[" + saved->GetName() + "]\nX = 3\n" + c.keys + "[" + twin->GetName() + "]\n" + c.keys + "[part]\nPosInContainer = 1\n");
    saved->Click(true, part);
    saved->Update(0.3f);
    saved->Click(true, nullptr);
    saved->Update(0.3f);
    const std::vector<uint8_t> bytes = record(*saved);
    EXPECT_EQ(bytes.size(), c.size);
    ASSERT_TRUE(restore(*twin, bytes));
    EXPECT_EQ(record(*twin), bytes);
    EXPECT_FALSE(restore(*twin, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)));
    EXPECT_EQ(record(*twin), bytes);
  }
}

}  // namespace
}  // namespace gametest

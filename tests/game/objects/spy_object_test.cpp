// The object base, the picture kind and the factory: kinds by key, keys read from objects.ini,
// silhouettes, the pixel hit test, the vanish, the hint highlight and the common record.
#include "engine/gfx/a_graphserver.h"
#include "game/core/names.h"
#include "game/objects/spy_obj_image.h"
#include "tests/game/objects/object_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace gametest {
namespace {

// Adds nothing to ObjectTest: these tests lean on its helpers (make, load, picture, sound, record,
// restore, drawFrame) and on its room and log.
class SpyObjectTest : public ObjectTest {};

// Every kind comes back from the factory by its key in any case, and answers to its own key and
// its bases' keys only, compared exactly.
TEST_F(SpyObjectTest, TheFactoryMakesEveryKindByItsKeyInAnyCase) {
  // Pairs a factory key with every key IsKindOf must accept for an object made from it; every
  // other key in allKeys must be refused.
  struct Kind {
    const char* key;
    std::vector<const char*> isKindOf;
  };
  const std::vector<Kind> kinds = {
      {names::kSpyObjImageClass, {names::kSpyObjImageClass}},
      {names::kSpyObjAnimClass, {names::kSpyObjAnimClass, names::kSpyObjImageClass}},
      {names::kSpyObjButterflyClass, {names::kSpyObjButterflyClass, names::kSpyObjAnimClass, names::kSpyObjImageClass}},
      {names::kSpyObjBirdClass, {names::kSpyObjBirdClass}},
      {names::kSpyObjCoupleDancingClass, {names::kSpyObjCoupleDancingClass}},
      {names::kSpyObjContainerClass, {names::kSpyObjContainerClass, names::kSpyObjImageClass}},
      {names::kSpyObjHeapContainerClass, {names::kSpyObjHeapContainerClass, names::kSpyObjImageClass}},
      {names::kSpyObjAmbrineBodyClass, {names::kSpyObjAmbrineBodyClass, names::kSpyObjImageClass}},
      {names::kSpyObjMovingCloudsClass, {names::kSpyObjMovingCloudsClass, names::kSpyObjImageClass}},
      {names::kSpyObjZaloupeClass, {names::kSpyObjZaloupeClass}},
  };
  // allKeys also holds kSpyObjParticlesClass, which no entry in kinds makes, so it is only ever
  // asked about and must be refused by every kind.
  const std::vector<const char*> allKeys = {
      names::kSpyObjImageClass,         names::kSpyObjAnimClass,           names::kSpyObjButterflyClass,
      names::kSpyObjBirdClass,          names::kSpyObjCoupleDancingClass,  names::kSpyObjContainerClass,
      names::kSpyObjHeapContainerClass, names::kSpyObjAmbrineBodyClass,    names::kSpyObjMovingCloudsClass,
      names::kSpyObjParticlesClass,     names::kSpyObjZaloupeClass};
  for (const Kind& kind : kinds) {
    // Building both an upper-case and a lower-case copy of each key shows the factory lookup
    // ignores case, while the later IsKindOf check shows the kind test does not.
    std::string upper = kind.key, lower = kind.key;
    for (char& c : upper) c = static_cast<char>(toupper(c));
    for (char& c : lower) c = static_cast<char>(tolower(c));
    for (const std::string& key : {upper, lower}) {
      SpyObject* object = make(key, "thing");
      ASSERT_NE(object, nullptr) << key;
      // The expected save name is the same for every kind, so it comes from the object's name
      // alone, never from the key it was made by.
      EXPECT_EQ(object->GetSaveName(), "o:cabin:thing");
      for (const char* other : allKeys) {
        // std::find compares the pointers themselves; this works only because kinds and allKeys
        // hold the very same names:: constants.
        const bool expected = std::find(kind.isKindOf.begin(), kind.isKindOf.end(), other) != kind.isKindOf.end();
        EXPECT_EQ(object->IsKindOf(other), expected) << kind.key << " asked " << other;
      }
      // Kinds are told apart exactly.
      EXPECT_FALSE(object->IsKindOf(lower == kind.key ? upper : lower));
    }
  }
}

// RegisterClass refuses "IMAGE" because "Image" is already taken under a case-blind match, and the
// earlier factory function is the one that keeps making objects.
TEST_F(SpyObjectTest, TheFactoryKeepsTheFirstRegistrationAndLogsAnUnknownClass) {
  // Other reuses SpyObjImage's constructors, so a dynamic_cast can tell which factory function
  // produced an object.
  struct Other : SpyObjImage {
    using SpyObjImage::SpyObjImage;
  };
  SpyObjectFactory& factory = SpyObjectFactory::GetInstance();
  EXPECT_FALSE(factory.RegisterClass("IMAGE", &SpyObjectFactory::Create<Other>));
  SpyObject* made = make("image", "cup");
  EXPECT_EQ(dynamic_cast<Other*>(made), nullptr);
  EXPECT_NE(dynamic_cast<SpyObjImage*>(made), nullptr);

  // An unknown key yields null and logs the key exactly as it was given.
  EXPECT_EQ(make("Teapot", "pot"), nullptr);
  EXPECT_TRUE(log->contains("SpyObjectFactory::NewObject - object class 'Teapot' not registered"));
  // Only "cup" reached the room; the failed "Teapot" adds nothing.
  EXPECT_EQ(room.objects.size(), 1u);
}

TEST_F(SpyObjectTest, KeysHaveTheirDefaultsAndSilhouettesAreLinkedByName) {
  // The sound must exist before load so that "PickupSound = clink" can resolve; the item's sound
  // is later looked up under "cabin".
  sound("clink");
  SpyObject* plain = make("Image", "key");
  SpyObject* item = make("Image", "#iWatch");
  SpyObject* set = make("Image", "spoon");
  // The silhouette's name is written in upper case on purpose, so its link to "key" can only be
  // found by a case-blind search.
  SpyObject* keySilhouette = make("Image", "#s_KEY");
  SpyObject* watchSilhouette = make("Image", "#sWatch");
  load("[key]\n"
       "[#iWatch]\nAlpha = 200\nVanish = 0\nPickupSound = clink\nPosInContainer = 3\nItemClickOnly = 0\nX = 10\nY = 25\n"
       "[spoon]\nItemClickOnly = 7\nVanish = 2\n");

  // An empty section gives the defaults: threshold 16, vanish on, no sound, place 0 and
  // item-click-only on.
  EXPECT_EQ(plain->GetAlphaThreshold(), 16);
  EXPECT_TRUE(plain->GetVanishFlag());
  EXPECT_EQ(plain->GetPickupSound(), nullptr);
  EXPECT_EQ(plain->GetPosInContainer(), 0);
  EXPECT_TRUE(plain->IsItemClickOnly());
  // X is shifted by 140 on the way in: no X key gives 140, and "#iWatch" with X = 10 gives 150. Y
  // is taken as written.
  EXPECT_FLOAT_EQ(plain->GetX(), 140.0f);
  EXPECT_FLOAT_EQ(plain->GetY(), 0.0f);
  EXPECT_EQ(plain->GetState(), SpyObject::kInPicture);
  // "key" is shown by "#s_key", found whatever its case.
  EXPECT_EQ(plain->GetLinked(), keySilhouette);
  EXPECT_FALSE(plain->IsSilhouette());

  EXPECT_EQ(item->GetAlphaThreshold(), 200);
  EXPECT_FALSE(item->GetVanishFlag());
  EXPECT_EQ(item->GetPickupSound(), soundManager->getSound("clink", "cabin"));
  EXPECT_EQ(item->GetPosInContainer(), 3);
  EXPECT_FALSE(item->IsItemClickOnly());
  EXPECT_FLOAT_EQ(item->GetX(), 150.0f);
  EXPECT_FLOAT_EQ(item->GetY(), 25.0f);
  // "#iWatch" is shown by "#sWatch".
  EXPECT_EQ(item->GetLinked(), watchSilhouette);

  // Any nonzero value reads as true: ItemClickOnly = 7 and Vanish = 2 both come out on.
  EXPECT_TRUE(set->IsItemClickOnly());
  EXPECT_TRUE(set->GetVanishFlag());
  // No silhouette: looked up quietly.
  EXPECT_EQ(set->GetLinked(), nullptr);
  // The failed silhouette lookup for "spoon" leaves no entry in room.missing.
  EXPECT_TRUE(room.missing.empty());
  // Both names begin "#s", one with the underscore and one without, and both count as silhouettes.
  EXPECT_TRUE(watchSilhouette->IsSilhouette());
  EXPECT_TRUE(keySilhouette->IsSilhouette());
}

// A row of four pixels whose alpha runs 0, 15, 16, 255, and a second row fully opaque.
class SpyHitTest : public SpyObjectTest {
 protected:
  void SetUp() override {
    SpyObjectTest::SetUp();
    picture("ramp", 4, 2, {0x00FFFFFF, 0x0FFFFFFF, 0x10FFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
  }
  // Samples x from -1 to 4, one step past each edge, so the first and last entries always test
  // out-of-bounds points.
  std::vector<bool> row(SpyObject& object, int y) {
    std::vector<bool> hits;
    for (int x = -1; x <= 4; ++x) hits.push_back(object.HitTest(x, y));
    return hits;
  }
};

TEST_F(SpyHitTest, APixelCountsWhenItsAlphaReachesTheThreshold) {
  SpyObject* plain = make("Image", "plain");
  SpyObject* strict = make("Image", "strict");
  SpyObject* part = make("Image", "part");
  SpyObject* silhouette = make("Image", "#s_plain");
  load("[plain]\nImage = ramp\n[strict]\nImage = ramp\nAlpha = 255\n[part]\nImage = ramp\nRect = 2 0 2 1\n"
       "[#s_plain]\nImage = ramp\n");
  // With the default threshold of 16, the pixel of alpha 15 at x = 1 misses and the one of alpha
  // 16 at x = 2 hits.
  EXPECT_EQ(row(*plain, 0), (std::vector<bool>{false, false, false, true, true, false}));
  EXPECT_EQ(row(*plain, 1), (std::vector<bool>{false, true, true, true, true, false}));
  // y = 2 lies past the picture's two rows.
  EXPECT_FALSE(plain->HitTest(0, 2));
  // Alpha = 255 leaves only the fully opaque pixel at x = 3.
  EXPECT_EQ(row(*strict, 0), (std::vector<bool>{false, false, false, false, true, false}));
  // Inside its rectangle only: the rectangle's (0, 0) is the picture's (2, 0).
  EXPECT_EQ(row(*part, 0), (std::vector<bool>{false, true, true, false, false, false}));
  // Row 1 is opaque in the picture but lies outside the one-row rectangle.
  EXPECT_FALSE(part->HitTest(0, 1));
  // Rect's last two numbers become the object's size, here 2 by 1.
  EXPECT_FLOAT_EQ(part->GetWidth(), 2.0f);
  EXPECT_FLOAT_EQ(part->GetHeight(), 1.0f);
  // Silhouettes and vanishing objects are never hit.
  EXPECT_EQ(row(*silhouette, 1), std::vector<bool>(6, false));
  // Click(true, nullptr) starts the vanish, after which even the fully opaque row misses.
  ASSERT_TRUE(plain->Click(true, nullptr));
  EXPECT_EQ(row(*plain, 1), std::vector<bool>(6, false));
}

// A hole closed in on every side by the thing's own opaque pixels is the thing's (the middle of a
// ring, shadow or not); a gap, a cut of the thing's rectangle or pixels below its threshold leave it
// open. Pixels that meet at their corners close a ring.
TEST_F(SpyHitTest, AHoleItsOwnPixelsCloseInIsPartOfIt) {
  struct Case {
    const char* name;
    std::vector<std::string> art;  // '#' opaque, '+' faint (below half opaque), '.' clear
    const char* keys;  // every thing's threshold is 200: '+' is below it
    bool middleHit;    // at (3, 3)
  } cases[] = {
      {"ring", {".......", ".#####.", ".#...#.", ".#.+.#.", ".#...#.", ".#####.", "......."}, "", true},
      {"gap", {".......", ".#####.", ".#...#.", ".#.+...", ".#...#.", ".#####.", "......."}, "", false},
      {"corners", {"...#...", "..#.#..", ".#...#.", "#.....#", ".#...#.", "..#.#..", "...#..."}, "", true},
      {"cut", {".......", ".#####.", ".#...#.", ".#.+.#.", ".#...#.", ".#####.", "......."}, "Rect = 0 0 7 4\n",
       false},
      {"faint", {".......", ".+++++.", ".+...+.", ".+...+.", ".+...+.", ".+++++.", "......."}, "", false},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> argb;
    for (const std::string& line : c.art) {
      // Builds one ARGB value per art character, row by row, following the legend on the art
      // field.
      for (char pixel : line) argb.push_back(pixel == '#' ? 0xFF804020u : pixel == '+' ? 0x60000000u : 0u);
    }
    // Each case gets its own picture name, so no case sees another's pixels.
    picture(std::string("art_") + c.name, 7, 7, argb);
    SpyObject* thing = make("Image", c.name);
    // The case's extra keys follow Alpha, so "cut" adds its Rect to the same section.
    load(std::string("[") + c.name + "]\nImage = art_" + c.name + "\nAlpha = 200\n" + c.keys);
    // In "ring" the faint centre is below 200 yet hits because the '#' pixels enclose it. In "gap"
    // row 3 opens at x = 5 and 6, so the hole reaches the edge and misses.
    EXPECT_EQ(thing->HitTest(3, 3), c.middleHit) << c.name;
    // (2, 2) is '.' in every case, so fully clear enclosed pixels count as well: true for "ring"
    // and "corners", false for the rest.
    EXPECT_EQ(thing->HitTest(2, 2), c.middleHit && c.art[2][2] == '.') << c.name;
    // Outside the thing it stays pixel-exact.
    EXPECT_FALSE(thing->HitTest(0, 0)) << c.name;
    EXPECT_FALSE(thing->HitTest(6, 6)) << c.name;
  }
}

// A thing is read by its outline: the clear pixels its convex outline holds (between the arms of
// tongs, the legs of stockings, inside an L's corner) are its outline, never its pixels or its
// holes, and nothing outside the outline is.
TEST_F(SpyHitTest, TheOutlineHoldsTheGapsBetweenAThingsParts) {
  struct Case {
    const char* name;
    std::vector<std::string> art;  // '#' opaque, '+' below the threshold of 200, '.' clear
    // Both lists hold (x, y) points; "outside" mixes the thing's own pixels (tongs at (3, 3),
    // corner at (0, 3)), its holes (ring) and points beyond its convex outline.
    std::vector<std::pair<int, int>> inOutline, outside;
  } cases[] = {
      {"tongs",
       {"##......", ".##.....", "..##....", "...#####", "..##....", ".##.....", "##......"},
       {{0, 3}, {2, 3}, {1, 2}, {5, 2}},
       {{3, 3}, {7, 0}, {7, 6}}},
      {"legs", {"##..##", "##..##", "##..##", "##..##"}, {{2, 0}, {3, 3}}, {{0, 0}, {4, 2}}},
      {"corner", {"#....", "#....", "#....", "#####"}, {{1, 2}, {3, 2}}, {{2, 0}, {4, 1}, {0, 3}}},
      {"ring", {"#####", "#...#", "#.+.#", "#...#", "#####"}, {}, {{2, 2}, {1, 1}, {0, 0}}},
      {"faint", {"+++", "+.+", "+++"}, {}, {{1, 1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    // Width comes from the first row and height from the number of rows, so every art row must
    // have the same length.
    const int width = static_cast<int>(c.art[0].size()), height = static_cast<int>(c.art.size());
    std::vector<uint32_t> argb;
    for (const std::string& line : c.art) {
      for (char pixel : line) argb.push_back(pixel == '#' ? 0xFF804020u : pixel == '+' ? 0x60000000u : 0u);
    }
    picture(std::string("outline_") + c.name, static_cast<uint32_t>(width), static_cast<uint32_t>(height), argb);
    SpyObject* thing = make("Image", c.name);
    load(std::string("[") + c.name + "]\nImage = outline_" + c.name + "\nAlpha = 200\n");
    for (const auto& point : c.inOutline) {
      EXPECT_TRUE(thing->IsInOutline(point.first, point.second)) << c.name << " at " << point.first << "," << point.second;
      // Held by the outline, not hit as the thing's own: a thing beneath still shows there.
      EXPECT_FALSE(thing->HitTest(point.first, point.second)) << c.name;
    }
    for (const auto& point : c.outside) {
      EXPECT_FALSE(thing->IsInOutline(point.first, point.second)) << c.name << " at " << point.first << "," << point.second;
    }
    // Points just past the left and right edges are never in the outline.
    EXPECT_FALSE(thing->IsInOutline(-1, 0)) << c.name;
    EXPECT_FALSE(thing->IsInOutline(width, height - 1)) << c.name;
    // Only cases that have an outline point check the vanish, since the other cases have no point
    // to watch.
    if (!c.inOutline.empty()) {
      ASSERT_TRUE(thing->Click(true, nullptr));
      // Once vanishing, the object no longer holds its outline gaps either.
      EXPECT_FALSE(thing->IsInOutline(c.inOutline[0].first, c.inOutline[0].second)) << c.name << " while it vanishes";
    }
  }
}

TEST_F(SpyHitTest, AnObjectWithoutItsPictureIsNeitherHitNorDrawn) {
  SpyObject* lost = make("Image", "lost");
  load("[lost]\nImage = nowhere\n");
  // The log names the missing picture.
  EXPECT_TRUE(log->contains("nowhere"));
  EXPECT_FALSE(lost->HitTest(0, 0));
  const auto pixels = drawFrame([&] { lost->DrawHighlighted(); });
  // A left of -1 from lit means no white pixel was drawn at all.
  EXPECT_EQ(lit(pixels, 0xFFFFFFFF).left, -1);
}

// A 10x10 white square at (X, Y) = (20, 30), so on the screen at (160, 30).
class SpyVanish : public SpyObjectTest {
 protected:
  void SetUp() override {
    SpyObjectTest::SetUp();
    picture("square", 10, 10, std::vector<uint32_t>(100, 0xFFFFFFFF));
  }
  // Makes the object and its "#s_" silhouette and loads both in one call. The extra keys land
  // inside the object's section, ahead of the silhouette's header.
  SpyObject* square(const std::string& name, const std::string& keys = "") {
    SpyObject* object = make("Image", name);
    make("Image", "#s_" + name);
    load("[" + name + "]\nImage = square\nX = 20\nY = 30\n" + keys + "[#s_" + name + "]\nImage = square\n");
    return object;
  }
};

TEST_F(SpyVanish, AFoundObjectGrowsAndLeavesAtTheFirstUpdatePastItsTime) {
  SpyObject* cup = square("cup");
  SpyObject* shadow = cup->GetLinked();
  ASSERT_NE(shadow, nullptr);
  // A click with false neither succeeds nor starts the vanish.
  EXPECT_FALSE(cup->Click(false, nullptr));
  EXPECT_FALSE(cup->IsVanishing());

  ASSERT_TRUE(cup->Click(true, nullptr));
  EXPECT_TRUE(cup->IsVanishing());
  // The silhouette is marked found at the click; the object itself stays in the picture until its
  // vanish ends.
  EXPECT_EQ(shadow->GetState(), SpyObject::kFound);
  EXPECT_EQ(cup->GetState(), SpyObject::kInPicture);
  cup->Update(0.7f);
  // Halfway it is half as big again, about its centre (165, 35).
  EXPECT_FLOAT_EQ(cup->PulseScale(), 1.5f);
  // Scale 1.5 turns the 10-pixel square into 15 pixels about (165, 35), spanning 157.5 to 172.5,
  // which lights 157 to 171 and 27 to 41.
  EXPECT_EQ(lit(drawFrame([&] { cup->Draw(0xFFFFFFFF); }), 0xFFFFFFFF), (guitest::Lit{157, 27, 171, 41}));
  // 0.7 + 0.6999 = 1.3999 is still inside the 1.4 run. The further 0.0002 reaches 1.4001 and ends
  // it.
  cup->Update(0.6999f);
  EXPECT_TRUE(cup->IsVanishing());
  EXPECT_EQ(cup->GetState(), SpyObject::kInPicture);
  cup->Update(0.0002f);
  EXPECT_FALSE(cup->IsVanishing());
  EXPECT_EQ(cup->GetState(), SpyObject::kFound);
  EXPECT_EQ(lit(drawFrame([&] { cup->Draw(0xFFFFFFFF); }), 0xFFFFFFFF).left, -1);
}

TEST_F(SpyVanish, AnObjectThatDoesNotVanishIsDrawnAgainAfterItsGrowth) {
  SpyObject* lamp = square("lamp", "Vanish = 0\n");
  ASSERT_TRUE(lamp->Click(true, nullptr));
  EXPECT_EQ(lamp->GetLinked()->GetState(), SpyObject::kFound);
  // 1.0 + 0.4 makes the same 1.4 run; with Vanish = 0 the square returns to the picture at its
  // plain 160..169 by 30..39.
  lamp->Update(1.0f);
  lamp->Update(0.4f);
  EXPECT_FALSE(lamp->IsVanishing());
  EXPECT_EQ(lamp->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(lit(drawFrame([&] { lamp->Draw(0xFFFFFFFF); }), 0xFFFFFFFF), (guitest::Lit{160, 30, 169, 39}));
}

TEST_F(SpyVanish, APlacedObjectLeavesAtOnceAndFinishVanishEndsARunningOne) {
  SpyObject* ring = square("ring");
  SpyObject* box = make("Image", "box");
  // Passing a container makes the ring found at once, with no vanish run.
  ASSERT_TRUE(ring->Click(true, box));
  EXPECT_FALSE(ring->IsVanishing());
  EXPECT_EQ(ring->GetState(), SpyObject::kFound);
  EXPECT_EQ(ring->GetLinked()->GetState(), SpyObject::kFound);

  SpyObject* pin = square("pin");
  pin->SetHighlight(true);
  pin->Click(true, nullptr);
  // FinishVanish ends a running vanish at once and also clears the highlight.
  pin->FinishVanish();
  EXPECT_FALSE(pin->IsVanishing());
  EXPECT_FALSE(pin->IsHighlighted());
  EXPECT_EQ(pin->GetState(), SpyObject::kFound);
}

TEST_F(SpyObjectTest, AHighlightedObjectIsDrawnAgainAddedOnInPulsingWhite) {
  picture("grey", 4, 4, std::vector<uint32_t>(16, 0xFF404040));
  SpyObject* vase = make("Image", "vase");
  load("[vase]\nImage = grey\n");
  // Samples screen pixel (141, 1): x = 140 + 1 from the default X offset. Without the highlight,
  // only the grey picture is drawn.
  EXPECT_TRUE(qp2dtest::nearColor(at(drawFrame([&] { vase->DrawHighlighted(); }), 141, 1), 0xFF404040));

  vase->SetHighlight(true);
  EXPECT_FLOAT_EQ(vase->GetTimer(), 0.0f);
  // At 0.6 + 0.4 sin(t w) = 1 the second pass adds the whole picture once more.
  vase->Update(3.14159265f / 2.0f / names::kHighlightSpeed);
  // sin = 1 gives alpha 1, so the added pass doubles 0x40 to 0x80.
  EXPECT_TRUE(qp2dtest::nearColor(at(drawFrame([&] { vase->DrawHighlighted(); }), 141, 1), 0xFF808080));
  // Drawing the highlight leaves the server's blend mode back at 0.
  EXPECT_EQ(server->getBlendMode(), 0);
  // Where the pulse's alpha is 0.6 - 0.4 = 0.2 the second pass adds a fifth.
  vase->Update(3.14159265f / names::kHighlightSpeed);
  EXPECT_TRUE(qp2dtest::nearColor(at(drawFrame([&] { vase->DrawHighlighted(); }), 141, 1), 0xFF4D4D4D));

  vase->SetHighlight(false);
  EXPECT_TRUE(qp2dtest::nearColor(at(drawFrame([&] { vase->DrawHighlighted(); }), 141, 1), 0xFF404040));
}

TEST_F(SpyObjectTest, ThePickupSoundOrTheFallbackPlays) {
  aSound* clink = sound("clink");
  aSound* fallback = sound("thud");
  SpyObject* own = make("Image", "own");
  SpyObject* plain = make("Image", "plain");
  load("[own]\nPickupSound = clink\n[plain]\n");
  // An object's own sound is played in place of the fallback.
  own->PlayPickupSound(fallback);
  EXPECT_TRUE(clink->isPlaying());
  EXPECT_FALSE(fallback->isPlaying());
  plain->PlayPickupSound(fallback);
  EXPECT_TRUE(fallback->isPlaying());
  // Stopping the fallback first keeps its earlier play from passing the last check.
  fallback->stop();
  // With no sound of its own and no fallback, nothing plays.
  plain->PlayPickupSound(nullptr);
  EXPECT_FALSE(fallback->isPlaying());
}

TEST_F(SpyObjectTest, TheRecordHoldsPositionStateContainerPlaceAndARunningVanish) {
  picture("square", 10, 10, std::vector<uint32_t>(100, 0xFFFFFFFF));
  SpyObject* saved = make("Image", "saved");
  SpyObject* loaded = make("Image", "loaded");
  load("[saved]\nImage = square\nX = 20\nY = 30\nPosInContainer = 2\n[loaded]\nImage = square\n");
  saved->Click(true, nullptr);
  saved->Update(0.5f);
  const std::vector<uint8_t> bytes = record(*saved);
  // 21 bytes: float X at 0, float Y at 4, int32 state at 8, int32 container place at 12, a
  // vanishing byte at 16, then a float timer at 17.
  ASSERT_EQ(bytes.size(), 21u);
  float x, y, timer;
  int32_t state, place;
  std::memcpy(&x, &bytes[0], 4);
  std::memcpy(&y, &bytes[4], 4);
  std::memcpy(&state, &bytes[8], 4);
  std::memcpy(&place, &bytes[12], 4);
  std::memcpy(&timer, &bytes[17], 4);
  // 20 + 140 = 160, the screen X. State 0 is kInPicture, since the object stays in the picture
  // while it vanishes.
  EXPECT_EQ(x, 160.0f);
  EXPECT_EQ(y, 30.0f);
  EXPECT_EQ(state, 0);
  EXPECT_EQ(place, 2);
  EXPECT_EQ(bytes[16], 1);
  EXPECT_EQ(timer, 0.5f);

  // Restoring overrides the loaded object's own ini position, so its record matches byte for byte.
  ASSERT_TRUE(restore(*loaded, bytes));
  EXPECT_EQ(record(*loaded), bytes);
  // The vanish goes on from where it was.
  loaded->Update(0.89f);
  EXPECT_TRUE(loaded->IsVanishing());
  loaded->Update(0.02f);
  EXPECT_EQ(loaded->GetState(), SpyObject::kFound);
}

TEST_F(SpyObjectTest, ADamagedRecordIsRefusedAndChangesNothing) {
  SpyObject* saved = make("Image", "saved");
  SpyObject* kept = make("Image", "kept");
  load("[saved]\nX = 20\n[kept]\nX = 5\n");
  const std::vector<uint8_t> before = record(*kept);
  const std::vector<uint8_t> bytes = record(*saved);
  const std::vector<uint8_t> shortOne(bytes.begin(), bytes.end() - 1);
  std::vector<uint8_t> longOne = bytes;
  longOne.push_back(0);
  // Records one byte short, one byte long and empty are all refused, and kept's record stays
  // exactly as it was.
  for (const std::vector<uint8_t>& damaged : {shortOne, longOne, std::vector<uint8_t>()}) {
    EXPECT_FALSE(restore(*kept, damaged)) << damaged.size();
    EXPECT_EQ(record(*kept), before);
  }
}

}  // namespace
}  // namespace gametest

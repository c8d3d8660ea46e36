/*
 * Runs the rosary bonus round. The constructor loads sounds and pictures, lays a path from a file
 * (or a straight fallback), cuts number, fall and flash strips, and spreads the beads along the
 * path. Each Update advances every bead's animations and lets the first bead under the pointer
 * turn on a press; the round is won once no bead rests on side 1. Win then starts a staggered fall
 * down the string, and the round finishes once every fall strip has stopped. Draw paints the board
 * and the beads with their glow, then the fall overlays and hover ring in a second pass.
 */
#include "game/bonus/open_rosary.h"

#include "engine/file/a_file.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/gfx/a_trajectory.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/lookup_helpers.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Registers the class with the factory during static initialisation; the bool exists only so that
// the call runs.
const bool s_registered =
    BonusRoundFactory::GetInstance().RegisterClass(names::kRosaryClass, &BonusRoundFactory::Create<OpenRosary>);

// Without its file the string runs straight between these two points.
constexpr int32_t kFallbackFromX = 240;
constexpr int32_t kFallbackFromY = 100;
constexpr int32_t kFallbackToX = 700;
constexpr int32_t kFallbackToY = 500;

constexpr int kFrame = 100;
constexpr int32_t kAdditiveBlend = 1;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// The glow's strongest alpha, and the phase step from one bead to the next so the beads do not
// pulse together.
constexpr float kGlowAlpha = 0.4f;
constexpr float kGlowPhaseStep = 0.6f;

// count frames of width x height cut row by row from the area of the sheet (null: all of it); a
// sheet too small for them leaves the strip without frames, after a log line.
void makeStrip(aAnim& strip, const aImage* sheet, const aRect* area, int width, int height, int count, float frameTime,
               const char* name) {
  strip.clearFrames();
  strip.setFrameTime(frameTime);
  strip.m_startFlags = 0;
  // Without a sheet the strip keeps no frames; the turn logic and HasFallen both treat such strips
  // as already finished.
  if (!sheet) return;
  const int areaWidth = area ? area->width : sheet->getWidth();
  const int top = area ? area->y : 0;
  const int columns = areaWidth / width;
  // Rows round up: 780 frames in 30 columns need 26 rows. Zero columns give zero rows, which
  // avoids dividing by zero.
  const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
  const int left = area ? area->x : 0;
  // For the numbers area of 3000 x 2600 at 100 x 100, the 30 columns and 26 rows end exactly at
  // the area's edge, so any smaller sheet is rejected.
  if (columns == 0 || left + columns * width > sheet->getWidth() || top + rows * height > sheet->getHeight()) {
    writeLog("OpenRosary: picture '%s' of %d x %d cannot hold %d frames of %d x %d", name, sheet->getWidth(),
             sheet->getHeight(), count, width, height);
    return;
  }
  strip.createFromGrid(sheet, area, width, height, count);
}

// The strip stops, showing the frame.
void hold(aAnim& strip, int16_t frame) {
  strip.setFrame(static_cast<uint16_t>(frame), 0);
  strip.m_stopped = 1;
}

// Plays from the frame, forwards or backwards, and stops at the strip's end.
void playFrom(aAnim& strip, int16_t frame, int32_t direction) {
  strip.setFrame(static_cast<uint16_t>(frame), 0);
  strip.m_startFlags = direction < 0 ? aAnim::kBackward : 0;
  strip.reset();
}

}  // namespace

OpenRosary::OpenRosary(aOptionsFile& level) : BonusRound(names::kRosaryName, level) {
  // Managers are fetched only when the application context exists; otherwise sounds and pictures
  // stay null, which makeStrip and Draw check for.
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kRosaryTurnSound, &m_turnSound}, {names::kRosaryWinSound, &m_winSound}});
  }
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    getImages(images, ImageGroup(),
              {{names::kRosaryBoardImage, &m_board},
               {names::kRosaryBeadImage, &m_bead},
               {names::kRosaryNumbersImage, &m_numbersSheet},
               {names::kRosaryFallImage, &m_fallSheet},
               {names::kRosaryFlashImage, &m_flashSheet},
               {names::kRosaryGlowImage, &m_glow},
               {names::kRosaryHoverImage, &m_hoverRing}});
  }
  // The path must exist before LayOut walks it, and the sheets loaded above must be in place
  // before MakeBeads cuts strips from them.
  LoadPath();
  MakeBeads();
  LayOut();
}

OpenRosary::~OpenRosary() = default;

void OpenRosary::LoadPath() {
  m_path = std::make_unique<aTrajectory>();
  const bool exists = file_exists(names::kRosaryPathFile);
  // A missing file and an unreadable one differ only in the log; both fall back to a straight line
  // between the two fallback points.
  if (!exists || !m_path->load(names::kRosaryPathFile)) {
    writeLog("OpenRosary: %s '%s', the string runs straight", exists ? "cannot read" : "no path file",
             names::kRosaryPathFile);
    m_path->clear();
    m_path->addPoint(kFallbackFromX, kFallbackFromY);
    m_path->addPoint(kFallbackToX, kFallbackToY);
  }
  // Runs after either branch, so the fallback line is rebuilt the same way as a loaded path.
  m_path->rebuildPath();
}

void OpenRosary::MakeBeads() {
  // Row k of the sheet is number k + 1; a sheet too small for them all gives no numbers (one log
  // line), and the beads then turn at once.
  const aRect sheet{0, 0, static_cast<uint16_t>(kStripFrames * kFrame), static_cast<uint16_t>(kBeadCount * kFrame)};
  aAnim whole;
  // Cutting the whole sheet first checks that all 26 rows of 30 frames fit. Only then are the rows
  // cut one by one; otherwise every number strip gets a null sheet and stays empty.
  makeStrip(whole, m_numbersSheet, &sheet, kFrame, kFrame, kStripFrames * kBeadCount, names::kRosaryTurnFrameTime,
            names::kRosaryNumbersImage);
  m_stripsComplete = whole.getFrameCount() == kStripFrames * kBeadCount;
  for (int32_t k = 0; k < kBeadCount; ++k) {
    // Row k starts at y = 100k, so bead 3's strip is cut from y = 300.
    const aRect row{0, static_cast<int16_t>(k * kFrame), static_cast<uint16_t>(kStripFrames * kFrame), kFrame};
    makeStrip(m_numbers[k], m_stripsComplete ? m_numbersSheet : nullptr, &row, kFrame, kFrame, kStripFrames,
              names::kRosaryTurnFrameTime, names::kRosaryNumbersImage);
  }
  aAnim fall, flash;
  makeStrip(fall, m_fallSheet, nullptr, kFrame, kFrame, kStripFrames, names::kRosaryFallFrameTime, names::kRosaryFallImage);
  makeStrip(flash, m_flashSheet, nullptr, names::kRosaryFlashWidth, kFrame, kStripFrames, names::kRosaryFallFrameTime,
            names::kRosaryFlashImage);

  // Some beads, chosen at random, start on their other side.
  std::array<int32_t, kBeadCount> order;
  std::iota(order.begin(), order.end(), 0);
  // At least one bead always starts turned, so the round cannot be won before the first click.
  const int32_t turned = std::clamp(names::kRosaryTurnedBeads, 1, kBeadCount);
  // A partial Fisher-Yates shuffle: step t swaps in a random index from t to 25, so the first
  // turned entries are distinct beads picked at random.
  for (int32_t t = 0; t < turned; ++t) std::swap(order[t], order[t + crtRand() % (kBeadCount - t)]);

  for (int32_t i = 0; i < kBeadCount; ++i) {
    Bead& bead = m_beads[i];
    // The other side shows any other bead's number.
    int32_t other = crtRand() % (kBeadCount - 1);
    // Draws from 0..24 and skips i, so the other side never repeats the bead's own number: for i =
    // 3, a draw of 3 becomes 4 and a draw of 2 stays 2.
    if (other >= i) ++other;
    bead.numbers[0] = i;
    bead.numbers[1] = other;
    for (int32_t side = 0; side < 2; ++side) {
      bead.sides[side] = m_numbers[bead.numbers[side]];
      hold(bead.sides[side], kFacingFrame);
    }
    bead.falls[0] = fall;
    bead.falls[1] = flash;
    bead.side = 0;
    bead.timer = 0.0f;
  }
  for (int32_t t = 0; t < turned; ++t) m_beads[order[t]].side = 1;
  // Set after the turned beads are flipped, so only the side each bead starts on counts as
  // arrived.
  for (Bead& bead : m_beads) bead.arrived[bead.side] = true;
}

void OpenRosary::LayOut() {
  aPathCursor cursor;
  bool onPath = m_path->getPointAt(0.0f, cursor);
  int32_t placed = 0;
  for (; placed < kBeadCount && onPath; ++placed) {
    // The cursor advances before each bead is placed, so the first bead lies one step of 90 along
    // the path rather than at its start.
    onPath = m_path->advance(cursor, kBeadStep);
    if (!onPath) break;
    Bead& bead = m_beads[placed];
    // The offset turns the path point into the frame's top-left corner, which puts the bead's
    // centre on the string.
    bead.x = cursor.x - names::kRosaryBeadOffset;
    bead.y = cursor.y - names::kRosaryBeadOffset;
    bead.angle = 0.0f;
  }
  // Beads that do not fit are parked at the origin; they are still drawn and hit-tested, and are
  // counted in m_missing.
  for (int32_t i = placed; i < kBeadCount; ++i) {
    m_beads[i].x = m_beads[i].y = m_beads[i].angle = 0.0f;
  }
  m_missing = kBeadCount - placed;
  if (m_missing > 0) writeLog("OpenRosary: %d beads do not fit on the string", m_missing);
}

bool OpenRosary::Turn(Bead& bead, int32_t direction) {
  // A press during a running turn cannot restart the strips midway.
  if (bead.turning != 0 || direction == 0) return false;
  bead.turning = direction > 0 ? 1 : -1;
  bead.arrived[bead.side] = false;
  // The number shown turns away as the other one turns in.
  aAnim& incoming = bead.sides[bead.side ^ 1];
  aAnim& outgoing = bead.sides[bead.side];
  // Forwards, the incoming side plays from frame 0 up to the facing frame 14 while the outgoing
  // side plays on from 14. Backwards, the incoming side starts at 28 and runs down.
  playFrom(incoming, bead.turning > 0 ? 0 : 2 * kFacingFrame, bead.turning);
  playFrom(outgoing, kFacingFrame, bead.turning);
  return true;
}

void OpenRosary::UpdateBead(Bead& bead, float seconds) {
  bead.timer += seconds;
  if (bead.turning != 0) {
    const int32_t to = bead.side ^ 1;
    bead.sides[to].update(seconds);
    bead.sides[bead.side].update(seconds);
    const int16_t frame = bead.sides[to].getFrame();
    // Forwards, the turn ends once the incoming frame reaches 14 or more; backwards, once it drops
    // to 14 or below. Without complete strips it ends on the first update.
    const bool facing = bead.turning > 0 ? frame > kFacingFrame - 1 : frame <= kFacingFrame;
    if (facing || !m_stripsComplete) {
      bead.side = to;
      bead.arrived[to] = true;
      // Only the incoming side is held; the outgoing strip is restarted by playFrom on the next
      // turn.
      hold(bead.sides[to], kFacingFrame);
      bead.turning = 0;
    }
  }
  if (bead.falling) {
    // A negative timer is the wait set by Win, and the fall strips stay still during it.
    if (bead.timer > 0.0f) {
      bead.falls[0].update(seconds);
      bead.falls[1].update(seconds);
    }
    const float length = static_cast<float>(bead.falls[0].getFrameCount()) * bead.falls[0].m_frameTime;
    // Fading starts once the strip has had time to play plus the margin; with 30 frames of 0.05 s
    // that is 1.5 s. fade keeps dropping below zero, and Draw clamps it.
    if (bead.timer > length + names::kRosaryFadeMargin) bead.fade -= seconds * names::kRosaryFadeRate;
  }
}

// A strip with no frames counts as fallen, so a missing fall sheet still lets the round finish.
bool OpenRosary::HasFallen(const Bead& bead) { return bead.falls[0].getFrameCount() == 0 || bead.falls[0].m_stopped; }

bool OpenRosary::IsUnder(const Bead& bead, int32_t x, int32_t y) const {
  const float dx = static_cast<float>(x) - (bead.x + names::kRosaryBeadOffset);
  const float dy = static_cast<float>(y) - (bead.y + names::kRosaryBeadOffset);
  // Compares squared distance from the bead's centre with the squared radius, so no square root is
  // needed.
  return dx * dx + dy * dy <= names::kRosaryHitRadius * names::kRosaryHitRadius;
}

void OpenRosary::Update(float seconds) {
  const aInputServer* input = appInputServer();
  // Without an input server the pointer sits at (-1, -1) and is never pressed.
  int32_t x = -1, y = -1;
  if (input) input->getCursorPos(x, y);
  const bool pressed = input && input->getButtonState(0) == aInputServer::kPressed;

  bool allHome = true;
  bool hoverTaken = false;
  for (Bead& bead : m_beads) {
    UpdateBead(bead, seconds);
    // Beads keep animating after the win; only hover and clicks are limited to play.
    if (m_phase != kPlaying) continue;
    // A bead mid-turn keeps its old side until it arrives.
    if (bead.side == 1) allHome = false;
    // One bead at a time: the first whose circle holds the pointer.
    if (!hoverTaken && IsUnder(bead, x, y)) {
      hoverTaken = true;
      bead.hover = true;
      // Clicks only ever turn forwards, and the sound plays only when Turn accepts.
      if (pressed && Turn(bead, 1)) Play(m_turnSound);
    } else {
      bead.hover = false;
    }
  }
  if (m_phase == kPlaying && allHome) {
    Win();
  } else if (m_phase == kWon && std::all_of(m_beads.begin(), m_beads.end(), HasFallen)) {
    m_phase = kDone;
    Finish();
  }
}

void OpenRosary::Win() {
  if (m_app) m_app->SetMusicVolume(names::kRosaryWinMusicVolume);
  Play(m_winSound);
  m_phase = kWon;
  // The light runs down the string: each bead waits a step longer than the one before.
  for (int32_t i = 0; i < kBeadCount; ++i) {
    Bead& bead = m_beads[i];
    bead.falling = true;
    // Bead i waits i fall delays: bead 0 starts at once, and the last bead starts after 25.
    bead.timer = -static_cast<float>(i) * names::kRosaryFallDelay;
    bead.fade = 1.0f;
    for (aAnim& strip : bead.falls) playFrom(strip, 0, 1);
  }
}

void OpenRosary::Draw() {
  aGraphServer* graphics = appGraphServer();
  if (!graphics) return;
  const int32_t blend = graphics->getBlendMode();
  if (m_board) m_board->drawAt(names::kRoomPictureLeft, 0.0f, kWhite);

  for (int32_t i = 0; i < kBeadCount; ++i) {
    const Bead& bead = m_beads[i];
    if (bead.falling && bead.timer > 0.0f) {
      // The light runs over the bead and leaves it as it was, its own number up.
      if (m_bead) m_bead->drawAt(bead.x, bead.y, kWhite, nullptr, bead.angle);
      bead.sides[bead.side].drawAt(bead.x, bead.y, kWhite, nullptr, bead.angle);
      // Centres the wider flash over the 100-pixel frame; for example, a flash 140 wide is shifted
      // 20 to the left.
      const float inset = static_cast<float>(names::kRosaryFlashWidth - kFrame) / 2.0f;
      bead.falls[1].drawAt(bead.x - inset, bead.y, kWhite);
      continue;
    }
    if (m_bead) m_bead->drawAt(bead.x, bead.y, kWhite, nullptr, bead.angle);
    // During a turn, the incoming side is drawn under the current one.
    if (bead.turning != 0) bead.sides[bead.side ^ 1].drawAt(bead.x, bead.y, kWhite, nullptr, bead.angle);
    bead.sides[bead.side].drawAt(bead.x, bead.y, kWhite, nullptr, bead.angle);
    if (m_glow && bead.side == 0 && bead.turning == 0 && bead.arrived[0]) {
      // sin is mapped into 0..1 and then scaled by the 0.4 cap; each bead runs 0.6 radians ahead
      // of the one before it, so neighbours pulse out of step.
      const float pulse = 0.5f + 0.5f * std::sin(bead.timer * names::kRosaryGlowSpeed + static_cast<float>(i) * kGlowPhaseStep);
      graphics->setBlendMode(kAdditiveBlend);
      m_glow->drawAt(bead.x, bead.y, whiteWithAlpha(pulse * kGlowAlpha));
      // Restores the blend mode saved at the start of Draw.
      graphics->setBlendMode(blend);
    }
  }

  // A second pass puts the fall overlays and hover rings above every bead, so a neighbour drawn
  // later cannot cover them.
  for (const Bead& bead : m_beads) {
    if (bead.falling && bead.timer > 0.0f) {
      bead.falls[0].drawAt(bead.x, bead.y, whiteWithAlpha(std::clamp(bead.fade, 0.0f, 1.0f)));
    } else if (bead.hover && !bead.falling && m_hoverRing) {
      m_hoverRing->drawAt(bead.x, bead.y, kWhite);
    }
  }
}

std::vector<aRect> OpenRosary::GetShownAreas() const {
  std::vector<aRect> beads;
  const int radius = static_cast<int>(names::kRosaryHitRadius);
  for (const Bead& bead : m_beads) {
    // A square whose side is twice the hit radius, centred on each bead, including any bead parked
    // at the origin.
    beads.push_back(aRect{static_cast<int16_t>(bead.x + names::kRosaryBeadOffset - radius),
                          static_cast<int16_t>(bead.y + names::kRosaryBeadOffset - radius), static_cast<uint16_t>(2 * radius),
                          static_cast<uint16_t>(2 * radius)});
  }
  return beads;
}

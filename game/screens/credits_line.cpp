/*
 * Builds one phrase line as slots and moves letters between the line, the previous lines and the
 * shared pool, each time by copying a CreditsLetter. Build lays out the slots and claims letters
 * from earlier lines into m_pending. Settle flies those claimed letters into their waiting slots.
 * Start reveals the other slots one by one from the pool. Release hands the letters back to the
 * pool. Update advances every letter, then takes one step of the state the line is in; the Draw
 * methods draw the visible slots first, then the pending letters.
 */
#include "game/screens/credits_line.h"

#include "engine/util/a_log.h"
#include "game/screens/letter_pool.h"
#include "platform/crt.h"

#include <cmath>
#include <limits>

namespace {

const wchar_t kBlank = L' ';

// Speed that covers the path in half the morph time. Without a morph time the letter arrives at
// once; a short path never gets a speed of 0, which would leave it under way for ever.
int32_t morphSpeed(double pathLength, float morphTime) {
  const double most = std::numeric_limits<int32_t>::max();
  // Written as a negated comparison so that a NaN morph time also takes this branch.
  if (!(morphTime > 0.0f)) return std::numeric_limits<int32_t>::max();
  // A 100-pixel path with a morph time of 2 gives trunc(200 / 2) = 100 pixels a second, so the
  // letter arrives after 1 second, half the morph time.
  const double speed = std::trunc(2.0 * pathLength / morphTime);
  // Catches speeds too large for int32_t, and also NaN.
  if (!(speed < most)) return std::numeric_limits<int32_t>::max();
  if (speed < 1.0) return pathLength > 0.0 ? 1 : 0;
  return static_cast<int32_t>(speed);
}

}  // namespace

void CreditsLine::Build(LetterPool& pool, const std::wstring& text, std::vector<CreditsLine>& previous, int cx,
                        int y, bool jitter) {
  m_pool = &pool;
  m_slots.clear();
  m_pending.clear();
  m_cursor = 0;
  m_state = kFinished;
  m_timer = 0.0f;

  int width = 0;
  // For "AB C" the width is 26 + 26 + 13 + 26 = 91, so x starts at cx - 45.
  for (wchar_t c : text) width += c == kBlank ? kBlankAdvance : kLetterAdvance;
  int x = cx - width / 2;
  for (wchar_t c : text) {
    if (c == kBlank) {
      x += kBlankAdvance;
      continue;
    }
    Slot slot;
    slot.character = static_cast<uint16_t>(c);
    if (jitter) {
      // dx and dy are each 0 or 1, which shifts the slot by -1 or 0 on each axis.
      const int dy = crtRand() % 2;
      const int dx = crtRand() % 2;
      slot.PlaceAt(x - 1 + dx, y - 1 + dy, 0.0f);
    } else {
      slot.PlaceAt(x, y, 0.0f);
    }
    // Slots start invisible; they become visible only through Settle or the reveal.
    m_slots.push_back(slot);
    x += kLetterAdvance;
  }

  for (Slot& slot : m_slots) {
    for (CreditsLine& line : previous) {
      // The copy is overwritten by TakeLetter when the match succeeds. Previous lines are searched
      // in order, and the first one that gives up a letter ends the search.
      CreditsLetter taken(slot);
      if (!line.TakeLetter(slot.character, taken)) continue;
      m_pending.push_back(taken);
      // The slot stays invisible while its letter waits in m_pending, kept in slot order so that
      // Settle can pair them.
      slot.waiting = 1;
      break;
    }
  }
}

bool CreditsLine::TakeLetter(uint16_t character, CreditsLetter& out) {
  // A slot that is not visible holds no letter of its own.
  for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
    if (!it->visible || it->character != character) continue;
    out = *it;
    // Erasing shifts later slots down, so the function returns at once instead of going on with
    // the loop.
    m_slots.erase(it);
    return true;
  }
  return false;
}

void CreditsLine::Start(int32_t speed, float interval) {
  m_revealInterval = interval;
  m_revealSpeed = speed;
  // With the timer at 0, the first Update reveals a letter at once.
  m_timer = 0.0f;
  m_cursor = 0;
  m_state = kRevealing;
}

bool CreditsLine::Release(int32_t speed, float interval) {
  if (m_slots.empty()) return false;
  m_departInterval = interval;
  for (Slot& slot : m_slots) slot.speed = speed;
  // A line whose timer is exactly 0 sends all its letters back in one step and finishes at once.
  // Otherwise it departs one letter per interval.
  if (m_timer == 0.0f) {
    for (Slot& slot : m_slots) {
      // Invisible slots hold no letter, so they are dropped without adding anything to the pool.
      if (slot.visible && m_pool) m_pool->Add(slot, true);
    }
    m_slots.clear();
  }
  m_cursor = 0;
  m_state = m_slots.empty() ? kFinished : kDeparting;
  return true;
}

bool CreditsLine::Settle(float morphTime) {
  if (m_pending.empty()) return false;
  m_cursor = 0;
  for (const CreditsLetter& letter : m_pending) {
    while (m_cursor < m_slots.size() && !m_slots[m_cursor].waiting) ++m_cursor;
    if (m_cursor >= m_slots.size()) {
      writeLogAssert("CreditsLine::Settle", "a slot waits for every letter taken over", __FILE__, __LINE__);
      break;
    }
    Slot& slot = m_slots[m_cursor];
    if (letter.character != slot.character) {
      writeLogAssert("CreditsLine::Settle", "letter.character == slot.character", __FILE__, __LINE__);
    }
    float x = 0.0f, y = 0.0f;
    // The slot's grid place is read before the copy below replaces the slot's path with the
    // letter's path.
    slot.GetPosition(x, y);
    static_cast<CreditsLetter&>(slot) = letter;
    // The letter flies from the end of its own path to the slot's place, landing upright.
    slot.FlyTo(static_cast<int>(x), static_cast<int>(y), 0.0f);
    slot.speed = morphSpeed(slot.pathLength, morphTime);
    slot.visible = 1;
    slot.waiting = 0;
    ++m_cursor;
  }
  m_pending.clear();
  m_state = kSettling;
  return true;
}

int32_t CreditsLine::Update(float dt) {
  bool allAtRest = true;
  for (Slot& slot : m_slots) {
    // All slots advance, visible or not. kArrived counts as at rest here.
    if (slot.Update(dt) == CreditsLetter::kMoving) allAtRest = false;
  }
  // Pending letters keep moving, but their states do not affect the line.
  for (CreditsLetter& letter : m_pending) letter.Update(dt);

  switch (m_state) {
    case kSettling:
      if (allAtRest) m_state = kFinished;
      break;
    case kRevealing: {
      // With an interval of 0.1 and a dt of 0.016, a letter is revealed about every seventh
      // update.
      m_timer -= dt;
      if (m_timer > 0.0f) break;
      m_timer = m_revealInterval;
      while (m_cursor < m_slots.size() && m_slots[m_cursor].visible) ++m_cursor;
      if (m_cursor >= m_slots.size()) {
        // Once every slot has been visited, the line finishes only after its letters stop; until
        // then it checks again each interval.
        if (allAtRest) m_state = kFinished;
        break;
      }
      Slot& slot = m_slots[m_cursor];
      // The cursor advances even when Take fails, so a missing letter never stalls the reveal.
      ++m_cursor;
      CreditsLetter taken(slot);
      if (!m_pool || !m_pool->Take(slot.character, taken)) {
        // The slot stays empty and invisible; the reveal goes on with the next.
        writeLogAssert("CreditsLine::Update", "the pool holds a letter for the slot", __FILE__, __LINE__);
        break;
      }
      float x = 0.0f, y = 0.0f;
      slot.GetPosition(x, y);
      taken.speed = m_revealSpeed;
      // The letter flies from its pool place to the slot, landing upright.
      taken.FlyTo(static_cast<int>(x), static_cast<int>(y), 0.0f);
      static_cast<CreditsLetter&>(slot) = taken;
      slot.visible = 1;
      break;
    }
    case kDeparting:
      m_timer -= dt;
      if (m_timer > 0.0f) break;
      m_timer = m_departInterval;
      if (m_cursor >= m_slots.size()) {
        m_state = kFinished;
        break;
      }
      // The slot is erased without advancing the cursor, so the next slot slides into its place.
      // The line finishes one interval after the last slot leaves.
      if (m_slots[m_cursor].visible && m_pool) m_pool->Add(m_slots[m_cursor], true);
      m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(m_cursor));
      break;
    default:
      break;
  }
  return m_state;
}

void CreditsLine::DrawShadows() const {
  for (const Slot& slot : m_slots) {
    if (slot.visible) slot.DrawShadow();
  }
  // Pending letters are always drawn, because their slots stay invisible until Settle.
  for (const CreditsLetter& letter : m_pending) letter.DrawShadow();
}

void CreditsLine::DrawLetters() const {
  for (const Slot& slot : m_slots) {
    if (slot.visible) slot.Draw();
  }
  for (const CreditsLetter& letter : m_pending) letter.Draw();
}

/*
 * Keeps the free letters in one vector, placing each at a random point of the ellipse inscribed in
 * the area and giving it a random tilt. Take searches from the back, so the last letter of a
 * character to join leaves first. Update, AllAtRest and Draw work over the whole vector in the
 * order letters joined.
 */
#include "game/screens/letter_pool.h"

#include "game/core/names.h"
#include "platform/crt.h"

#include <algorithm>
#include <cmath>

void LetterPool::Add(CreditsLetter letter, bool fly) {
  const int32_t w = m_area.width, h = m_area.height;
  // A disc of radius r, stretched to the ellipse along the longer side.
  const int32_t maxRadius = std::min(w, h) / 2;
  const int32_t roll = crtRand();
  // r falls in [0, maxRadius). A shorter side under 2 pixels makes maxRadius 0, which puts every
  // letter at the centre.
  const int32_t r = maxRadius > 0 ? roll % maxRadius : 0;
  const float a = static_cast<float>(crtRand()) * names::kCreditsAngleFactor;
  int32_t dx = static_cast<int32_t>(static_cast<float>(r) * std::cos(a));
  // dy completes the point on the circle of radius r, and the next line gives it a random sign.
  int32_t dy = static_cast<int32_t>(std::sqrt(static_cast<double>(r * r - dx * dx)));
  if (crtRand() & 1) dy = -dy;
  if (h < w && h != 0) {
    // For a 200 x 100 area, maxRadius is 50 and dx is doubled, so a dx of 40 becomes 80 and the
    // disc stretches to the ellipse.
    dx = static_cast<int32_t>(int64_t(dx) * w / h);
  } else if (h > w && w != 0) {
    dy = static_cast<int32_t>(int64_t(dy) * h / w);
  }
  const int32_t x = m_area.x + dx + w / 2;
  const int32_t y = m_area.y + dy + h / 2;
  const float tilt = names::kCreditsTiltMin + (names::kCreditsTiltMax - names::kCreditsTiltMin) *
                                                  static_cast<float>(crtRand()) / static_cast<float>(CRT_RAND_MAX);
  if (fly) {
    letter.FlyTo(x, y, tilt);
  } else {
    letter.PlaceAt(x, y, tilt);
  }
  m_letters.push_back(letter);
}

bool LetterPool::Take(uint16_t character, CreditsLetter& out) {
  for (auto it = m_letters.rbegin(); it != m_letters.rend(); ++it) {
    if (it->character != character) continue;
    out = *it;
    // The base of the next reverse iterator is the forward iterator to the found letter.
    m_letters.erase(std::next(it).base());
    return true;
  }
  return false;
}

void LetterPool::Update(float dt) {
  for (CreditsLetter& letter : m_letters) letter.Update(dt);
}

bool LetterPool::AllAtRest() const {
  return std::all_of(m_letters.begin(), m_letters.end(),
                     [](const CreditsLetter& letter) { return letter.state == CreditsLetter::kIdle; });
}

void LetterPool::Draw() const {
  for (const CreditsLetter& letter : m_letters) {
    letter.DrawShadow();
    letter.Draw();
  }
}

// The credits screen's free letters, lying scattered and tilted inside an ellipse. Letters join it
// flying back from a phrase or placed at once, and leave it last in, first out for each character.
#pragma once

#include "game/screens/credits_letter.h"

#include <cstdint>
#include <vector>

class LetterPool {
 public:
  // The rectangle the pool's ellipse is inscribed in.
  struct Area {
    int16_t x = 0;
    int16_t y = 0;
    uint16_t width = 0;
    uint16_t height = 0;
  };

  explicit LetterPool(const Area& area) : m_area(area) {}

  // Sends the letter to a random point of the ellipse with a random tilt (flying there, or placed
  // at once) and keeps it. An area narrower than 2 pixels puts every letter at its centre.
  void Add(CreditsLetter letter, bool fly);
  // Moves out the letter of that character that joined last; false when there is none.
  bool Take(uint16_t character, CreditsLetter& out);
  void Update(float dt);
  // No letter is under way or just landing (an empty pool is at rest).
  bool AllAtRest() const;
  // Each letter's shadow, then its tile, in the order they joined.
  void Draw() const;
  void Clear() { m_letters.clear(); }

  const Area& GetArea() const { return m_area; }
  const std::vector<CreditsLetter>& GetLetters() const { return m_letters; }

 private:
  Area m_area;
  std::vector<CreditsLetter> m_letters;
};

#include "game/bonus/memory_match.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/services/lookup_helpers.h"
#include "platform/crt.h"

#include <utility>

namespace {

const bool s_registered =
    BonusRoundFactory::GetInstance().RegisterClass(names::kMemoryClass, &BonusRoundFactory::Create<MemoryMatch>);

// Faces are cells of this size in the sheet; the pick overlay is the cell at (kOverlayAt, kOverlayAt).
constexpr int kFace = 100;
constexpr int kOverlayAt = 400;
// The grid: 5 x 5 places kStep apart from (kLeft, kTop); the centre place stays empty.
constexpr int kGridSide = 5;
constexpr int kEmptyPlace = 12;
constexpr float kLeft = 220.0f;
constexpr float kTop = 50.0f;
constexpr float kStep = 100.0f;
// A matched card shrinks away in this many seconds.
constexpr float kFadeTime = 1.0f;

}  // namespace

MemoryMatch::MemoryMatch(aOptionsFile& level) : BonusRound(names::kMemoryName, level) {
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kMemoryPickSound, &m_pickSound},
               {names::kMemoryMismatchSound, &m_mismatchSound},
               {names::kMemoryMatchSound, &m_matchSound}});
  }
  if (aImageManager* images = m_app ? m_app->GetImageManager() : nullptr) {
    m_board = images->getImage(names::kMemoryBoardImage, ImageGroup());
  }
  // The pick overlay is drawn over a face, so the sheet keeps its alpha on 16-bit displays too.
  const std::string file = names::kMemorySheetPrefix + level.getString(names::kMemoryImageKey) + names::kMemorySheetSuffix;
  m_sheet = std::make_unique<aImage>(file, kImageFormat4444, kImageFormat8888);
  if (SheetFits()) {
    DealCards();
  } else {
    // No cards: the round counts as won at its first update rather than holding the level up.
    writeLog("MemoryMatch::MemoryMatch - card sheet '%s' of %d x %d is too small for %d cards and the overlay",
             file.c_str(), m_sheet->getWidth(), m_sheet->getHeight(), kCardCount);
  }
}

MemoryMatch::~MemoryMatch() = default;

bool MemoryMatch::SheetFits() const {
  const int width = m_sheet->getWidth(), height = m_sheet->getHeight();
  const int perRow = width / kFace;
  if (perRow == 0) return false;
  const int rows = (kCardCount + perRow - 1) / perRow;
  return rows * kFace <= height && kOverlayAt + kFace <= width && kOverlayAt + kFace <= height;
}

void MemoryMatch::DealCards() {
  // Card i is the i-th face of the sheet, left to right and row by row; cards 2k and 2k + 1 are a pair.
  m_cards.resize(kCardCount);
  int sheetX = 0, sheetY = 0;
  for (int32_t i = 0; i < kCardCount; ++i) {
    Card& card = m_cards[i];
    card.pair = i / 2;
    card.image = m_sheet.get();
    card.sourceX = static_cast<int16_t>(sheetX);
    card.sourceY = static_cast<int16_t>(sheetY);
    card.sourceWidth = card.sourceHeight = kFace;
    sheetX += kFace;
    if (sheetX + kFace > m_sheet->getWidth()) {
      sheetX = 0;
      sheetY += kFace;
    }
  }
  for (int32_t i = kCardCount - 1; i > 0; --i) {
    std::swap(m_cards[i], m_cards[crtRand() % (i + 1)]);
  }
  int place = 0;
  for (Card& card : m_cards) {
    if (place == kEmptyPlace) ++place;
    card.x = kLeft + kStep * static_cast<float>(place % kGridSide);
    card.y = kTop + kStep * static_cast<float>(place / kGridSide);
    ++place;
  }
  m_first = m_second = nullptr;
}

MemoryMatch::Card* MemoryMatch::CardAt(int x, int y) {
  const float px = static_cast<float>(x), py = static_cast<float>(y);
  const float side = static_cast<float>(names::kMemoryCardSide);
  for (Card& card : m_cards) {
    if (card.x <= px && px < card.x + side && card.y <= py && py < card.y + side) return &card;
  }
  return nullptr;
}

void MemoryMatch::Update(float seconds) {
  for (Card& card : m_cards) {
    if (card.matched) card.fadeTimer += seconds;
  }

  const aInputServer* input = appInputServer();
  if (input && input->getButtonState(0) == aInputServer::kPressed) {
    int32_t x = 0, y = 0;
    input->getCursorPos(x, y);
    Card* card = CardAt(x, y);
    // While two cards are up, clicks wait for them to be judged.
    if (card && !card->matched && !m_second) {
      if (card == m_first) {
        card->picked = false;
        m_first = nullptr;
      } else if (!m_first) {
        m_first = card;
        card->picked = true;
        Play(m_pickSound);
      } else {
        m_second = card;
        card->picked = true;
        m_compareTimer = 0.0f;
      }
    }
  }

  if (m_first && m_second) {
    m_compareTimer += seconds;
    if (m_compareTimer > names::kMemoryCompareDelay) {
      if (m_first->pair == m_second->pair) {
        m_first->matched = m_second->matched = true;
        m_first->fadeTimer = m_second->fadeTimer = 0.0f;
        Play(m_matchSound);
      } else {
        Play(m_mismatchSound);
      }
      m_first->picked = m_second->picked = false;
      m_first = m_second = nullptr;
    }
  }

  if (!IsFinished()) {
    bool all = true;
    for (const Card& card : m_cards) all = all && card.matched;
    if (all) Finish();
  }
}

void MemoryMatch::Draw() {
  if (m_board) m_board->drawAt(names::kMemoryBoardX, 0.0f, 0xFFFFFFFFu);
  const aRect overlay{kOverlayAt, kOverlayAt, kFace, kFace};
  for (const Card& card : m_cards) {
    const aRect face{card.sourceX, card.sourceY, static_cast<uint16_t>(card.sourceWidth),
                     static_cast<uint16_t>(card.sourceHeight)};
    if (!card.matched) {
      const float position[2] = {card.x, card.y};
      card.image->draw(position, &face, 0xFFFFFFFFu);
      if (card.picked) card.image->draw(position, &overlay, 0xFFFFFFFFu);
    } else if (card.fadeTimer < kFadeTime) {
      const float s = 1.0f - card.fadeTimer / kFadeTime;
      const float inset = (1.0f - s) * kFace / 2.0f;
      const float position[2] = {card.x + inset, card.y + inset};
      const float scale[2] = {s, s};
      card.image->draw(position, &face, 0xFFFFFFFFu, scale);
    }
  }
}

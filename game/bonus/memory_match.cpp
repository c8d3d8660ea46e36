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

#include <algorithm>
#include <iterator>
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
// A matched card shrinks away in this many seconds; a kept one grows back as fast.
constexpr float kFadeTime = 1.0f;
// The kept cards' places, each pair's two side by side: the middle row either side of the centre.
constexpr int32_t kKeptPlaces[] = {10, 11, 13, 14};

float placeX(int32_t place) { return kLeft + kStep * static_cast<float>(place % kGridSide); }
float placeY(int32_t place) { return kTop + kStep * static_cast<float>(place / kGridSide); }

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
    // Keep is optional: the round without it keeps no pair.
    std::vector<int32_t> kept;
    if (level.hasKey(names::kMemoryKeepKey)) level.getIntList(kept, level.getSectionName(), names::kMemoryKeepKey);
    KeepPairs(kept);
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
    card.x = placeX(place);
    card.y = placeY(place);
    ++place;
  }
  m_first = m_second = nullptr;
}

void MemoryMatch::KeepPairs(const std::vector<int32_t>& pairs) {
  size_t next = 0;
  std::vector<int32_t> taken;
  for (int32_t pair : pairs) {
    const bool known = pair >= 0 && pair < kPairCount;
    if (!known || std::find(taken.begin(), taken.end(), pair) != taken.end() || next + 2 > std::size(kKeptPlaces)) {
      writeLog("MemoryMatch::KeepPairs - pair %d is %s and is not kept", pair,
               !known ? "no pair of the sheet" : next + 2 > std::size(kKeptPlaces) ? "more than the middle row holds" : "named twice");
      continue;
    }
    taken.push_back(pair);
    // The pair's faces in sheet order: the slip, then what it matches.
    std::vector<Card*> faces;
    for (Card& card : m_cards) {
      if (card.pair == pair) faces.push_back(&card);
    }
    std::sort(faces.begin(), faces.end(), [](const Card* a, const Card* b) {
      return std::make_pair(a->sourceY, a->sourceX) < std::make_pair(b->sourceY, b->sourceX);
    });
    for (Card* card : faces) card->keptAt = kKeptPlaces[next++];
  }
}

bool MemoryMatch::AllMatched() const {
  return std::all_of(m_cards.begin(), m_cards.end(), [](const Card& card) { return card.matched; });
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
  if (m_allMatched) m_allMatchedFor += seconds;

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

  if (!m_allMatched && AllMatched()) {
    m_allMatched = true;
    m_allMatchedFor = 0.0f;
  }
  // The round ends on the picture the verdict goes over: the kept cards whole.
  const bool kept = std::any_of(m_cards.begin(), m_cards.end(), [](const Card& card) { return card.keptAt >= 0; });
  if (!IsFinished() && m_allMatched && (!kept || m_allMatchedFor >= kFadeTime)) Finish();
}

void MemoryMatch::Draw() {
  if (m_board) m_board->drawAt(names::kMemoryBoardX, 0.0f, 0xFFFFFFFFu);
  const aRect overlay{kOverlayAt, kOverlayAt, kFace, kFace};
  for (const Card& card : m_cards) {
    const aRect face{card.sourceX, card.sourceY, static_cast<uint16_t>(card.sourceWidth),
                     static_cast<uint16_t>(card.sourceHeight)};
    // Unmatched: whole; matched: shrinking away; kept, once every pair is matched: growing back at
    // its own place.
    float x = card.x, y = card.y, s = 1.0f;
    if (m_allMatched && card.keptAt >= 0) {
      x = placeX(card.keptAt);
      y = placeY(card.keptAt);
      s = std::min(1.0f, m_allMatchedFor / kFadeTime);
    } else if (card.matched) {
      s = 1.0f - card.fadeTimer / kFadeTime;
    }
    if (s <= 0.0f) continue;
    const float inset = (1.0f - s) * kFace / 2.0f;
    const float position[2] = {x + inset, y + inset};
    const float scale[2] = {s, s};
    card.image->draw(position, &face, 0xFFFFFFFFu, s < 1.0f ? scale : nullptr);
    if (card.picked) card.image->draw(position, &overlay, 0xFFFFFFFFu);
  }
}

std::vector<aRect> MemoryMatch::GetShownAreas() const {
  std::vector<aRect> kept;
  if (!m_allMatched) return kept;
  // Left to right along the middle row.
  for (int32_t place : kKeptPlaces) {
    const bool taken = std::any_of(m_cards.begin(), m_cards.end(), [place](const Card& card) { return card.keptAt == place; });
    if (!taken) continue;
    kept.push_back(aRect{static_cast<int16_t>(placeX(place)), static_cast<int16_t>(placeY(place)), static_cast<uint16_t>(kFace),
                         static_cast<uint16_t>(kFace)});
  }
  return kept;
}

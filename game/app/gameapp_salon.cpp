// The game's side of the salon: the room is made with the others, hears of every clue found, and
// tells the map what it has open.
#include "game/app/gameapp.h"

#include "game/core/names.h"
#include "game/rooms/salon.h"

namespace {

Salon* asSalon(ShipRoom* room) { return room && room->IsKind(ShipRoom::kSalon) ? static_cast<Salon*>(room) : nullptr; }

}  // namespace

void GameApp::CreateSalon() { m_rooms[names::kSalonRoom] = new Salon(); }

void GameApp::PassClueToSalon(const std::string& clueKey) {
  Salon* salon = asSalon(GetRoom(names::kSalonRoom));
  if (!salon) return;
  salon->NotifyClue(clueKey);
  m_salonFlag = salon->HasNewQuestionsFlag();
}

int GameApp::GetSalonOpenCount() const {
  Salon* salon = asSalon(GetRoom(names::kSalonRoom));
  if (!salon) return 0;
  salon->CountNewQuestions();
  return salon->GetNewQuestionCount();
}

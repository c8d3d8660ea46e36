// The salon: the room where the detective questions the suspects. The suspects are the room's
// hidden objects; the player picks one, picks one of the person's open questions and follows the
// talk replica by replica. Clues found in the other rooms, and questions already asked, open new
// questions; the salon counts those not asked yet and is done when there are none.
#pragma once

#include "game/rooms/spy_room.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace GUI {
struct EventArgs;
class Widget;
}  // namespace GUI

class Suspect;
struct Replica;
struct SuspectQuestion;

class Salon : public SpyRoom {
 public:
  // The replica timer before the replica has started.
  static constexpr float kReplicaNotStarted = -1.0f;
  // The replica index skip sets: past any talk's end.
  static constexpr int32_t kSkippedReplica = 1000;

  Salon();
  ~Salon() override;

  // The count of new questions, then the search room's record.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  bool IsKind(int kind) const override;
  // The search room's level, then every "Topics.<suspect>" section of the level file.
  void Init(aOptionsFile& levelOptions) override;
  void Reset() override;
  void Update(float seconds) override;
  void Enter(aSound* fallback) override;
  void Leave(aSound* fallback) override;
  bool PausesTimer() const override;
  int CanGiveHint() override;
  bool IsCompleted() override;
  bool ShowRoomTip() override;
  // Picks the suspect under the mouse; a click here never counts against the player.
  bool OnClick(SpyObject* hovered) override;

  // Sums the suspects' new questions.
  void CountNewQuestions();
  // A clue found in the game (or a question asked): every suspect checks its questions.
  void NotifyClue(const std::string& clue);
  // Every suspect shown and highlighted when it has new questions; the first of those, or null.
  Suspect* HighlightSuspects();

  int32_t GetNewQuestionCount() const { return m_newQuestionCount; }
  // A clue opened a question since the flag was last cleared; read by the game.
  bool HasNewQuestionsFlag() const { return m_newQuestionsFlag; }
  void ClearNewQuestionsFlag() { m_newQuestionsFlag = false; }
  const std::map<std::string, Suspect*>& GetSuspects() const { return m_suspects; }
  Suspect* GetCurrentSuspect() const { return m_currentSuspect; }
  bool IsTalking() const { return m_talking; }
  bool IsClosingPhase() const { return m_closingPhase; }
  const SuspectQuestion* GetCurrentQuestion() const { return m_currentQuestion; }
  int32_t GetReplicaIndex() const { return m_replicaIndex; }
  float GetReplicaTimer() const { return m_replicaTimer; }
  float GetReplicaDuration() const { return m_replicaDuration; }

  // ---- Handlers of the salon's buttons ----
  bool OnTopicClick(const GUI::EventArgs& args);
  bool OnReplicaStep(const GUI::EventArgs& args);
  bool OnSkip(const GUI::EventArgs& args);
  bool OnBiography(const GUI::EventArgs& args);
  bool OnExit(const GUI::EventArgs& args);

 private:
  void FindWidgets();
  // The chosen suspect's open questions on the question lines.
  void RefreshQuestions();
  // The talk of the moment: the closing talk or the question's.
  const std::vector<Replica>* TalkReplicas() const;
  void UpdateTalk(float seconds);
  void StartReplica(const Replica& replica);
  // The replica has faded out: on to the next (or back), or the talk is over.
  void ReplicaOver();
  void EndTalk();
  // The question talked about is asked: its topic is reported once.
  void ReportQuestion();
  // The current replica fades out now (when it is not fading already).
  void JumpToFadeOut();
  bool IsBlocked() const;

  std::map<std::string, Suspect*> m_suspects;
  // The suspects in the order of the room's objects.
  std::vector<Suspect*> m_suspectOrder;
  std::vector<GUI::Widget*> m_questionButtons;
  // The colour of each question line as the script gives it.
  std::vector<uint32_t> m_buttonColours;
  GUI::Widget* m_suspectsRoom = nullptr;
  GUI::Widget* m_suspectsInfo = nullptr;
  GUI::Widget* m_talkFace = nullptr;
  GUI::Widget* m_infoSalon = nullptr;
  GUI::Widget* m_talkFrame = nullptr;
  GUI::Widget* m_talkWindow = nullptr;
  GUI::Widget* m_questionHeader = nullptr;
  GUI::Widget* m_statusLine = nullptr;
  GUI::Widget* m_suspectName = nullptr;
  GUI::Widget* m_talkButtons[3] = {nullptr, nullptr, nullptr};
  Suspect* m_currentSuspect = nullptr;
  bool m_talking = false;
  bool m_closingPhase = false;
  SuspectQuestion* m_currentQuestion = nullptr;
  // The line of the question being talked about.
  GUI::Widget* m_talkButton = nullptr;
  float m_replicaTimer = kReplicaNotStarted;
  int32_t m_replicaIndex = 0;
  int32_t m_direction = 1;
  float m_replicaDuration = 0.0f;
  // The talk's question was new when it was chosen: its last new one ends in the closing talk.
  bool m_askingNew = false;
  // The left button was down as the replica on now came up: that press's click is not for it.
  bool m_pressedBeforeLine = false;
  int32_t m_newQuestionCount = 0;
  bool m_newQuestionsFlag = false;
  // The suspect the room tip points at: the first with new questions when the player came in.
  Suspect* m_tipSuspect = nullptr;
  aSound* m_selectSound = nullptr;
  // Handlers reach the salon through this while it lives.
  std::shared_ptr<Salon*> m_self;
};

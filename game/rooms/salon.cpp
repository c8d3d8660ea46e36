/*
 * Runs the interrogation room. The constructor takes every room object of the suspect class into a
 * name map and a list in object order, and subscribes the salon's buttons through m_self. Init
 * fills each suspect's questions from the level file. A click on a suspect lists its open
 * questions, a question line starts a talk, and Update then plays the talk replica by replica:
 * StartReplica, the fade, then ReplicaOver, which moves on or calls EndTalk. EndTalk reports the
 * asked question to every suspect through NotifyClue, which can open further questions, and then
 * the room recounts them.
 */
#include "game/rooms/salon.h"

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/rooms/suspect.h"
#include "game/services/guarded_binder.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guiwidget.h"

#include <algorithm>

namespace {

using guiutil::setVisible;
using guiutil::sourceOf;

// The left button this frame, as the GUI reads it for a click.
int32_t leftButton() {
  // With no input server the button reads as up, so no press ever blocks a replica.
  const aInputServer* input = appInputServer();
  return input ? input->getButtonState(0) : aInputServer::kUp;
}

}  // namespace

// m_self is made in the initialiser list because FindWidgets, run in the body, hands it to every
// click subscription.
Salon::Salon() : SpyRoom(names::kSalonRoom), m_self(std::make_shared<Salon*>(this)) {
  FindWidgets();
  for (SpyObject* object : m_objects) {
    if (!object->IsKindOf(names::kSuspectClass)) continue;
    auto* suspect = static_cast<Suspect*>(object);
    m_suspects[suspect->GetName()] = suspect;
    m_suspectOrder.push_back(suspect);
  }
  aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
  if (sounds) m_selectSound = sounds->getSound(names::kSuspectSelectSound, "");
}

// Subscribers still hold the shared pointer after the salon is gone; they find null in it instead
// of a dead room.
Salon::~Salon() { *m_self = nullptr; }

void Salon::FindWidgets() {
  GUI::Widget* root = guiutil::root();
  if (!root) return;
  // A widget that is missing is logged under the constructor's name and stays null.
  auto find = [root](const char* name) { return guiutil::findOrLog(root, name, "Salon::Salon"); };

  m_suspectsRoom = find(names::kSuspectsRoom);
  m_suspectsInfo = find(names::kSuspectsInfo);
  m_talkFace = find(names::kTalkFace);
  if (m_talkFace) {
    // The face only shows who speaks; clicks go through it.
    m_talkFace->BeginFillProperties();
    m_talkFace->Set("Static", "1");
    m_talkFace->EndFillProperties();
  }
  if (m_suspectsInfo) {
    // A child becomes a question line only if it is a ButtonBase and of the question-button class.
    // Its scripted colour is pushed at the same time, so m_buttonColours[i] always belongs to
    // m_questionButtons[i].
    for (GUI::Widget* child : m_suspectsInfo->GetChildren()) {
      auto* button = dynamic_cast<GUI::ButtonBase*>(child);
      if (!button || !child->IsA(names::kQuestionButtonClass)) continue;
      m_questionButtons.push_back(child);
      m_buttonColours.push_back(button->GetNormalTextColor());
      subscribeClick(child, m_self, &Salon::OnTopicClick);
    }
  }
  m_infoSalon = find(names::kInfoSalon);
  m_talkFrame = find(names::kTalkFrame);
  m_talkWindow = find(names::kTalkWindow);
  m_questionHeader = find(names::kQuestionHeader);
  m_statusLine = find(names::kNoQuestionsLine);
  m_suspectName = find(names::kSuspectName);
  // Previous, next and skip, in that order. OnReplicaStep reads the sign of the clicked button's
  // tag: a negative tag steps back.
  m_talkButtons[0] = find(names::kPrevReplica);
  m_talkButtons[1] = find(names::kNextReplica);
  m_talkButtons[2] = find(names::kSkipQuestion);
  subscribeClick(m_talkButtons[0], m_self, &Salon::OnReplicaStep);
  subscribeClick(m_talkButtons[1], m_self, &Salon::OnReplicaStep);
  subscribeClick(m_talkButtons[2], m_self, &Salon::OnSkip);
  subscribeClick(m_suspectName, m_self, &Salon::OnBiography);
  subscribeClick(find(names::kExitQuestions), m_self, &Salon::OnExit);
}

bool Salon::IsKind(int kind) const { return kind == kSalon; }
bool Salon::PausesTimer() const { return true; }
int Salon::CanGiveHint() { return -1; }
// m_newQuestionCount is only as fresh as the last CountNewQuestions call.
bool Salon::IsCompleted() { return m_newQuestionCount == 0; }

// ---------------------------------------------------------------------------------------------
// A level

void Salon::Init(aOptionsFile& levelOptions) {
  SpyRoom::Init(levelOptions);
  const std::string prefix = names::kTopicsSectionPrefix;
  for (levelOptions.firstSection(); !levelOptions.isSectionEnd(); levelOptions.nextSection()) {
    const std::string section = levelOptions.getSectionName();
    // Sections that do not start with the prefix are skipped. For "Topics.<suspect>" the suspect's
    // name is the rest of the section name after the prefix.
    if (section.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string name = section.substr(prefix.size());
    const auto found = m_suspects.find(name);
    if (found == m_suspects.end()) {
      writeLog("Invalid suspect '%s' in questions section!", name.c_str());
      continue;
    }
    // For example, at level 3 the key "q1" of suspect Anna reaches the suspect as the dialog
    // prefix followed by "3.Anna.q1".
    const std::string keyPrefix = names::kDialogPrefix + std::to_string(g_player.level) + "." + name + ".";
    for (levelOptions.firstKey(); !levelOptions.isKeyEnd(); levelOptions.nextKey()) {
      found->second->ApplyTopicEntry(keyPrefix + levelOptions.getKeyName(), levelOptions.getKeyValue());
    }
  }
  // The count is taken once every entry has been applied. The level then starts with no suspect
  // chosen, no talk and no pending new-questions flag.
  CountNewQuestions();
  m_currentSuspect = nullptr;
  m_talking = false;
  m_newQuestionsFlag = false;
}

void Salon::Reset() {
  // The search room's reset resets every object, so every suspect forgets its questions.
  SpyRoom::Reset();
  m_newQuestionCount = 0;
  // Pointers into the suspects' questions are dropped along with the questions themselves.
  m_currentSuspect = m_tipSuspect = nullptr;
  m_currentQuestion = nullptr;
  m_talking = false;
}

void Salon::CountNewQuestions() {
  m_newQuestionCount = 0;
  for (const Suspect* suspect : m_suspectOrder) m_newQuestionCount += suspect->CountNewQuestions();
}

void Salon::NotifyClue(const std::string& clue) {
  for (Suspect* suspect : m_suspectOrder) {
    // The flag rises only when CheckClue reports a change and the suspect's own count grows, for
    // example from 2 to 3. A clue that touches only questions already asked leaves the flag as it
    // was.
    const int before = suspect->CountNewQuestions();
    if (suspect->CheckClue(clue) && suspect->CountNewQuestions() > before) m_newQuestionsFlag = true;
  }
  CountNewQuestions();
}

Suspect* Salon::HighlightSuspects() {
  Suspect* first = nullptr;
  for (Suspect* suspect : m_suspectOrder) {
    const bool fresh = suspect->CountNewQuestions() > 0;
    // Every suspect becomes clickable again, which undoes the narrowing that OnClick makes.
    suspect->SetClickable(true);
    suspect->SetHighlightTarget(fresh, true);
    // The first fresh suspect in object order is kept, not the one with the most questions.
    if (fresh && !first) first = suspect;
  }
  return first;
}

// ---------------------------------------------------------------------------------------------
// Visits

void Salon::Enter(aSound* fallback) {
  // The room base's entry: the search room's item panel and objects have no part here.
  ShipRoom::Enter(fallback);
  setVisible(m_infoSalon, true);
  // The search room's hint state starts afresh with each visit.
  m_hintObject = nullptr;
  m_hintAge = m_hintClock = 0.0f;
  setVisible(m_suspectsRoom, true);
  setVisible(m_suspectsInfo, true);
  m_currentSuspect = nullptr;
  // With no suspect chosen, RefreshQuestions hides the header and every question line, so the
  // panel opens empty once it is shown.
  RefreshQuestions();
  // ShowRoomTip points at this suspect.
  m_tipSuspect = HighlightSuspects();
  setVisible(m_suspectsInfo, false);
  m_talking = false;
  setVisible(m_talkFrame, false);
  // Balloons leave the salon's caption, and the line that says what to do, to be read.
  if (TipManager* tips = TipManager::getSingleton()) tips->SetKeepClear(m_infoSalon ? guiutil::screenRect(*m_infoSalon) : aRect{});
  // ShipRoom::Enter has just counted this visit, so the help appears only on the first one.
  if (m_visitCount == 1 && m_app) m_app->ShowHelp();
}

void Salon::Leave(aSound* fallback) {
  ShipRoom::Leave(fallback);
  setVisible(m_infoSalon, false);
  setVisible(m_suspectsRoom, false);
  setVisible(m_suspectsInfo, false);
  // A talk ends with the visit; its window would stay over the next screen.
  m_talking = false;
  setVisible(m_talkFrame, false);
  // A flag left from this visit is not carried into the next room.
  m_newQuestionsFlag = false;
  if (TipManager* tips = TipManager::getSingleton()) tips->SetKeepClear(aRect{});
}

// While this holds, the talk clock stops and no topic tip is offered.
bool Salon::IsBlocked() const { return (m_app && m_app->IsModalShown()) || IsTipOpen(); }

bool Salon::ShowRoomTip() {
  // Returning false makes ShipRoom::Update try again on the next frame. Returning true ends the
  // tries for this visit, even when there is no suspect to point at.
  if (IsBlocked() || m_currentSuspect) return false;
  if (m_tipSuspect) {
    aRect figure = m_tipSuspect->GetScreenRect();
    // Only the height shrinks while the top edge stays, so the tip aims at the top share of the
    // figure given by kSuspectTipPart.
    figure.height = static_cast<uint16_t>(figure.height * names::kSuspectTipPart);
    OfferTip(names::kTipClickSuspect, figure, std::wstring());
  }
  return true;
}

bool Salon::OnClick(SpyObject* hovered) {
  if (m_talking || !hovered || hovered == m_currentSuspect) return false;
  const auto found = m_suspects.find(hovered->GetName());
  // An object that has a suspect's name but is not that suspect is ignored.
  if (found == m_suspects.end() || found->second != hovered) return false;
  Suspect* suspect = found->second;

  setVisible(m_suspectsInfo, true);
  if (m_suspectName) m_suspectName->SetText(localeText(suspect->GetName() + names::kNameSuffix));
  m_currentSuspect = suspect;
  playCentred(m_selectSound);
  // Only a suspect with new questions locks the others out. They are freed by HighlightSuspects,
  // on exit or when a talk leaves this suspect with nothing new.
  if (suspect->CountNewQuestions() > 0) {
    // The others step aside while this one has something new to tell.
    for (Suspect* other : m_suspectOrder) other->SetClickable(other == suspect);
  }
  if (m_suspectName) OfferTip(names::kTipClickBio, guiutil::screenRect(*m_suspectName), std::wstring());
  RefreshQuestions();
  return false;
}

void Salon::RefreshQuestions() {
  size_t line = 0;
  if (!m_currentSuspect) {
    setVisible(m_questionHeader, false);
  } else {
    int nextY = 0;
    const auto& questions = m_currentSuspect->GetQuestions();
    // Closed questions are skipped, and filling stops when the lines run out.
    for (size_t index = 0; index < questions.size() && line < m_questionButtons.size(); ++index) {
      const SuspectQuestion* question = questions[index].get();
      if (!question->open) continue;
      GUI::Widget* button = m_questionButtons[line];
      button->SetVisible(true);
      // The first line keeps its scripted place and each later one sits just under the one before.
      // If the first line is at y 40 and 20 high, the second goes to y 60.
      if (line > 0) button->SetPosition(static_cast<int16_t>(button->GetX()), static_cast<int16_t>(nextY));
      // The line's tag says which question it asks.
      button->BeginFillProperties();
      // The tag holds the question's index in the suspect's whole list, not the line's number,
      // which is why OnTopicClick can index the questions with it.
      button->Set("Tag", std::to_string(index));
      button->EndFillProperties();
      button->SetText(question->text);
      if (auto* caption = dynamic_cast<GUI::ButtonBase*>(button)) {
        // A question not yet asked gets the new-question colour; an asked one gets the scripted
        // colour of the line it now occupies.
        caption->SetNormalTextColor(question->asked ? m_buttonColours[line] : names::kNewQuestionColour);
      }
      nextY = button->GetY() + button->GetHeight();
      ++line;
    }
    if (m_questionHeader) {
      setVisible(m_questionHeader, line > 0);
      m_questionHeader->SetText(localeText(line > 0 ? names::kQuestionsHeaderKey : names::kNoQuestionsKey));
    }
  }
  // Whatever lines were not filled are hidden, which means all of them when no suspect is chosen.
  for (; line < m_questionButtons.size(); ++line) m_questionButtons[line]->SetVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Buttons

bool Salon::OnTopicClick(const GUI::EventArgs& args) {
  GUI::Widget* button = sourceOf(args);
  if (!button || !m_currentSuspect) return false;
  const auto& questions = m_currentSuspect->GetQuestions();
  const int32_t index = button->GetTag();
  // A tag that is negative or past the end is ignored.
  if (index < 0 || static_cast<size_t>(index) >= questions.size()) return false;
  m_currentQuestion = questions[static_cast<size_t>(index)].get();
  m_talkButton = button;
  // The timer is left unstarted so that the next UpdateTalk starts replica 0.
  m_replicaTimer = kReplicaNotStarted;
  m_replicaIndex = 0;
  m_talking = true;
  m_closingPhase = false;
  // This is taken now, because ReportQuestion marks the question asked before ReplicaOver decides
  // on the closing talk.
  m_askingNew = m_currentQuestion->open && !m_currentQuestion->asked;
  setVisible(m_talkFrame, true);
  return true;
}

void Salon::JumpToFadeOut() {
  const float fadeOut = m_replicaDuration - names::kReplicaFadeOut;
  // Putting the timer at the start of the fade keeps the alpha continuous. With a 5 s replica and
  // a 1 s fade it jumps to 4. A replica that has not started, or that is already fading, is left
  // alone.
  if (m_replicaTimer != kReplicaNotStarted && m_replicaTimer < fadeOut) m_replicaTimer = fadeOut;
}

bool Salon::OnReplicaStep(const GUI::EventArgs& args) {
  GUI::Widget* button = sourceOf(args);
  if (!button || !m_talking) return false;
  // A line takes no step in its first moment, as a card takes no click, nor from a press made before
  // it came up, however long held: either was meant for what was there before (the line that moved
  // on by itself, or the question just chosen).
  if (m_replicaTimer < names::kCardClickDelay || m_pressedBeforeLine) return true;
  m_direction = button->GetTag() < 0 ? -1 : 1;
  JumpToFadeOut();
  return true;
}

bool Salon::OnSkip(const GUI::EventArgs& /*args*/) {
  if (!m_talking) return false;
  // Whatever the talk was, the forward step in ReplicaOver goes past the closing replicas and into
  // EndTalk. EndTalk still reports the question, so a skipped new question counts as asked.
  m_replicaIndex = kSkippedReplica;
  m_closingPhase = true;
  JumpToFadeOut();
  return true;
}

bool Salon::OnBiography(const GUI::EventArgs& /*args*/) {
  if (!m_currentSuspect || !m_app) return false;
  aImageManager* images = m_app->GetImageManager();
  aImage* faces = images ? images->getImage(names::kFaceStripImage, "") : nullptr;
  // The suspect's face is its column in the face strip. faces stays null without an image manager.
  const aRect face{static_cast<int16_t>(m_currentSuspect->GetFaceIndex() * names::kFaceWidth), 0,
                   static_cast<uint16_t>(names::kFaceWidth), static_cast<uint16_t>(names::kFaceHeight)};
  m_app->ShowMessageBoxPart(names::kMsgSuspectBio, 0, m_currentSuspect->GetName() + names::kBioSuffix, faces, face, nullptr);
  return true;
}

bool Salon::OnExit(const GUI::EventArgs& /*args*/) {
  m_currentSuspect = nullptr;
  m_talking = false;
  // The old text is cleared so that the next talk does not flash it.
  if (m_talkWindow) m_talkWindow->SetText(std::wstring());
  setVisible(m_talkFrame, false);
  RefreshQuestions();
  HighlightSuspects();
  setVisible(m_suspectsInfo, false);
  return true;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Salon::Update(float seconds) {
  SpyRoom::Update(seconds);
  // The press under way as the line came up ends with its click: the next press is the line's.
  const int32_t left = leftButton();
  if (left == aInputServer::kUp || left == aInputServer::kPressed) m_pressedBeforeLine = false;
  setVisible(m_suspectName, m_currentSuspect != nullptr);
  if (!m_currentSuspect) {
    if (m_statusLine) {
      // The text is set only when it changes.
      const std::wstring status = localeText(m_newQuestionCount == 0 ? names::kNoMoreQuestionsKey : names::kChooseSuspectKey);
      if (m_statusLine->GetText() != status) m_statusLine->SetText(status);
      m_statusLine->SetVisible(true);
    }
  } else {
    setVisible(m_statusLine, false);
    // The first line being visible means at least one question is listed.
    const bool listed = m_suspectsInfo && m_suspectsInfo->IsVisible() && !m_questionButtons.empty() &&
                        m_questionButtons[0]->IsVisible();
    // Beside the whole list of questions, over none of them.
    if (listed && !m_talking && !IsBlocked() && TipMayFollow()) {
      OfferTip(names::kTipClickTopic, guiutil::screenRectAround(m_questionButtons), std::wstring());
    }
  }
  // A modal or an open tip freezes the replica where it is.
  if (m_talking && !IsBlocked()) UpdateTalk(seconds);
}

const std::vector<Replica>* Salon::TalkReplicas() const {
  if (m_closingPhase) return m_currentSuspect ? &m_currentSuspect->GetClosingReplicas() : nullptr;
  return m_currentQuestion ? &m_currentQuestion->replicas : nullptr;
}

void Salon::UpdateTalk(float seconds) {
  if (m_replicaTimer == kReplicaNotStarted) {
    const std::vector<Replica>* replicas = TalkReplicas();
    // An index out of range, negative ones included, since they turn into huge values as size_t.
    if (!replicas || m_replicaIndex < 0 || static_cast<size_t>(m_replicaIndex) >= replicas->size()) {
      // Nothing (more) to say: the talk moves on as after a replica.
      m_direction = 1;
      // This undoes the step that ReplicaOver is about to take, so it finds the same out-of-range
      // index and ends the talk or the phase.
      --m_replicaIndex;
      ReplicaOver();
      return;
    }
    StartReplica((*replicas)[static_cast<size_t>(m_replicaIndex)]);
  }
  m_replicaTimer += seconds;
  if (m_talkWindow) {
    float alpha = 1.0f;
    if (m_replicaTimer < names::kReplicaFadeIn) alpha = m_replicaTimer / names::kReplicaFadeIn;
    const float fadeOut = m_replicaDuration - names::kReplicaFadeOut;
    // The smaller of the fade-in and fade-out values wins, so a replica too short for both never
    // jumps in brightness.
    if (m_replicaTimer > fadeOut) alpha = std::min(alpha, (m_replicaDuration - m_replicaTimer) / names::kReplicaFadeOut);
    m_talkWindow->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
  }
  if (m_replicaTimer > m_replicaDuration) ReplicaOver();
}

void Salon::StartReplica(const Replica& replica) {
  if (m_talkWindow) m_talkWindow->SetText(replica.text);
  // Read before the line is drawn: a press already made was made on what the screen showed before.
  m_pressedBeforeLine = leftButton() != aInputServer::kUp;
  m_replicaTimer = 0.0f;
  m_direction = 1;
  for (GUI::Widget* button : m_talkButtons) setVisible(button, true);
  if (auto* face = dynamic_cast<GUI::StaticImage*>(m_talkFace)) {
    // Speaker 0 shows the suspect's own face; every other speaker shows frame 0 of the strip.
    const int frame = replica.speaker == 0 && m_currentSuspect ? m_currentSuspect->GetFaceIndex() : 0;
    const aImage* faces = face->GetNormalImage();
    aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
    if (!faces && images) faces = images->getImage(names::kFaceStripImage, "");
    const aRect part{static_cast<int16_t>(frame * names::kFaceWidth), 0, static_cast<uint16_t>(names::kFaceWidth),
                     static_cast<uint16_t>(names::kFaceHeight)};
    face->SetImage(faces, &part);
  }
  // The length is set by the text: a 60-character line at 20 characters a second with 2 extra
  // seconds lasts 5 s.
  m_replicaDuration = static_cast<float>(replica.text.size()) / names::kReplicaCharsPerSecond + names::kReplicaExtraTime;
}

void Salon::ReplicaOver() {
  m_replicaTimer = kReplicaNotStarted;
  if (m_direction < 0) {
    --m_replicaIndex;
    if (m_replicaIndex < 0) {
      if (m_closingPhase) {
        // Back from the closing talk into the question's last replica.
        m_closingPhase = false;
        m_replicaIndex = m_currentQuestion ? static_cast<int32_t>(m_currentQuestion->replicas.size()) - 1 : -1;
        if (m_replicaIndex < 0) EndTalk();
      } else {
        // Stepping back from the question's first replica plays that replica again.
        m_replicaIndex = 0;
      }
      return;
    }
  } else {
    ++m_replicaIndex;
  }
  const std::vector<Replica>* replicas = TalkReplicas();
  // There is more to say in the current phase.
  if (replicas && static_cast<size_t>(m_replicaIndex) < replicas->size()) return;
  if (!m_closingPhase) {
    // Past the question's last replica the question is asked: what it reports may open more of the
    // suspect's questions, so the closing talk (the suspect's good-bye) follows only when it leaves
    // the suspect nothing new.
    ReportQuestion();
    // Ending on a suspect that still has new questions keeps the player with that suspect, with no
    // good-bye.
    if (m_askingNew && m_currentSuspect && m_currentSuspect->CountNewQuestions() == 0 &&
        !m_currentSuspect->GetClosingReplicas().empty()) {
      m_closingPhase = true;
      m_replicaIndex = 0;
      return;
    }
  }
  EndTalk();
}

void Salon::ReportQuestion() {
  // The asked flag makes this run once for each question, since EndTalk calls it again.
  if (!m_currentQuestion || m_currentQuestion->asked) return;
  // The question is still unasked while the suspects recount inside NotifyClue; the recount below
  // gives the true total.
  NotifyClue(names::kTopicCluePrefix + m_currentQuestion->key);
  m_currentQuestion->asked = true;
  CountNewQuestions();
}

void Salon::EndTalk() {
  if (auto* caption = dynamic_cast<GUI::ButtonBase*>(m_talkButton)) {
    const auto at = std::find(m_questionButtons.begin(), m_questionButtons.end(), m_talkButton);
    // The line takes back its scripted colour, because its question is asked now.
    if (at != m_questionButtons.end()) caption->SetNormalTextColor(m_buttonColours[static_cast<size_t>(at - m_questionButtons.begin())]);
  }
  ReportQuestion();
  setVisible(m_talkFrame, false);
  m_talking = false;
  m_closingPhase = false;
  if (m_app) m_app->UpdateMapProgress();
  // A suspect left with nothing new is let go, and every suspect becomes clickable again.
  if (m_currentSuspect && m_currentSuspect->CountNewQuestions() == 0) {
    m_currentSuspect = nullptr;
    HighlightSuspects();
    setVisible(m_suspectsInfo, false);
  }
  RefreshQuestions();
}

// ---------------------------------------------------------------------------------------------
// The record

void Salon::Save(SaveLoadSystem& system, SaveWriter& out) {
  // Load reads in the same order: this count, then the search room's record.
  out.PutI32(m_newQuestionCount);
  SpyRoom::Save(system, out);
}

bool Salon::Load(SaveLoadSystem& system, SaveReader& record) {
  const int32_t count = record.GetI32();
  // A negative count fails the load before the base record is read.
  if (!record.Ok() || count < 0) return false;
  if (!SpyRoom::Load(system, record)) return false;
  // The count is stored only once the base record has loaded.
  m_newQuestionCount = count;
  // The suspects' questions are read next, as objects of their own: no talk may point into them.
  m_currentSuspect = m_tipSuspect = nullptr;
  m_currentQuestion = nullptr;
  m_talkButton = nullptr;
  m_talking = false;
  m_closingPhase = false;
  return true;
}

/*
 * Runs the nail-polish bonus round. The player picks a reagent, then clicks the dish with the same
 * number, and that dish starts to fill; clicking a wrong or already used dish puts a mark on it
 * for a while. When the last dish is full, the result window appears. Reading the result leads to
 * a question: the right answer finishes the round, and a wrong one restarts it. The constructor
 * collects the reagents and dishes under the rack and tray, subscribes their clicks through a
 * shared pointer to the round, and resets the widgets. Update drives the cursor, the end of each
 * filling and the mark's timeout.
 */
#include "game/bonus/examine_nail_polish.h"

#include "engine/input/a_inputserver.h"
#include "engine/sound/a_soundmanager.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/bonus/dish.h"
#include "game/bonus/reagent.h"
#include "game/services/guarded_binder.h"
#include "game/services/lookup_helpers.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guiwidget.h"

#include <cstdio>

namespace {

// This runs during static initialisation; the result is stored only so that the call happens.
const bool s_registered = BonusRoundFactory::GetInstance().RegisterClass(
    names::kPolishClass, &BonusRoundFactory::Create<ExamineNailPolish>);

using guiutil::sourceOf;

// Every widget of the kind below the widget, in tree order.
template <class Kind>
void collect(GUI::Widget* widget, std::vector<Kind*>& out) {
  // The search is depth-first: a child that matches is still searched for matches below it.
  for (GUI::Widget* child : widget->GetChildren()) {
    if (auto* found = dynamic_cast<Kind*>(child)) out.push_back(found);
    collect(child, out);
  }
}

}  // namespace

ExamineNailPolish::ExamineNailPolish(aOptionsFile& level)
    : BonusRound(names::kPolishName, level), m_self(std::make_shared<ExamineNailPolish*>(this)) {
  if (aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr) {
    getSounds(sounds, names::kBonusSoundGroup,
              {{names::kPolishSelectSound, &m_selectSound},
               {names::kPolishWrongSound, &m_wrongSound},
               {names::kPolishRightSound, &m_rightSound}});
  }

  GUI::Widget* root = guiutil::root();
  // Each widget that cannot be found is logged under the constructor's name, and the null it
  // returns is checked wherever it is used.
  auto find = [root](const char* name) { return guiutil::findOrLog(root, name, "ExamineNailPolish::ExamineNailPolish"); };

  m_board[0] = find(names::kPolishRack);
  m_board[1] = find(names::kPolishTray);
  for (GUI::Widget* part : m_board) {
    if (!part) continue;
    collect(part, m_reagents);
    collect(part, m_dishes);
  }
  for (Reagent* reagent : m_reagents) subscribeClick(reagent, m_self, &ExamineNailPolish::OnReagentClick);
  for (Dish* dish : m_dishes) subscribeClick(dish, m_self, &ExamineNailPolish::OnDishClick);

  m_result = find(names::kPolishResult);
  m_question = find(names::kPolishQuestion);
  m_right = find(names::kPolishRight);
  m_wrong = find(names::kPolishWrong);
  subscribeClick(find(names::kPolishRead), m_self, &ExamineNailPolish::OnReadResult);
  // All answer buttons share OnAnswer, which tells right from wrong by each button's tag.
  for (const char* answer : names::kPolishAnswers) subscribeClick(find(answer), m_self, &ExamineNailPolish::OnAnswer);
  subscribeClick(find(names::kPolishRightClose), m_self, &ExamineNailPolish::OnCloseAnswer);
  subscribeClick(find(names::kPolishWrongClose), m_self, &ExamineNailPolish::OnCloseAnswer);
  subscribeClick(find(names::kPolishRestart), m_self, &ExamineNailPolish::OnRestart);
  subscribeClick(find(names::kPolishBack), m_self, &ExamineNailPolish::OnBack);
  m_mark = find(names::kPolishMark);
  m_counter = find(names::kPolishCounter);

  // The widgets outlive every round: a new round starts from clean dishes and closed windows.
  Restart();
  for (GUI::Widget* window : {m_question, m_right, m_wrong}) {
    if (window) window->SetVisible(false);
  }
}

ExamineNailPolish::~ExamineNailPolish() {
  if (m_counter) m_counter->SetVisible(false);
}

// ---- Events ----

bool ExamineNailPolish::OnReagentClick(const GUI::EventArgs& args) {
  const auto* reagent = dynamic_cast<const Reagent*>(sourceOf(args));
  // No reagent can be picked while a dish is filling or once every dish has started. The number
  // picked also chooses the cursor in Update.
  if (!reagent || m_filling || m_allFilled) return true;
  m_selected = reagent->GetNumber();
  Play(m_selectSound);
  return true;
}

bool ExamineNailPolish::OnDishClick(const GUI::EventArgs& args) {
  auto* dish = dynamic_cast<Dish*>(sourceOf(args));
  // With no reagent in hand, a dish click is ignored.
  if (!dish || m_filling || m_selected < 0) return true;
  // A dish counts as wrong when its number differs from the reagent's or when its level is already
  // 0 or more. Resetting the timer makes each new wrong click restart the mark's timeout, and the
  // reagent stays in hand.
  if (m_selected != dish->GetNumber() || dish->GetLevel() >= 0.0f) {
    m_wrongDish = dish;
    m_wrongTimer = 0.0f;
    PlaceMark();
    Play(m_wrongSound);
    return true;
  }
  // Level 0 starts the dish's own filling. m_filling is remembered so that Update can tell when it
  // reaches 1, and the reagent is used up. Example with 4 dishes and this as the third right
  // click: 3 of 4 levels are non-negative, so m_allFilled stays false and the counter reads 3.
  dish->SetLevel(0.0f);
  m_filling = dish;
  m_selected = -1;
  m_allFilled = true;
  for (const Dish* other : m_dishes) m_allFilled = m_allFilled && other->GetLevel() >= 0.0f;
  ShowCount();
  Play(m_rightSound);
  return true;
}

bool ExamineNailPolish::OnReadResult(const GUI::EventArgs& /*args*/) {
  if (m_result) m_result->SetVisible(false);
  if (m_question) m_question->SetVisible(true);
  if (m_right) m_right->SetVisible(false);
  if (m_wrong) m_wrong->SetVisible(false);
  return true;
}

bool ExamineNailPolish::OnAnswer(const GUI::EventArgs& args) {
  const GUI::Widget* answer = sourceOf(args);
  // A nonzero tag marks the right answer.
  GUI::Widget* window = answer && answer->GetTag() != 0 ? m_right : m_wrong;
  if (window) {
    window->SetVisible(true);
    window->BringToFront();
  }
  return true;
}

bool ExamineNailPolish::OnCloseAnswer(const GUI::EventArgs& /*args*/) {
  // This is read before the windows are hidden: whichever answer window is open at that moment
  // decides between finishing and restarting.
  const bool right = IsShown(m_right);
  if (m_right) m_right->SetVisible(false);
  if (m_wrong) m_wrong->SetVisible(false);
  if (m_question) m_question->SetVisible(false);
  if (right) {
    Finish();
  } else {
    Restart();
  }
  return true;
}

bool ExamineNailPolish::OnRestart(const GUI::EventArgs& /*args*/) {
  Restart();
  return true;
}

bool ExamineNailPolish::OnBack(const GUI::EventArgs& /*args*/) {
  if (m_result) m_result->SetVisible(true);
  if (m_question) m_question->SetVisible(false);
  return true;
}

// ---- The round ----

void ExamineNailPolish::Restart() {
  // Clearing m_wrongDish before PlaceMark also hides the mark. The question and answer windows are
  // not touched here.
  for (Dish* dish : m_dishes) dish->SetLevel(Dish::kEmpty);
  m_selected = -1;
  m_allFilled = false;
  m_filling = nullptr;
  m_wrongDish = nullptr;
  PlaceMark();
  ShowCount();
  if (m_result) m_result->SetVisible(false);
}

void ExamineNailPolish::ShowCount() {
  if (!m_counter) return;
  int tried = 0;
  // Counts the dishes whose level is 0 or more, that is, started or full; each true adds 1.
  for (const Dish* dish : m_dishes) tried += dish->GetLevel() >= 0.0f;
  // Read each time: the locale server may have been reloaded since.
  m_counter->SetTextFormat(localeText(names::kPolishCounterKey), tried);
}

void ExamineNailPolish::PlaceMark() {
  // m_markOver always follows m_wrongDish, so a null wrong dish hides the mark.
  m_markOver = m_wrongDish;
  if (!m_mark) return;
  m_mark->SetVisible(m_markOver != nullptr);
  if (!m_markOver) return;
  // Centred on the dish, wherever the two hang in the tree.
  const GUI::Widget* parent = m_mark->GetParent();
  const int parentX = parent ? parent->GetAbsoluteX() : 0, parentY = parent ? parent->GetAbsoluteY() : 0;
  // The target is absolute and then shifted by the parent's absolute position. Example: a dish at
  // (300,200) of size 80×80, a 40×40 mark and a parent at (100,50) give (220,170).
  const int x = m_markOver->GetAbsoluteX() + (m_markOver->GetWidth() - m_mark->GetWidth()) / 2 - parentX;
  const int y = m_markOver->GetAbsoluteY() + (m_markOver->GetHeight() - m_mark->GetHeight()) / 2 - parentY;
  m_mark->SetPosition(static_cast<int16_t>(x), static_cast<int16_t>(y));
  m_mark->BringToFront();
}

bool ExamineNailPolish::IsShown(const GUI::Widget* window) const { return window && window->IsVisible(false); }

// True while any mouse button is held, or while the cursor is over a widget outside both board
// parts. False with no GUI server, no hovered widget, or the cursor over the board.
bool ExamineNailPolish::IsMouseTaken() const {
  const GUI::Server* server = GUI::Server::getSingleton();
  if (!server) return false;
  if (server->GetPressedButton() != GUI::Server::kNoButton) return true;
  const GUI::Widget* hover = server->GetHoverWidget();
  if (!hover) return false;
  for (const GUI::Widget* part : m_board) {
    if (part && (part == hover || part->IsAncestorOf(hover))) return false;
  }
  return true;
}

void ExamineNailPolish::Update(float seconds) {
  // The cursor only shows the reagent in hand while the round runs, neither the result nor the
  // question is open, and the mouse is free inside the click area. Its name uses m_selected + 1,
  // so an empty hand gives 0 and reagent 2 gives 3.
  if (!IsFinished() && !IsShown(m_result) && !IsShown(m_question) && !IsMouseTaken()) {
    const aInputServer* input = appInputServer();
    int32_t x = 0, y = 0;
    if (input) input->getCursorPos(x, y);
    GUI::WidgetHost* host = GUI::WidgetHost::Current();
    if (input && host && x >= names::kClickAreaLeft && x < names::kClickAreaRight && y >= 0 &&
        y < names::kClickAreaBottom) {
      char cursor[64];
      std::snprintf(cursor, sizeof cursor, names::kReagentCursorFormat, static_cast<int>(m_selected + 1));
      host->SetMouseCursor(cursor);
    }
  }

  // A filling ends when its dish reaches 1. The result and the default cursor only come after the
  // dish that made m_allFilled true.
  if (m_filling && m_filling->GetLevel() >= 1.0f) {
    m_filling = nullptr;
    if (m_allFilled) {
      if (GUI::WidgetHost* host = GUI::WidgetHost::Current()) host->SetMouseCursor(names::kDefaultCursor);
      if (m_result) {
        m_result->SetVisible(true);
        m_result->BringToFront();
      }
    }
  }

  if (m_wrongDish) {
    m_wrongTimer += seconds;
    // The mark stays up for kPolishWrongTime seconds after the latest wrong click.
    if (m_wrongTimer >= names::kPolishWrongTime) {
      m_wrongDish = nullptr;
      PlaceMark();
    }
  }
}

void ExamineNailPolish::Start() {
  // The base shows the panel with its text; then the board and counter appear and the count is
  // refreshed.
  BonusRound::Start();
  for (GUI::Widget* part : m_board) {
    if (part) part->SetVisible(true);
  }
  if (m_counter) m_counter->SetVisible(true);
  ShowCount();
}

void ExamineNailPolish::Stop() {
  BonusRound::Stop();
  for (GUI::Widget* part : m_board) {
    if (part) part->SetVisible(false);
  }
  if (m_counter) m_counter->SetVisible(false);
  // The reagent in hand stays on the desk.
  if (GUI::WidgetHost* host = GUI::WidgetHost::Current()) host->SetMouseCursor(names::kDefaultCursor);
}

// Only the two answer windows count; the result and question windows do not.
bool ExamineNailPolish::IsWindowOpen() const { return IsShown(m_right) || IsShown(m_wrong); }

std::vector<aRect> ExamineNailPolish::GetShownAreas() const {
  std::vector<aRect> parts;
  for (const GUI::Widget* part : m_board) {
    // Missing board parts are skipped, so the list may hold fewer than two rectangles.
    if (part) parts.push_back(guiutil::screenRect(*part));
  }
  return parts;
}

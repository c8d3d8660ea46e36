// The nail-polish examination: the player takes a reagent from the rack and puts it on the dish of
// the same number, which then fills with the colour of the reaction. With every dish filled the
// result window opens; its question is answered with one of three buttons. The right answer wins
// the round, a wrong one empties the dishes for the test to be made again. The round is played
// with widgets of the main GUI script, which outlive it: its handlers reach it only while it lives.
#pragma once

#include "game/bonus/bonus_round.h"

#include <cstdint>
#include <memory>
#include <vector>

class Dish;
class Reagent;

namespace GUI {
struct EventArgs;
}

class ExamineNailPolish : public BonusRound {
 public:
  explicit ExamineNailPolish(aOptionsFile& level);
  ~ExamineNailPolish() override;

  void Update(float seconds) override;
  // The board parts are shown with the panel and hidden with it; leaving puts the arrow back.
  void Start() override;
  void Stop() override;
  // An answer window is open.
  bool IsWindowOpen() const override;
  // The rack and the dishes with what they showed.
  std::vector<aRect> GetShownAreas() const override;

  const std::vector<Reagent*>& GetReagents() const { return m_reagents; }
  const std::vector<Dish*>& GetDishes() const { return m_dishes; }
  // The selected reagent's number, -1 for none.
  int32_t GetSelected() const { return m_selected; }
  bool IsAllFilled() const { return m_allFilled; }
  const Dish* GetFillingDish() const { return m_filling; }
  const Dish* GetWrongDish() const { return m_wrongDish; }

 private:
  bool OnReagentClick(const GUI::EventArgs& args);
  bool OnDishClick(const GUI::EventArgs& args);
  bool OnReadResult(const GUI::EventArgs& args);
  bool OnAnswer(const GUI::EventArgs& args);
  bool OnCloseAnswer(const GUI::EventArgs& args);
  bool OnRestart(const GUI::EventArgs& args);
  bool OnBack(const GUI::EventArgs& args);

  // Every dish empty, nothing selected, the result window closed.
  void Restart();
  // The mark over the wrong dish, or hidden without one.
  void PlaceMark();
  // The note says how many dishes hold their reagent.
  void ShowCount();
  // A button is held, or the pointer is on a widget other than the board's: that widget's cursor
  // stays.
  bool IsMouseTaken() const;
  bool IsShown(const GUI::Widget* window) const;

  GUI::Widget* m_board[2] = {nullptr, nullptr};
  GUI::Widget* m_result = nullptr;
  GUI::Widget* m_question = nullptr;
  GUI::Widget* m_right = nullptr;
  GUI::Widget* m_wrong = nullptr;
  std::vector<Reagent*> m_reagents;
  std::vector<Dish*> m_dishes;
  int32_t m_selected = -1;
  bool m_allFilled = false;
  Dish* m_filling = nullptr;
  Dish* m_wrongDish = nullptr;
  float m_wrongTimer = 0.0f;
  // The count of dishes tried, on the note beside the board.
  GUI::Widget* m_counter = nullptr;
  // The wrong-dish mark and the dish it is placed over.
  GUI::Widget* m_mark = nullptr;
  GUI::Widget* m_markOver = nullptr;
  aSound* m_selectSound = nullptr;
  aSound* m_wrongSound = nullptr;
  aSound* m_rightSound = nullptr;
  // What the widgets' handlers hold: cleared when the round goes.
  std::shared_ptr<ExamineNailPolish*> m_self;
};

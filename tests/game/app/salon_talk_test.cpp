// The salon's talks as a player clicks through them in the game as it ships, tips on: a single click
// on On, pressed or tapped at whatever moment, moves on only the line that was on the screen when it
// was pressed, and only once that line has been there a moment; every other line of the talk shows
// its full time. Chapter two's "Sir Aubrey" to Madame Ferrant is played click by click, and every
// question of every chapter line by line.
#include "game/rooms/salon.h"
#include "game/rooms/suspect.h"
#include "tests/game/support/real_game_fixture.h"

#include <set>
#include <string>
#include <vector>

namespace {

class SalonTalk : public gametest::RealGameTest {
 protected:
  void SetUp() override {
    RealGameTest::SetUp();
    // A player's frames; a row may play slower ones.
    frameMs = 20.0;
  }

  Salon* salon() const { return dynamic_cast<Salon*>(app->GetRoom(names::kSalonRoom)); }
  GUI::Widget* on() const { return inside(names::kTalkFrame, names::kNextReplica); }
  GUI::Widget* talkWindow() const { return inside(names::kTalkFrame, names::kTalkWindow); }
  void pointAtOn() {
    qpTestInjectMouseMove(app->getWindow(), on()->GetAbsoluteX() + on()->GetWidth() / 2,
                          on()->GetAbsoluteY() + on()->GetHeight() / 2);
  }
  void press(bool down) { qpTestInjectMouseButton(app->getWindow(), 0, down); }
  // The line of the chosen passenger's card that asks the question (its tag is the question's).
  GUI::Widget* lineAsking(int32_t question) const {
    for (GUI::Widget* child : app->Find(names::kSuspectsInfo)->GetChildren()) {
      if (child->IsA(names::kQuestionButtonClass) && child->IsVisible(true) && child->GetTag() == question) return child;
    }
    return nullptr;
  }
  // The passenger's card, chosen by a click on the passenger, past the balloons that explain it.
  void choose(Suspect* passenger) {
    clearTheWay();
    if (salon()->GetCurrentSuspect() == passenger) return;
    choosePassenger(passenger, passenger->GetName());
  }
  // The talk's line on the screen now: which talk, which line.
  std::pair<bool, int32_t> lineNow() const { return {salon()->IsClosingPhase(), salon()->GetReplicaIndex()}; }
  // The line has been on the screen: it is neither on its way in nor on its way out.
  bool lineStands() const {
    return salon()->GetReplicaTimer() >= names::kReplicaFadeIn &&
           salon()->GetReplicaTimer() < salon()->GetReplicaDuration() - names::kReplicaFadeOut;
  }

  // What the talk window showed, line by line in the order they came: each line's time on the
  // screen at full strength, and the time it was given.
  struct Shown {
    std::wstring text;
    float given = 0.0f;
    double full = 0.0;
  };
  std::vector<Shown> shown;
  void step(double ms) {
    frame(ms);
    if (!salon()->IsTalking() || salon()->GetReplicaTimer() < 0.0f) return;
    const std::wstring& text = talkWindow()->GetText();
    if (shown.empty() || shown.back().text != text) shown.push_back(Shown{text, salon()->GetReplicaDuration(), 0.0});
    if (talkWindow()->GetAlpha(true) >= 0.9f) shown.back().full += ms / 1000.0;
  }
  void step() { step(frameMs); }
  // Frames until a line has come up (or the talk is over).
  void playToTheNextLine() {
    for (int frames = 0; frames < 1000 && salon()->IsTalking(); ++frames) {
      const float before = salon()->GetReplicaTimer();
      step();
      const float now = salon()->GetReplicaTimer();
      if (now >= 0.0f && (before < 0.0f || now < before)) return;
    }
  }
  void playWhile(const std::function<bool()>& going, double most = 60.0) {
    for (double played = 0.0; played < most && going(); played += frameMs / 1000.0) step();
  }

  // The passenger asked the question, every line of the talk (and of the good-bye that may follow)
  // with a press made before it came up, let go once it has been there a moment; then clicked on.
  void sweep(Suspect* passenger, int32_t question) {
    ASSERT_NO_FATAL_FAILURE(choose(passenger));
    GUI::Widget* line = lineAsking(question);
    ASSERT_NE(line, nullptr);
    clickOn(line);
    ASSERT_TRUE(salon()->IsTalking());
    // The first line comes up in the frame after the click on the question, the press with it.
    pointAtOn();
    press(true);
    for (int lines = 0; lines < 40; ++lines) {
      playToTheNextLine();
      if (!salon()->IsTalking()) break;
      const std::pair<bool, int32_t> now = lineNow();
      SCOPED_TRACE(std::string(now.first ? "good-bye" : "question") + " line " + std::to_string(now.second));
      playWhile([this] { return salon()->GetReplicaTimer() < names::kCardClickDelay + 0.2f; });
      press(false);
      step();
      EXPECT_TRUE(lineNow() == now && lineStands()) << "the press made before the line came up moved it on";
      EXPECT_FALSE(talkWindow()->GetText().empty());
      EXPECT_GE(talkWindow()->GetAlpha(true), 0.9f);
      // A click of its own moves it on; the next press is made as it fades.
      press(true);
      step();
      press(false);
      step();
      EXPECT_FALSE(lineStands()) << "a click on a line shown a moment did not move it on";
      press(true);
    }
    press(false);
    step();
    ASSERT_FALSE(salon()->IsTalking());
  }

  gametest::PrivateHome home;
};

// Madame Ferrant is asked "Sir Aubrey" from the salon's first visit of chapter two on, the tips and
// the help as a new player meets them; each row asks it with one click on On of its own and lets the
// talk run. Only a click pressed on a line that has been on the screen a moment moves it on: Dolbrec's
// line, her answer ("Knew him? In 1912 ..."), his next line and hers all show their full time else.
TEST_F(SalonTalk, OneClickOnOnMovesOnOnlyTheLineItWasPressedOn) {
  enum Click {
    // Pressed in the first frame that shows the question's first line, let go in the next.
    kAsTheFirstLineShows,
    // Pressed in the frame the question's first line comes up in, let go after its first moment.
    kPressedBeforeTheFirstLine,
    // Pressed as Dolbrec's line fades out by itself, let go after her answer's first moment.
    kPressedAsHisLineEnds,
    // Tapped between the frame his line ends in and the one her answer comes up in.
    kTappedAsHerAnswerComes,
    // Pressed on the question itself, carried over to On and let go there.
    kCarriedFromTheQuestion,
    // Pressed and let go on Dolbrec's line once it has been on the screen a moment.
    kOnHisLine,
  };
  const struct {
    const char* what;
    Click click;
    // The frames around the click.
    double frameMs;
    // The line the click moves on, or -1 for none.
    int32_t movesOn;
  } rows[] = {
      {"a click on his line", kOnHisLine, 20.0, 0},
      {"a click as the question's first line shows", kAsTheFirstLineShows, 20.0, -1},
      {"a press made before the question's first line came up", kPressedBeforeTheFirstLine, 20.0, -1},
      {"a press made as his line ended by itself, let go on her answer", kPressedAsHisLineEnds, 20.0, -1},
      {"a tap as her answer comes", kTappedAsHerAnswerComes, 20.0, -1},
      {"a tap as her answer comes, two frames a second", kTappedAsHerAnswerComes, 450.0, -1},
      {"a press on the question carried over to On", kCarriedFromTheQuestion, 20.0, -1},
      {"a click on his line", kOnHisLine, 20.0, 0},
  };

  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  ASSERT_TRUE(g_player.showTips);
  post(GameApp::kStartLevelMessage, 2);
  frames(0.5);
  clearTheWayAndWaitOut();
  clickOn(inside(names::kGamePanel, names::kBtnSalon));
  frames(1.0);
  ASSERT_TRUE(app->IsInSalon());
  Suspect* ferrant = salon()->GetSuspects().at("ferrant");
  int32_t sirAubrey = -1;
  const auto& questions = ferrant->GetQuestions();
  for (size_t i = 0; i < questions.size(); ++i) {
    if (questions[i]->key == "dlg2.ferrant.sir_aubrey") sirAubrey = static_cast<int32_t>(i);
  }
  ASSERT_GE(sirAubrey, 0);
  ASSERT_EQ(questions[static_cast<size_t>(sirAubrey)]->replicas.size(), 4u);
  // Her card's balloons read and closed first, the pointer resting: no row's press meets one.
  ASSERT_NO_FATAL_FAILURE(choose(ferrant));
  clearTheWayAndWaitOut();

  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    ASSERT_NO_FATAL_FAILURE(choose(ferrant));
    GUI::Widget* line = lineAsking(sirAubrey);
    ASSERT_NE(line, nullptr);
    shown.clear();
    frameMs = 20.0;
    if (row.click == kCarriedFromTheQuestion) {
      qpTestInjectMouseMove(app->getWindow(), line->GetAbsoluteX() + line->GetWidth() / 2, line->GetAbsoluteY() + line->GetHeight() / 2);
      step();
      press(true);
      step();
      pointAtOn();
      step();
      press(false);
      step();
      EXPECT_FALSE(salon()->IsTalking()) << "a press let go off the question asked it";
    }
    clickOn(line);
    ASSERT_TRUE(salon()->IsTalking());
    const SuspectQuestion* asked = salon()->GetCurrentQuestion();
    ASSERT_EQ(asked, questions[static_cast<size_t>(sirAubrey)].get());

    switch (row.click) {
      case kAsTheFirstLineShows:
        step();
        pointAtOn();
        press(true);
        step();
        press(false);
        step();
        break;
      case kPressedBeforeTheFirstLine:
        pointAtOn();
        press(true);
        playWhile([this] { return salon()->GetReplicaTimer() < names::kCardClickDelay + 0.3f; });
        press(false);
        step();
        break;
      case kPressedAsHisLineEnds:
        playWhile([this] { return salon()->GetReplicaTimer() < salon()->GetReplicaDuration() - names::kReplicaFadeOut + 0.1f; });
        pointAtOn();
        press(true);
        playWhile([this] { return salon()->GetReplicaIndex() == 0 || salon()->GetReplicaTimer() < names::kCardClickDelay + 0.3f; });
        press(false);
        step();
        break;
      case kTappedAsHerAnswerComes:
        pointAtOn();
        playWhile([this] { return salon()->GetReplicaTimer() < salon()->GetReplicaDuration() - 1.0f; });
        frameMs = row.frameMs;
        playWhile([this] { return salon()->GetReplicaIndex() == 0; });
        ASSERT_EQ(salon()->GetReplicaTimer(), Salon::kReplicaNotStarted);
        press(true);
        press(false);
        step();
        step();
        frameMs = 20.0;
        break;
      case kCarriedFromTheQuestion:
        break;
      case kOnHisLine:
        playWhile([this] { return salon()->GetReplicaTimer() < names::kCardClickDelay + 0.3f; });
        pointAtOn();
        press(true);
        step();
        press(false);
        step();
        break;
    }
    // The talk runs on by itself.
    playWhile([this] { return salon()->IsTalking(); });
    ASSERT_FALSE(salon()->IsTalking());
    ASSERT_EQ(shown.size(), asked->replicas.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      const std::string words(shown[i].text.begin(), shown[i].text.end());
      EXPECT_EQ(shown[i].text, asked->replicas[i].text) << "line " << i;
      // At full strength but for its fades (it reaches full strength a frame short of its fade-in's end).
      const bool cutShort = shown[i].full < shown[i].given - names::kReplicaFadeIn - names::kReplicaFadeOut;
      EXPECT_EQ(cutShort, static_cast<int32_t>(i) == row.movesOn)
          << "\"" << words << "\" at full strength " << shown[i].full << " s of " << shown[i].given << " s";
    }
  }
}

// Every question of every chapter, and every passenger's good-bye, asked line by line with a press
// made before each line came up and let go once it has been there a moment: the press moves on no
// line, each shows its words at full strength, and only a click of its own moves it on.
TEST_F(SalonTalk, NoLineOfAnyQuestionMovesOnUnderAPressMadeBeforeIt) {
  frameMs = 100.0;
  ASSERT_NO_FATAL_FAILURE(startAsNewPlayer("Tess"));
  int talks = 0;
  for (int level = 1; level <= 6; ++level) {
    SCOPED_TRACE("chapter " + std::to_string(level));
    post(GameApp::kStartLevelMessage, level);
    frames(0.5);
    clearTheWayAndWaitOut();
    if (salon()->GetNewQuestionCount() == 0) continue;
    enterSalonPastItsFirstTip();
    ASSERT_TRUE(app->IsInSalon());
    // The questions open from the start first, then those that wait for a find or for another
    // question, all opened at once (a question the same find withdraws has been asked by then).
    std::set<std::string> swept;
    for (int pass = 0; pass < 2; ++pass) {
      if (pass == 1) {
        if (salon()->GetCurrentSuspect()) {
          clickOn(app->Find(names::kExitQuestions));
          frames(0.3);
        }
        std::vector<std::string> finds;
        for (const auto& entry : salon()->GetSuspects()) {
          for (const auto& question : entry.second->GetQuestions()) {
            if (!question->open && !question->asked) finds.push_back(question->condition);
          }
        }
        for (const std::string& find : finds) salon()->NotifyClue(find);
      }
      for (bool more = true; more;) {
        more = false;
        for (const auto& entry : salon()->GetSuspects()) {
          Suspect* passenger = entry.second;
          const auto& questions = passenger->GetQuestions();
          size_t q = 0;
          while (q < questions.size() && (!questions[q]->open || swept.count(questions[q]->key))) ++q;
          if (q == questions.size()) continue;
          const SuspectQuestion& question = *questions[q];
          SCOPED_TRACE(question.key);
          swept.insert(question.key);
          ASSERT_NO_FATAL_FAILURE(sweep(passenger, static_cast<int32_t>(q)));
          ++talks;
          more = true;
        }
      }
    }
    for (const auto& entry : salon()->GetSuspects()) {
      for (const auto& question : entry.second->GetQuestions()) {
        EXPECT_TRUE(swept.count(question->key) || !question->open) << question->key << " was never asked";
      }
    }
    clearTheWay();
    clickOn(inside(names::kGamePanel, names::kBtnMap));
    frames(0.5);
  }
  EXPECT_GT(talks, 20);
}

}  // namespace

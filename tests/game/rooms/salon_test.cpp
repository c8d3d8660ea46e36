// The salon: the level's topic sections, choosing a suspect and the question list, talks replica by
// replica with their timing, fades, steps back and forth, skip and the closing talk, the clues that
// asked questions report, the biography box, the way out, and the salon's record in a saved game.
#include "game/rooms/salon.h"

#include "engine/gfx/a_imagemanager.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "game/rooms/suspect.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guistaticimage.h"
#include "platform/testing.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace gametest {
namespace {

const float kFrame = 1.0f / 60.0f;
const uint32_t kLineColour = 0xFF112233u;

// The salon's windows: the status line above the scene, the question card at its right, the talk
// across its bottom; none of them over a suspect.
const char kScript[] = R"(
window info_salon
{
AreaRect 0 0 140 40
Visible 0
}
window suspects_room
{
AreaRect 140 0 660 30
Visible 0
statictext no_questions
{
AreaRect 10 10 600 12
Font small
}
}
window suspects_info
{
AreaRect 620 60 170 300
Visible 0
statictext SUSPECT_NAME
{
AreaRect 0 0 170 12
Font small
}
statictext q_header
{
AreaRect 0 14 170 12
Font small
}
crossbutton q0
{
AreaRect 4 40 160 12
Font small
FontSize 1
TextColor FF112233 FF445566 FF778899 FF000000
}
crossbutton q1
{
AreaRect 4 0 160 12
Font small
FontSize 1
TextColor FF112233 FF445566 FF778899 FF000000
}
crossbutton q2
{
AreaRect 4 0 160 12
Font small
FontSize 1
TextColor FF112233 FF445566 FF778899 FF000000
}
imagebutton exit_q
{
AreaRect 0 260 60 20
}
}
window talk_frame
{
AreaRect 140 430 660 170
Visible 0
staticimage talk_face
{
AreaRect 4 4 96 112
NormalImage face
}
statictext talk_window
{
AreaRect 110 4 500 100
Font small
}
imagebutton prev_replica
{
AreaRect 110 130 40 20
Tag -1
}
imagebutton next_replica
{
AreaRect 160 130 40 20
Tag 1
}
imagebutton skip_question
{
AreaRect 210 130 40 20
}
}
)";

// Three suspects of 20 x 20 side by side; Miss Venn has face 3.
const char kObjects[] =
    "[ferrant]\nClass = Suspect\nImage = portrait\nX = 20\nY = 100\nFaceIndex = 1\n"
    "[ashcombe]\nClass = Suspect\nImage = portrait\nX = 120\nY = 100\nFaceIndex = 2\n"
    "[venn]\nClass = Suspect\nImage = portrait\nX = 220\nY = 100\nFaceIndex = 3\n";

// Miss Venn's name is asked at once; the cup withdraws the cocoa; the pen opens its question, and
// asking her name opens the one about her father. Quist is no suspect.
const char kLevel[] =
    "[General]\nTime = 600\n[Room.salon]\nItemsCount = 0 0 0\n"
    "[Topics.venn]\nname =\ncocoa = !item:galley.cup\npen = item:library.pen\nfather = topic:venn.name\nbye = auto_end\n"
    "[Topics.ferrant]\nletter =\n"
    "[Topics.quist]\nmoustache =\n"
    "[topics.ashcombe]\nclocks =\n";

const char kTexts[] =
    "venn.name \"Miss Cora Venn\"\nvenn.bio \"Typist.\"\nferrant.name \"Madame Ferrant\"\n"
    "dlg2.venn.name \"Your name\"\n"
    "dlg2.venn.name_1 \"Sir Aubrey kept late hours\"\ndlg2.venn.name_2p \"And you?\"\n"
    "dlg2.venn.cocoa \"The cocoa\"\ndlg2.venn.cocoa_1 \"I never touched it.\"\n"
    "dlg2.venn.pen \"The pen\"\ndlg2.venn.pen_1 \"It is mine.\"\n"
    "dlg2.venn.father \"Your father\"\ndlg2.venn.father_1 \"He made clocks.\"\ndlg2.venn.father_2p \"In London?\"\n"
    "dlg2.venn.bye_1 \"Good night, Mr Dolbrec.\"\ndlg2.venn.bye_2p \"Good night.\"\n"
    "dlg2.ferrant.letter \"The letter\"\ndlg2.ferrant.letter_1 \"Burn it.\"\n"
    "questions_header \"Ask about\"\nno_questions \"Nothing to ask\"\n"
    "choose_suspect \"Choose someone\"\nno_more_questions \"All is said\"\n";

class SalonTest : public GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    g_player.level = 2;
    addSound(names::kSuspectSelectSound);
    addImage(names::kFaceStripImage, 4 * names::kFaceWidth, names::kFaceHeight,
             std::vector<uint32_t>(4 * names::kFaceWidth * names::kFaceHeight, 0xFFFFFFFFu));
    load(fontList() + kScript);
    gui->InitializeWidgets();
    qpTestSetClockNs(1000000000);

    const std::string root = folder + "rooms/salon/";
    std::filesystem::create_directories(root + "images");
    std::filesystem::create_directories(root + "sounds");
    std::filesystem::create_directories(folder + "loc");
    writePicture("rooms/salon/images/portrait.png", 60, 20, std::vector<uint32_t>(1200, 0xFF808080u));
    writePicture("rooms/salon/images/background.png", 4, 4, std::vector<uint32_t>(16, 0xFF102030u));
    qp2dtest::writeFile(root + "images/ImageList.txt", "background.png 8888 8888\nportrait.png 8888 8888\n");
    qp2dtest::writeFile(root + "sounds/SoundList.txt", "");
    qp2dtest::writeFile(root + "sounds/ambient.ini", "[quiet]\nmusvolume = 0.5\n");
    qp2dtest::writeFile(root + "objects.ini", kObjects);
    qp2dtest::writeFile(root + "items.ini", "");
    qp2dtest::writeFile(folder + "loc/room_salon.txt", "");
    qp2dtest::writeFile(folder + "talks.txt", kTexts);
    locale.loadFile("data:talks.txt", "");
    qp2dtest::writeFile(folder + "level2.ini", kLevel);
  }
  void TearDown() override {
    salons.clear();
    g_player = PlayerProfile();
    qpTestUseRealClock();
    GameGuiTest::TearDown();
  }

  // A salon given the level and entered, as the game makes it; the earlier ones stay.
  Salon& make() {
    salons.push_back(std::make_unique<Salon>());
    salon = salons.back().get();
    aOptionsFile level("data:level2.ini");
    salon->Init(level);
    salon->Enter(nullptr);
    return *salon;
  }
  // The same without the earlier ones, whose buttons would answer too.
  Salon& remake() {
    salons.clear();
    return make();
  }
  Suspect* suspect(const std::string& name) const { return salon->GetSuspects().at(name); }

  // One frame of the game: the input, the room, then the GUI.
  void frame(float seconds = kFrame) {
    input()->update();
    salon->Update(seconds);
    gui->Update(seconds);
  }
  void play(float seconds) {
    for (float left = seconds; left > 1e-6f; left -= kFrame) frame(std::min(kFrame, left));
  }
  // A left click at the point, one frame of no time each for the move, the press and the release.
  void press(int x, int y) {
    moveTo(x, y);
    frame(0.0f);
    button(0, true);
    frame(0.0f);
    button(0, false);
    frame(0.0f);
  }
  void choose(const std::string& name) {
    const Suspect* chosen = suspect(name);
    press(static_cast<int>(chosen->GetX()) + 10, static_cast<int>(chosen->GetY()) + 10);
  }
  void clickOn(const std::string& name) {
    const GUI::Widget* target = widget(name);
    press(target->GetAbsoluteX() + target->GetWidth() / 2, target->GetAbsoluteY() + target->GetHeight() / 2);
  }
  // Asks the question on the line and lets the talk run to its end.
  void ask(int line) {
    clickOn("q" + std::to_string(line));
    ASSERT_TRUE(salon->IsTalking());
    for (int frames = 0; salon->IsTalking() && frames < 6000; ++frames) frame();
  }
  static std::vector<std::string> keys(const Suspect& s) {
    std::vector<std::string> list;
    for (const auto& q : s.GetQuestions()) list.push_back(q->key);
    return list;
  }
  static const SuspectQuestion* question(const Suspect& s, const std::string& key) {
    for (const auto& q : s.GetQuestions()) {
      if (q->key == key) return q.get();
    }
    return nullptr;
  }
  uint32_t lineColour(int line) const {
    return dynamic_cast<GUI::ButtonBase*>(widget("q" + std::to_string(line)))->GetNormalTextColor();
  }
  bool visible(const std::string& name) const { return widget(name)->IsVisible(); }
  std::wstring textOf(const std::string& name) const { return widget(name)->GetText(); }
  int faceShown() const {
    return dynamic_cast<GUI::StaticImage*>(widget(names::kTalkFace))->GetNormalRect().x / names::kFaceWidth;
  }
  // Plays until the talk reaches the replica (of the closing talk when closing is set).
  void playTo(int32_t index, bool closing) {
    for (int frames = 0; frames < 6000; ++frames) {
      if (salon->GetReplicaIndex() == index && salon->IsClosingPhase() == closing && salon->GetReplicaTimer() >= 0.0f) return;
      frame();
    }
    FAIL() << "the talk never reached replica " << index;
  }

  aLocaleServer locale;
  std::vector<std::unique_ptr<Salon>> salons;
  Salon* salon = nullptr;
};

TEST_F(SalonTest, TheLevelsTopicSectionsGiveQuestionsAndAnUnknownSuspectIsOnlyLogged) {
  Salon& room = make();
  EXPECT_TRUE(room.IsKind(ShipRoom::kSalon));
  EXPECT_FALSE(room.IsKind(ShipRoom::kSpyRoom));
  EXPECT_TRUE(room.PausesTimer());
  EXPECT_EQ(room.CanGiveHint(), -1);
  ASSERT_EQ(room.GetSuspects().size(), 3u);

  EXPECT_EQ(keys(*suspect("venn")),
            std::vector<std::string>({"dlg2.venn.name", "dlg2.venn.cocoa", "dlg2.venn.pen", "dlg2.venn.father"}));
  EXPECT_EQ(question(*suspect("venn"), "dlg2.venn.father")->condition, "topic:dlg2.venn.name");
  EXPECT_EQ(suspect("venn")->GetClosingReplicas().size(), 2u);
  EXPECT_EQ(keys(*suspect("ferrant")), std::vector<std::string>({"dlg2.ferrant.letter"}));
  // The unknown suspect's section is logged and gives nobody a question; a section whose name
  // only looks like a topic section is not one.
  EXPECT_TRUE(log->contains("Invalid suspect 'quist' in questions section!"));
  EXPECT_FALSE(log->contains("Invalid suspect 'ashcombe'"));
  EXPECT_TRUE(suspect("ashcombe")->GetQuestions().empty());
  EXPECT_EQ(room.GetNewQuestionCount(), 3);
  EXPECT_FALSE(room.IsCompleted());

  // The first visit shows the game's help; the status line asks for a choice.
  EXPECT_EQ(context.helpCalls, 1);
  EXPECT_TRUE(visible(names::kSuspectsRoom) && visible(names::kInfoSalon));
  EXPECT_FALSE(visible(names::kSuspectsInfo) || visible(names::kTalkFrame));
  frame();
  EXPECT_EQ(textOf(names::kNoQuestionsLine), L"Choose someone");
  room.Leave(nullptr);
  EXPECT_FALSE(visible(names::kSuspectsRoom) || visible(names::kInfoSalon));
  room.Enter(nullptr);
  EXPECT_EQ(context.helpCalls, 1);
}

TEST_F(SalonTest, AChosenSuspectListsItsOpenQuestionsTheNewOnesInRed) {
  Salon& room = make();
  // Suspects with new questions are highlighted at once.
  EXPECT_FLOAT_EQ(suspect("venn")->GetHighlight(), 1.0f);
  EXPECT_FLOAT_EQ(suspect("ferrant")->GetHighlight(), 1.0f);
  EXPECT_FLOAT_EQ(suspect("ashcombe")->GetHighlight(), 0.0f);

  choose("venn");
  EXPECT_EQ(room.GetCurrentSuspect(), suspect("venn"));
  EXPECT_TRUE(visible(names::kSuspectsInfo) && visible(names::kSuspectName));
  EXPECT_EQ(textOf(names::kSuspectName), L"Miss Cora Venn");
  EXPECT_FALSE(visible(names::kNoQuestionsLine));
  EXPECT_EQ(textOf(names::kQuestionHeader), L"Ask about");
  // The others step aside while she has something new.
  EXPECT_EQ(suspect("ferrant")->GetState(), SpyObject::kFound);
  EXPECT_EQ(suspect("ashcombe")->GetState(), SpyObject::kFound);

  EXPECT_EQ(textOf("q0"), L"Your name");
  EXPECT_EQ(textOf("q1"), L"The cocoa");
  EXPECT_FALSE(visible("q2"));
  EXPECT_EQ(lineColour(0), names::kNewQuestionColour);
  EXPECT_EQ(widget("q1")->GetY(), widget("q0")->GetY() + widget("q0")->GetHeight());
  EXPECT_EQ(widget("q1")->GetTag(), 1);

  // Clicks on the question card choose nobody; out of the card the others come back.
  clickOn(names::kExitQuestions);
  EXPECT_EQ(room.GetCurrentSuspect(), nullptr);
  EXPECT_FALSE(visible(names::kSuspectsInfo));
  for (const char* name : {"ferrant", "ashcombe", "venn"}) {
    EXPECT_EQ(suspect(name)->GetState(), SpyObject::kInPicture) << name;
    EXPECT_TRUE(suspect(name)->IsClickable()) << name;
  }

  // A suspect with nothing new leaves the others in place, and says so.
  choose("ashcombe");
  EXPECT_EQ(room.GetCurrentSuspect(), suspect("ashcombe"));
  EXPECT_EQ(suspect("venn")->GetState(), SpyObject::kInPicture);
  EXPECT_FALSE(visible(names::kQuestionHeader));
  EXPECT_EQ(textOf(names::kQuestionHeader), L"Nothing to ask");
  EXPECT_FALSE(visible("q0"));
  // A click on nothing, or on the suspect already chosen, changes nothing.
  press(700, 500);
  choose("ashcombe");
  EXPECT_EQ(room.GetCurrentSuspect(), suspect("ashcombe"));
}

TEST_F(SalonTest, AReplicaOf26CharactersLastsTwoSecondsAndTheExtraAndFadesInAndOut) {
  Salon& room = make();
  choose("venn");
  clickOn("q0");
  ASSERT_TRUE(room.IsTalking());
  EXPECT_TRUE(visible(names::kTalkFrame));
  EXPECT_EQ(room.GetCurrentQuestion()->key, "dlg2.venn.name");
  frame(0.0f);
  ASSERT_EQ(std::wstring(L"Sir Aubrey kept late hours").size(), 26u);
  EXPECT_EQ(textOf(names::kTalkWindow), L"Sir Aubrey kept late hours");
  EXPECT_FLOAT_EQ(room.GetReplicaDuration(), 2.0f + names::kReplicaExtraTime);
  EXPECT_EQ(faceShown(), 3);
  EXPECT_TRUE(visible(names::kPrevReplica) && visible(names::kNextReplica) && visible(names::kSkipQuestion));

  frame(names::kReplicaFadeIn / 2.0f);
  EXPECT_NEAR(widget(names::kTalkWindow)->GetAlpha(true), 0.5f, 1e-4f);
  frame(names::kReplicaFadeIn / 2.0f);
  EXPECT_NEAR(widget(names::kTalkWindow)->GetAlpha(true), 1.0f, 1e-4f);
  const float left = room.GetReplicaDuration() - room.GetReplicaTimer();
  frame(left - names::kReplicaFadeOut / 2.0f);
  EXPECT_NEAR(widget(names::kTalkWindow)->GetAlpha(true), 0.5f, 1e-3f);
  frame(names::kReplicaFadeOut / 2.0f - 0.001f);
  EXPECT_EQ(room.GetReplicaIndex(), 0);
  frame(0.002f);
  EXPECT_EQ(room.GetReplicaIndex(), 1);

  // The second replica is the detective's.
  frame(0.0f);
  EXPECT_EQ(textOf(names::kTalkWindow), L"And you?");
  EXPECT_EQ(faceShown(), 0);
  // Nothing moves while a box is open.
  context.modal = true;
  play(5.0f);
  EXPECT_EQ(room.GetReplicaIndex(), 1);
  context.modal = false;
}

TEST_F(SalonTest, AskingReportsItsTopicOnceAndTheClosingTalkFollowsTheLastNewQuestion) {
  Salon& room = make();
  // The cup withdraws the cocoa: asked without a word, and nothing new.
  room.NotifyClue("item:galley.cup");
  EXPECT_FALSE(room.HasNewQuestionsFlag());
  EXPECT_EQ(suspect("venn")->CountNewQuestions(), 1);
  EXPECT_EQ(room.GetNewQuestionCount(), 2);

  choose("venn");
  EXPECT_EQ(textOf("q0"), L"Your name");
  EXPECT_FALSE(visible("q1"));
  clickOn("q0");
  playTo(1, false);
  // Her only new question, but asking it opens the one about her father: she has more to tell, and
  // no good-bye comes yet.
  bool saidGoodNight = false;
  for (int frames = 0; room.IsTalking() && frames < 6000; ++frames) {
    frame();
    saidGoodNight = saidGoodNight || room.IsClosingPhase();
  }
  EXPECT_FALSE(saidGoodNight);

  // Asking reported the topic: the question about her father opens, new.
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.name")->asked);
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.father")->open);
  EXPECT_TRUE(room.HasNewQuestionsFlag());
  EXPECT_EQ(context.mapProgressCalls, 1);
  EXPECT_FALSE(visible(names::kTalkFrame));
  EXPECT_EQ(room.GetCurrentSuspect(), suspect("venn"));
  EXPECT_EQ(textOf("q0"), L"Your name");
  EXPECT_EQ(lineColour(0), kLineColour);
  EXPECT_EQ(textOf("q1"), L"Your father");
  EXPECT_EQ(lineColour(1), names::kNewQuestionColour);

  // Asked again: the same talk without the closing one, and no report (a second one would take
  // the question about her father back).
  room.ClearNewQuestionsFlag();
  ask(0);
  EXPECT_FALSE(room.HasNewQuestionsFlag());
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.father")->open);
  EXPECT_FALSE(question(*suspect("venn"), "dlg2.venn.father")->asked);

  // Her last new question: the closing talk follows it, and she has nothing more; the card goes and
  // the others come back.
  clickOn("q1");
  playTo(0, true);
  EXPECT_EQ(textOf(names::kTalkWindow), L"Good night, Mr Dolbrec.");
  EXPECT_EQ(suspect("venn")->CountNewQuestions(), 0);
  for (int frames = 0; room.IsTalking() && frames < 6000; ++frames) frame();
  EXPECT_EQ(room.GetCurrentSuspect(), nullptr);
  EXPECT_FALSE(visible(names::kSuspectsInfo));
  EXPECT_EQ(suspect("ferrant")->GetState(), SpyObject::kInPicture);
  EXPECT_FLOAT_EQ(suspect("venn")->GetHighlight(), 0.0f);
  EXPECT_EQ(room.GetNewQuestionCount(), 1);
  EXPECT_FALSE(room.IsCompleted());

  choose("ferrant");
  ask(0);
  EXPECT_EQ(room.GetNewQuestionCount(), 0);
  EXPECT_TRUE(room.IsCompleted());
  frame();
  EXPECT_EQ(textOf(names::kNoQuestionsLine), L"All is said");
}

TEST_F(SalonTest, PrevOnTheFirstClosingReplicaGoesBackToTheQuestionsLastAndNextMovesOn) {
  Salon& room = make();
  room.NotifyClue("item:galley.cup");
  choose("venn");
  // Her name asked, the question about her father is her last new one.
  ask(0);
  clickOn("q1");
  playTo(0, false);
  // Next, once the replica has been on a moment, cuts it short: it fades out at once.
  play(names::kCardClickDelay);
  clickOn(names::kNextReplica);
  EXPECT_FLOAT_EQ(room.GetReplicaTimer(), room.GetReplicaDuration() - names::kReplicaFadeOut);
  play(names::kReplicaFadeOut + 0.05f);
  EXPECT_EQ(room.GetReplicaIndex(), 1);

  playTo(0, true);
  play(names::kCardClickDelay);
  clickOn(names::kPrevReplica);
  // The replica still fades out before the talk goes back.
  EXPECT_TRUE(room.IsClosingPhase());
  play(names::kReplicaFadeOut + 0.05f);
  EXPECT_FALSE(room.IsClosingPhase());
  EXPECT_EQ(room.GetReplicaIndex(), 1);
  frame(0.0f);
  EXPECT_EQ(textOf(names::kTalkWindow), L"In London?");

  // Back on the question's first replica, prev plays it again.
  play(names::kCardClickDelay);
  clickOn(names::kPrevReplica);
  play(names::kReplicaFadeOut + 0.05f);
  EXPECT_EQ(room.GetReplicaIndex(), 0);
  EXPECT_FALSE(room.IsClosingPhase());
  play(names::kCardClickDelay);
  clickOn(names::kPrevReplica);
  play(names::kReplicaFadeOut + 0.05f);
  EXPECT_EQ(room.GetReplicaIndex(), 0);
  EXPECT_TRUE(room.IsTalking());

  // On again: past her last replica the closing talk follows once more.
  play(names::kCardClickDelay);
  clickOn(names::kNextReplica);
  playTo(0, true);
  EXPECT_EQ(textOf(names::kTalkWindow), L"Good night, Mr Dolbrec.");
}

// A click on On or Back moves a line on only once the line has been on the screen a moment, and only
// when it was pressed there: a press made before the line came up, on the line before (which moved
// on by itself meanwhile) or as the question was chosen, was meant for what was there then, however
// long it is held.
TEST_F(SalonTest, ALineTakesNoStepInItsFirstMomentNorFromAPressMadeBeforeIt) {
  struct Case {
    const char* when;
    // The talk's first line, or the reply that replaced it.
    int32_t line;
    // The line's time on the screen when the click is let go.
    float into;
    bool pressedBefore;
    bool steps;
  };
  const Case cases[] = {
      {"the reply at once", 1, 0.0f, false, false},
      {"the reply just short of the moment", 1, names::kCardClickDelay - 0.05f, false, false},
      {"the reply, pressed on the line before", 1, 0.05f, true, false},
      {"the reply, pressed on the line before and let go after the moment", 1, names::kCardClickDelay + 0.3f, true, false},
      {"the reply once the moment is over", 1, names::kCardClickDelay + 0.05f, false, true},
      {"the first line at once", 0, 0.0f, false, false},
      {"the first line just short of the moment", 0, names::kCardClickDelay - 0.05f, false, false},
      {"the first line, pressed before it came and let go after the moment", 0, names::kCardClickDelay + 0.3f, true, false},
      {"the first line once the moment is over", 0, names::kCardClickDelay + 0.05f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    Salon& room = remake();
    room.NotifyClue("item:galley.cup");
    choose("venn");
    const GUI::Widget* on = widget(names::kNextReplica);
    const int x = on->GetAbsoluteX() + on->GetWidth() / 2, y = on->GetAbsoluteY() + on->GetHeight() / 2;
    clickOn("q0");
    if (c.line == 1) {
      playTo(0, false);
      play(room.GetReplicaDuration() - room.GetReplicaTimer() - 0.1f);
    }
    if (c.pressedBefore) {
      // Pointed and pressed in one frame: the first line starts in it.
      moveTo(x, y);
      button(0, true);
      frame(0.0f);
    }
    // The line before runs out by itself and the detective's reply follows; the first line comes
    // with the talk.
    playTo(c.line, false);
    play(c.into);
    if (c.pressedBefore) {
      button(0, false);
      frame(0.0f);
    } else {
      press(x, y);
    }
    EXPECT_EQ(room.GetReplicaIndex(), c.line);
    EXPECT_EQ(room.GetReplicaTimer() >= room.GetReplicaDuration() - names::kReplicaFadeOut, c.steps);
    if (!c.steps) {
      // The line is there to be read past the time a step would have faded it out.
      play(names::kReplicaFadeOut + 0.1f);
      EXPECT_EQ(room.GetReplicaIndex(), c.line);
      EXPECT_EQ(textOf(names::kTalkWindow), c.line == 0 ? L"Sir Aubrey kept late hours" : L"And you?");
    }
  }
}

TEST_F(SalonTest, SkipEndsTheTalkAfterTheFadeWithoutTheClosingTalk) {
  Salon& room = make();
  room.NotifyClue("item:galley.cup");
  choose("venn");
  clickOn("q0");
  playTo(0, false);
  play(0.2f);
  clickOn(names::kSkipQuestion);
  // The replica fades out first.
  EXPECT_TRUE(room.IsTalking());
  play(names::kReplicaFadeOut - 0.05f);
  EXPECT_TRUE(room.IsTalking());
  EXPECT_TRUE(visible(names::kTalkFrame));
  play(0.1f);
  EXPECT_FALSE(room.IsTalking());
  EXPECT_FALSE(visible(names::kTalkFrame));
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.name")->asked);
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.father")->open);
  EXPECT_NE(textOf(names::kTalkWindow), L"Good night, Mr Dolbrec.");

  // Skipped in the closing talk: the talk ends after the fade there too.
  Salon& again = remake();
  again.NotifyClue("item:galley.cup");
  choose("venn");
  ask(0);
  clickOn("q1");
  playTo(0, true);
  play(0.2f);
  clickOn(names::kSkipQuestion);
  play(names::kReplicaFadeOut + 0.05f);
  EXPECT_FALSE(again.IsTalking());
}

TEST_F(SalonTest, TheSuspectsNameShowsTheBiographyWithTheSuspectsFace) {
  make();
  choose("venn");
  clickOn(names::kSuspectName);
  ASSERT_EQ(context.boxes.size(), 1u);
  const QueuedBox& box = context.boxes[0];
  EXPECT_EQ(box.box, names::kMsgSuspectBio);
  EXPECT_EQ(box.textKey, "venn.bio");
  EXPECT_EQ(box.image, images.getImage(names::kFaceStripImage, ""));
  EXPECT_EQ(box.part.x, 3 * names::kFaceWidth);
  EXPECT_EQ(box.part.width, names::kFaceWidth);
  EXPECT_EQ(box.part.height, names::kFaceHeight);
}

TEST_F(SalonTest, ASavedGameLoadsWithOneCopyOfEveryQuestion) {
  Salon& room = make();
  room.NotifyClue("item:library.pen");
  choose("venn");
  ask(0);
  const std::vector<std::string> savedKeys = keys(*suspect("venn"));
  const int32_t savedCount = room.GetNewQuestionCount();
  ASSERT_EQ(savedKeys.size(), 4u);
  const std::string path = folder + "save.dat";
  SaveLoadSystem saves(1);
  saves.BeginSave(path, 1);
  saves.SaveEntity(room);
  ASSERT_TRUE(saves.EndSave());

  // The game loads the level first, whose topics make the questions afresh; the save follows.
  Salon& loaded = remake();
  ASSERT_TRUE(saves.Load(path, 1));
  ASSERT_TRUE(saves.LoadEntity(loaded));
  EXPECT_EQ(keys(*suspect("venn")), savedKeys);
  EXPECT_TRUE(question(*suspect("venn"), "dlg2.venn.name")->asked);
  EXPECT_EQ(loaded.GetNewQuestionCount(), savedCount);
  loaded.CountNewQuestions();
  EXPECT_EQ(loaded.GetNewQuestionCount(), savedCount);
}

TEST_F(SalonTest, TheRecordIsTheNewQuestionCountThenTheSearchRoomsAndADamagedOneIsRefused) {
  Salon& room = make();
  room.NotifyClue("item:library.pen");
  std::vector<uint8_t> bytes;
  SaveWriter out(bytes);
  SaveLoadSystem saves(1);
  room.Save(saves, out);
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), std::vector<uint8_t>({4, 0, 0, 0}));
  std::vector<uint8_t> searchRoom;
  SaveWriter rest(searchRoom);
  room.SpyRoom::Save(saves, rest);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 4, bytes.end()), searchRoom);

  Salon& other = make();
  for (size_t size = 0; size < bytes.size(); ++size) {
    SaveReader cut(bytes.data(), size);
    EXPECT_FALSE(other.Load(saves, cut)) << size;
  }
  EXPECT_EQ(other.GetNewQuestionCount(), 3);
  SaveReader whole(bytes.data(), bytes.size());
  ASSERT_TRUE(other.Load(saves, whole));
  EXPECT_EQ(other.GetNewQuestionCount(), 4);
  EXPECT_EQ(other.GetVisitCount(), room.GetVisitCount());
}

}  // namespace
}  // namespace gametest

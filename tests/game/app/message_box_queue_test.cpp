// The message-box queue on a real GUI server: boxes of a script shown one at a time, answered by
// clicks on their buttons through the input seam, the flags' refusal and actions, and the layout
// with and without a picture.
#include "game/core/message_box_queue.h"

#include "engine/sound/a_sound.h"
#include "game/core/names.h"
#include "gui/a_guistaticimage.h"
#include "tests/game/support/game_gui_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes every action the queue asks for.
class Recorder : public MessageBoxQueue::Actions {
 public:
  void GoToMap() override { done.push_back("map"); }
  void EnterSalon() override { done.push_back("salon"); }
  void EnterDetectiveRoom() override { done.push_back("detective"); }
  void HighlightRoomButtons() override { done.push_back("highlight"); }
  void CloseLevel() override { done.push_back("close"); }
  void RestartLevel() override { done.push_back("restart"); }

  std::vector<std::string> done;
};

// A box 300 x 200 at (x, y): the text over its width, the picture's place over the text's left
// part, the button below both.
std::string box(const char* name, int x, int y) {
  // Builds the script of one box 300 x 200 at (x, y), hidden until queued (Visible 0), with three
  // children placed relative to the box: the picture's place 100 x 80 at (20, 10), the text 260 x
  // 150 at (20, 10), and the button 60 x 24 at (120, 170).
  return std::string("staticimage ") + name + "\n{\nAreaRect " + std::to_string(x) + " " + std::to_string(y) +
         " 300 200\nVisible 0\n"
         "staticimage msg_image\n{\nAreaRect 20 10 100 80\nStatic 1\n}\n"
         "statictext msg_text\n{\nAreaRect 20 10 260 150\nFont small\nStatic 1\n}\n"
         "imagebutton msg_button\n{\nAreaRect 120 170 60 24\n}\n}\n";
}

class MessageBoxes : public gametest::GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    // The portrait (50 x 40) fits inside the picture's place of 100 x 80 as it is, while the
    // poster (400 x 100) is wider than that place and must shrink.
    addImage("portrait", 50, 40, std::vector<uint32_t>(50 * 40, 0xFF806040u));
    addImage("poster", 400, 100, std::vector<uint32_t>(400 * 100, 0xFF204060u));
    addSound("room_clear");
    // The four boxes sit at (10, 10), (400, 10), (10, 300) and (400, 300), so no box of 300 x 200
    // overlaps another and a click on one button reaches only its own box; msgbox_clue is a window
    // rather than a static image, for the wrong-type case.
    load(fontList() + box(names::kMsgText, 10, 10) + box(names::kMsgTimeOver, 400, 10) +
         box(names::kMsgRoomClear, 10, 300) + box(names::kMsgSuspectBio, 400, 300) +
         "window msgbox_clue\n{\nAreaRect 0 0 10 10\n}\n" + "cursor hand\n{\nImage portrait\n}\n");
    gui->InitializeWidgets();
    // The queue is bound to the GUI only after its widgets are initialised, so the boxes it looks
    // up by name already exist.
    queue.SetupGui(gui.get());
  }
  void TearDown() override {
    queue.Forget();
    GameGuiTest::TearDown();
  }

  bool shown(const char* name) const { return widget(name)->IsVisible(true); }
  GUI::Widget* child(const char* boxName, const char* name) const { return widget(boxName)->FindChild(name, true); }
  // Clicks the box's button where the player sees it.
  void answer(const char* boxName) {
    GUI::Widget* button = child(boxName, names::kMsgBoxButtonChild);
    // Clicks 5 px inside the button's top-left corner in screen coordinates, so the answer goes
    // through the same input path as a player's click; the button is 60 x 24, so the point is
    // always inside it.
    click(button->GetAbsoluteX() + 5, button->GetAbsoluteY() + 5);
  }
  bool queueText(const char* boxName, int flags, const std::wstring& text = L"text") {
    // A box with text only: no picture and no sound.
    return queue.Queue(boxName, flags, text, nullptr, nullptr);
  }

  Recorder actions;
  // The recorder is declared before the queue, so it is constructed first and destroyed after the
  // queue that holds it.
  MessageBoxQueue queue{actions};
};

TEST_F(MessageBoxes, BoxesShowOneAtATimeInTheirOrder) {
  ASSERT_TRUE(queueText(names::kMsgText, 0, L"first"));
  ASSERT_TRUE(queueText(names::kMsgRoomClear, 0, L"second"));
  ASSERT_TRUE(queueText(names::kMsgText, 0, L"third"));
  EXPECT_TRUE(shown(names::kMsgText));
  EXPECT_FALSE(shown(names::kMsgRoomClear));
  EXPECT_EQ(child(names::kMsgText, names::kMsgBoxTextChild)->GetText(), L"first");
  // While a box is shown, the GUI's cursor is the message-box cursor.
  EXPECT_EQ(gui->GetCurrentMouseCursor(), gui->GetMouseCursor(names::kMessageBoxCursor));

  answer(names::kMsgText);
  EXPECT_FALSE(shown(names::kMsgText));
  EXPECT_TRUE(shown(names::kMsgRoomClear));
  EXPECT_EQ(child(names::kMsgRoomClear, names::kMsgBoxTextChild)->GetText(), L"second");

  answer(names::kMsgRoomClear);
  // The same box is shown again for the third request, now with the third text.
  EXPECT_TRUE(shown(names::kMsgText));
  EXPECT_EQ(child(names::kMsgText, names::kMsgBoxTextChild)->GetText(), L"third");
  answer(names::kMsgText);
  EXPECT_TRUE(queue.IsEmpty());
  EXPECT_FALSE(shown(names::kMsgText));
}

TEST_F(MessageBoxes, ATimeOverBoxRefusesEveryLaterRequestUntilItIsClosed) {
  ASSERT_TRUE(queueText(names::kMsgTimeOver, MessageBoxQueue::kRestartLevel));
  EXPECT_FALSE(queueText(names::kMsgText, MessageBoxQueue::kGoToMap));
  EXPECT_FALSE(queueText(names::kMsgRoomClear, 0));
  EXPECT_EQ(queue.GetCount(), 1u);
  // The refused requests leave the count at one and the last flags unchanged.
  EXPECT_EQ(queue.GetLastFlags(), MessageBoxQueue::kRestartLevel);

  answer(names::kMsgTimeOver);
  EXPECT_EQ(actions.done, std::vector<std::string>{"restart"});
  EXPECT_TRUE(queueText(names::kMsgText, 0));
}

TEST_F(MessageBoxes, TheLastAcceptedFlagsDecideTheActionAfterTheLastBox) {
  // A refusing box behind others only starts refusing once it is accepted.
  ASSERT_TRUE(queueText(names::kMsgText, MessageBoxQueue::kEnterDetectiveRoom));
  ASSERT_TRUE(queueText(names::kMsgRoomClear, MessageBoxQueue::kGoToMap));
  // After the first box no action runs: only the answer to the last box triggers one, chosen by
  // the last accepted flags (here kGoToMap, not kEnterDetectiveRoom).
  answer(names::kMsgText);
  EXPECT_TRUE(actions.done.empty());
  answer(names::kMsgRoomClear);
  EXPECT_EQ(actions.done, std::vector<std::string>{"map"});

  struct Case {
    int flags;
    const char* action;
  };
  // The bare numbers are flag values for which the test expects no action at all.
  const Case cases[] = {{0, nullptr},
                        {MessageBoxQueue::kGoToMap, "map"},
                        {2, nullptr},
                        {MessageBoxQueue::kEnterSalon, "salon"},
                        {MessageBoxQueue::kEnterDetectiveRoom, "detective"},
                        {MessageBoxQueue::kHighlightRoomButtons, "highlight"},
                        {0x80, nullptr},
                        {0x81, nullptr},
                        {MessageBoxQueue::kCloseLevel, "close"},
                        {MessageBoxQueue::kRestartLevel, "restart"}};
  for (const Case& c : cases) {
    actions.done.clear();
    // Each case starts on an empty queue, so its own flags are the last accepted ones.
    ASSERT_TRUE(queueText(names::kMsgText, c.flags)) << c.flags;
    answer(names::kMsgText);
    EXPECT_EQ(actions.done, c.action ? std::vector<std::string>{c.action} : std::vector<std::string>{}) << c.flags;
  }
}

TEST_F(MessageBoxes, AnAnswerOnAnEmptyQueueOnlyHidesTheBox) {
  // A box the script leaves visible, and a box whose button is pressed after the queue emptied.
  widget(names::kMsgRoomClear)->SetVisible(true);
  ASSERT_TRUE(queueText(names::kMsgText, MessageBoxQueue::kGoToMap));
  answer(names::kMsgText);
  ASSERT_EQ(actions.done, std::vector<std::string>{"map"});

  widget(names::kMsgText)->SetVisible(true);
  // Pressing a box's button while that box is not queued only hides it: kMsgText stays visible,
  // and no further action is recorded.
  answer(names::kMsgRoomClear);
  EXPECT_FALSE(shown(names::kMsgRoomClear));
  EXPECT_TRUE(shown(names::kMsgText));
  answer(names::kMsgText);
  EXPECT_FALSE(shown(names::kMsgText));
  EXPECT_EQ(actions.done, std::vector<std::string>{"map"});
  EXPECT_TRUE(queue.IsEmpty());
}

TEST_F(MessageBoxes, AMissingOrWronglyTypedBoxIsLoggedAndRefused) {
  // A name with no widget and a widget that is not a static image are both refused, each with its
  // own log line, and nothing is added to the queue.
  EXPECT_FALSE(queueText("msgbox_nowhere", 0));
  EXPECT_TRUE(log->contains("message box \"msgbox_nowhere\" was not found"));
  EXPECT_FALSE(queueText(names::kMsgClue, 0));
  EXPECT_TRUE(log->contains("message box \"msgbox_clue\" must be a GUI::StaticImage"));
  EXPECT_TRUE(queue.IsEmpty());
  // Nothing of it stays: the next box shows at once.
  EXPECT_TRUE(queueText(names::kMsgText, 0));
  EXPECT_TRUE(shown(names::kMsgText));
}

TEST_F(MessageBoxes, APictureFitsItsPlaceAndMovesTheTextAside) {
  GUI::Widget* text = child(names::kMsgSuspectBio, names::kMsgBoxTextChild);
  auto* picture = dynamic_cast<GUI::StaticImage*>(child(names::kMsgSuspectBio, names::kMsgBoxImageChild));
  // Returns the area as a vector, so a failed comparison prints all four numbers.
  auto area = [](const GUI::Widget* w) {
    const aRect& a = w->GetArea();
    return std::vector<int>{a.x, a.y, a.width, a.height};
  };

  // A small picture keeps its size, centred in its place; a wide one shrinks to fit it.
  aImage* portrait = images.getImage("portrait", "");
  ASSERT_TRUE(queue.Queue(names::kMsgSuspectBio, 0, L"bio", portrait, nullptr));
  EXPECT_TRUE(picture->IsVisible(true));
  // Centred in its place: x = 20 + (100 - 50) / 2 = 45 and y = 10 + (80 - 40) / 2 = 30.
  EXPECT_EQ(area(picture), (std::vector<int>{45, 30, 50, 40}));
  // The text keeps its right edge at 280 (20 + 260), but now starts at 107, 12 px to the right of
  // the picture's right edge (45 + 50), so its width is 280 - 107 = 173.
  EXPECT_EQ(area(text), (std::vector<int>{107, 10, 173, 150}));
  answer(names::kMsgSuspectBio);

  ASSERT_TRUE(queue.Queue(names::kMsgSuspectBio, 0, L"bio", images.getImage("poster", ""), nullptr));
  // Scaled by 100 / 400 = 0.25 to 100 x 25, the poster fills its place's width at x = 20, and y =
  // 10 + (80 - 25) / 2 = 37 after truncation.
  EXPECT_EQ(area(picture), (std::vector<int>{20, 37, 100, 25}));
  answer(names::kMsgSuspectBio);

  // One face of a strip.
  const aRect face{10, 0, 20, 40};
  // The last argument picks a 20 x 40 part of the portrait, starting at x = 10, as the part shown.
  ASSERT_TRUE(queue.Queue(names::kMsgSuspectBio, 0, L"bio", portrait, nullptr, face));
  EXPECT_EQ(area(picture), (std::vector<int>{60, 30, 20, 40}));
  // The part is centred in the place, x = 20 + (100 - 20) / 2 = 60, and the widget's source
  // rectangle starts at the part's x of 10.
  EXPECT_EQ(picture->GetNormalRect().x, 10);
  answer(names::kMsgSuspectBio);

  ASSERT_TRUE(queue.Queue(names::kMsgSuspectBio, 0, L"no picture", nullptr, nullptr));
  EXPECT_FALSE(picture->IsVisible(true));
  // Without a picture, the picture widget is hidden and the text gets back its script area.
  EXPECT_EQ(area(text), (std::vector<int>{20, 10, 260, 150}));
  answer(names::kMsgSuspectBio);

  // And back: the layout starts from the script's places every time.
  ASSERT_TRUE(queue.Queue(names::kMsgSuspectBio, 0, L"bio", portrait, nullptr));
  EXPECT_EQ(area(text), (std::vector<int>{107, 10, 173, 150}));
  EXPECT_EQ(area(picture), (std::vector<int>{45, 30, 50, 40}));
}

TEST_F(MessageBoxes, TheBoxSSoundPlaysWhenItShows) {
  aSound* sound = sounds.getSound("room_clear", "");
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(queueText(names::kMsgText, 0));
  ASSERT_TRUE(queue.Queue(names::kMsgRoomClear, 0, L"clear", nullptr, sound));
  // The sound's box waits behind the first box, so it does not play on being queued, only once the
  // first box is answered and this one shows.
  EXPECT_FALSE(sound->isPlaying());
  answer(names::kMsgText);
  EXPECT_TRUE(sound->isPlaying());
}

}  // namespace

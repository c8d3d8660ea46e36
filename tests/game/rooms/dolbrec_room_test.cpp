// The detective's room: evidence registered from found clue items, the room list in its colours,
// the evidence panels and comments, bonus mode with its round, skipping and finishing the round,
// the level's evidence kept or dropped, and the room's record.
#include "game/rooms/dolbrec_room.h"

#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/save_load_system.h"
#include "game/bonus/jigsaw_puzzle.h"
#include "game/services/evidence.h"
#include "gui/a_guibuttonbase.h"
#include "tests/game/support/game_gui_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::QueuedBox;

// Two panels (galley, stateroom) with evidence; the dropper has two pieces, the second with its
// comment in the second box. Map buttons named like the rooms, one of which has no panel.
const char kScript[] = R"(
roombutton galley
{
AreaRect 0 0 10 10
}
window dolbrec_info
{
AreaRect 140 0 200 300
Visible 0
window dolbrec_rooms
{
AreaRect 20 40 160 200
crossbutton line0
{
AreaRect 20 0 140 12
Font small
FontSize 1
}
crossbutton line1
{
AreaRect 20 0 140 12
Font small
FontSize 1
}
}
staticimage dolbrec_sign
{
AreaRect 0 0 10 6
}
}
window evidence_room
{
AreaRect 340 0 460 600
Visible 0
window galley
{
AreaRect 0 0 460 600
Visible 0
evidence cocoa_tin
{
AreaRect 10 10 5 5
NormalImage ev_tin
}
evidence dropper_1
{
AreaRect 100 10 5 5
NormalImage ev_tin
}
evidence dropper_2
{
AreaRect 200 10 5 5
NormalImage ev_tin
Tag 1
}
evidence spoon_3
{
AreaRect 300 10 5 5
NormalImage ev_tin
}
}
window stateroom
{
AreaRect 0 0 460 600
Visible 0
evidence cocoa_cup
{
AreaRect 10 200 5 5
NormalImage ev_tin
}
}
}
statictext bonus_info
{
AreaRect 150 6 640 40
Font small
Visible 0
imagebutton skip_bonus_round
{
AreaRect 560 550 60 20
}
}
window bonus_complete
{
AreaRect 300 250 200 100
Visible 0
imagebutton finalize_bonus_round
{
AreaRect 50 50 100 30
}
}
roombutton library
{
AreaRect 0 0 10 10
}
)";

// Fixture for the detective's room tests: it loads the script's widgets, sets the player to level
// 2 and gives each test a new DolbrecRoom.
class DolbrecRoomTest : public gametest::GameGuiTest {
 protected:
  void SetUp() override {
    GameGuiTest::SetUp();
    // g_player is global and the tests change its level, so a copy is kept here and put back in
    // TearDown.
    saved = g_player;
    g_player.level = 2;
    // The pixel count is width times height, 40 x 20 = 800. The 30 x 30 image is the only one 30
    // pixels wide, so a width of 30 on a comment box's image shows it used ev_tin_large rather
    // than the panels' 40-wide ev_tin.
    addImage("ev_tin", 40, 20, std::vector<uint32_t>(800, 0xFF8040C0u));
    addImage("ev_tin_large", 30, 30, std::vector<uint32_t>(900, 0xFF8040C0u));
    // The list.<room> keys give the room list its line texts. The level-2 completed key is the one
    // the won round's box asks for.
    qp2dtest::writeFile(folder + "texts.txt",
                        "list.galley \"The Galley\"\nlist.stateroom \"Stateroom B-12\"\n"
                        "lev2.completed \"Every order matched.\"\n");
    locale.loadFile("data:texts.txt", "");
    load(fontList() + kScript);
    gui->InitializeWidgets();
    room = std::make_unique<DolbrecRoom>(names::kDetectiveRoom);
  }
  void TearDown() override {
    // The room is destroyed first, while the player and the fixture's GUI it used still exist.
    room.reset();
    g_player = saved;
    GameGuiTest::TearDown();
  }

  // The level file: its final evidence and bonus section.
  void init(const std::string& bonus, const std::string& finalEvidence = "stateroom.cocoa_cup") {
    // The bonus text is appended as it stands, so an empty string gives a level with no
    // [BonusRound] section. FinalEvidence defaults to the stateroom's cup.
    qp2dtest::writeFile(folder + "level.ini", "[General]\nTime = 900\nFinalEvidence = " + finalEvidence + "\n" + bonus);
    levelFile.load(folder + "level.ini");
    // Init may run more than once on the same room. Each call reloads the level, which drops the
    // evidence not yet kept by OnLevelClosed.
    room->Init(levelFile);
  }
  // A 2 x 1 jigsaw.
  std::string jigsawSection() {
    // 40 x 30 = 1200 pixels. With PuzzleDim 2 1 the puzzle has two pieces, so it is not won on its
    // own at the first update, unlike the 1 x 1 puzzle later.
    writePicture("bonus/jigsaw/photo.jpg", 40, 30, std::vector<uint32_t>(1200, 0xFF808080u));
    return "[BonusRound]\nClass = JigsawPuzzle\nImage = photo\nPuzzleDim = 2 1\n";
  }
  GUI::Widget* line(int i) { return widget("line" + std::to_string(i)); }
  static uint32_t textColor(GUI::Widget* w) { return dynamic_cast<GUI::ButtonBase*>(w)->GetTextColor(); }
  // Clicks one pixel inside the widget's top-left corner, in screen coordinates.
  void clickWidget(GUI::Widget* w) { click(w->GetAbsoluteX() + 1, w->GetAbsoluteY() + 1); }
  std::vector<std::string> boxKeys() const {
    std::vector<std::string> keys;
    // Joining box name and text key lets one vector comparison check both, in the order the boxes
    // were queued.
    for (const QueuedBox& box : context.boxes) keys.push_back(box.box + " " + box.textKey);
    return keys;
  }

  PlayerProfile saved;
  aLocaleServer locale;
  aOptionsFile levelFile;
  std::unique_ptr<DolbrecRoom> room;
};

TEST_F(DolbrecRoomTest, EvidenceKeysNameARoomPanelAndItsItemOrItsNumberedPieces) {
  init("");
  // A key is <panel>.<item>. cocoa_tin is a direct child of the galley panel, so it registers as
  // one entry.
  EXPECT_TRUE(room->RegisterFoundItem("galley.cocoa_tin"));
  // Only numbered pieces: dropper_1 and dropper_2, nothing after the first missing number.
  EXPECT_TRUE(room->RegisterFoundItem("galley.dropper"));
  // A gap before the first number: no piece at all.
  EXPECT_FALSE(room->RegisterFoundItem("galley.spoon"));
  // Without the dot there is no panel part, so nothing is registered.
  EXPECT_FALSE(room->RegisterFoundItem("galleycocoa_tin"));
  EXPECT_FALSE(room->RegisterFoundItem("galley.no_such_item"));
  // No panel of that name in the evidence window (a map button of the name is no panel).
  EXPECT_FALSE(room->RegisterFoundItem("library.cocoa_tin"));
  EXPECT_FALSE(room->RegisterFoundItem("pantry.cocoa_tin"));
  // A widget of the whole tree named like the item is no evidence of this room.
  EXPECT_FALSE(room->RegisterFoundItem("galley.cocoa_cup"));

  const auto& evidence = room->GetEvidence();
  // Entries keep registration order, and the dropper adds its pieces in number order.
  ASSERT_EQ(evidence.size(), 3u);
  EXPECT_EQ(evidence[0].item, "cocoa_tin");
  EXPECT_EQ(evidence[1].item, "dropper_1");
  EXPECT_EQ(evidence[2].item, "dropper_2");
  for (const EvidenceEntry& entry : evidence) {
    EXPECT_EQ(entry.room, "galley");
    EXPECT_TRUE(entry.pending);
  }
  // All three entries share one room, which is listed once and marked new.
  ASSERT_EQ(room->GetEvidenceRooms().size(), 1u);
  EXPECT_TRUE(room->GetEvidenceRooms()[0].isNew);
}

TEST_F(DolbrecRoomTest, RoomsWithNewEvidenceAreListedInRedUntilTheirLineIsClicked) {
  init("");
  // The stateroom is registered first, so it takes the first list line, whatever the alphabet
  // says.
  room->RegisterFoundItem("stateroom.cocoa_cup");
  room->RegisterFoundItem("galley.cocoa_tin");
  room->Enter(nullptr);
  EXPECT_TRUE(widget(names::kDolbrecInfo)->IsVisible(true));
  EXPECT_EQ(line(0)->GetText(), L"Stateroom B-12");
  EXPECT_EQ(line(1)->GetText(), L"The Galley");
  // Stacked: the second line under the first.
  EXPECT_EQ(line(1)->GetY(), line(0)->GetY() + line(0)->GetHeight());
  // Every room with new evidence starts red.
  EXPECT_EQ(textColor(line(0)), 0xFFFF4040u);
  EXPECT_EQ(textColor(line(1)), 0xFFFF4040u);
  EXPECT_FALSE(widget(names::kDolbrecSign)->IsVisible(true));

  clickWidget(line(1));
  EXPECT_EQ(room->GetSelectedRoom(), "galley");
  // The pointer is moved off the list and a frame is run before the colours are read, so nothing
  // is under the pointer.
  moveTo(790, 590);
  update();
  EXPECT_EQ(textColor(line(1)), 0xFF606060u);
  EXPECT_EQ(textColor(line(0)), 0xFFFF4040u);
  EXPECT_TRUE(widget(names::kDolbrecSign)->IsVisible(true));
  EXPECT_EQ(widget(names::kDolbrecSign)->GetY(), line(1)->GetY() + (line(1)->GetHeight() - 6) / 2);
  // The sign, 10 wide, ends left of the selected line's X.
  EXPECT_LT(widget(names::kDolbrecSign)->GetX() + 10, line(1)->GetX());

  // Leaving and coming back keeps the colours; new evidence of the galley makes it red again,
  // but a selected room is read on entry and goes grey.
  room->Leave(nullptr);
  room->RegisterFoundItem("galley.dropper");
  room->Enter(nullptr);
  update();
  EXPECT_EQ(textColor(line(1)), 0xFF606060u);
  // Index 1 is the galley, in first-registration order. It is still selected, so entering reads it
  // at once.
  EXPECT_FALSE(room->GetEvidenceRooms()[1].isNew);
}

TEST_F(DolbrecRoomTest, MoreRoomsThanLinesListOnlyWhatFitsAndUnusedLinesHide) {
  init("");
  // With no evidence at all, no line is shown.
  room->Enter(nullptr);
  EXPECT_FALSE(line(0)->IsVisible(true));
  EXPECT_FALSE(line(1)->IsVisible(true));
  room->Leave(nullptr);
  room->RegisterFoundItem("galley.cocoa_tin");
  room->Enter(nullptr);
  EXPECT_TRUE(line(0)->IsVisible(true));
  // One room fills only the first line, and the second stays hidden.
  EXPECT_FALSE(line(1)->IsVisible(true));
}

TEST_F(DolbrecRoomTest, ARoomsPanelShowsExactlyItsRegisteredEvidence) {
  init("");
  room->RegisterFoundItem("galley.dropper");
  room->Enter(nullptr);
  clickWidget(line(0));
  EXPECT_TRUE(widget(names::kEvidenceRoom)->IsVisible(true));
  GUI::Widget* panel = widget(names::kEvidenceRoom)->FindChild("galley", false);
  EXPECT_EQ(room->GetShownPanel(), panel);
  EXPECT_TRUE(panel->IsVisible(true));
  // cocoa_tin sits in the galley panel but was never registered, so it stays hidden.
  EXPECT_FALSE(widget("cocoa_tin")->IsVisible(true));
  EXPECT_TRUE(widget("dropper_1")->IsVisible(true));
  EXPECT_TRUE(widget("dropper_2")->IsVisible(true));
  // Only the selected room's panel is shown.
  EXPECT_FALSE(widget("stateroom")->IsVisible(true));

  room->Leave(nullptr);
  // Leaving hides both the evidence window and the room list.
  EXPECT_FALSE(widget(names::kEvidenceRoom)->IsVisible(true));
  EXPECT_FALSE(widget(names::kDolbrecInfo)->IsVisible(true));
}

TEST_F(DolbrecRoomTest, ClickingEvidenceShowsItsCommentWithTheLargerPicture) {
  init("");
  room->RegisterFoundItem("galley.dropper");
  room->Enter(nullptr);
  clickWidget(line(0));
  clickWidget(widget("dropper_1"));
  // dropper_2 has Tag 1 and its comment goes to the _2 box, while the untagged piece uses the
  // plain one. Each text key is evd.<room>.<item>.
  clickWidget(widget("dropper_2"));
  EXPECT_EQ(boxKeys(), (std::vector<std::string>{"msgbox_comment evd.galley.dropper_1",
                                                  "msgbox_comment_2 evd.galley.dropper_2"}));
  ASSERT_NE(context.boxes[0].image, nullptr);
  // A width of 30 can only come from ev_tin_large.
  EXPECT_EQ(context.boxes[0].image->getWidth(), 30);
}

TEST_F(DolbrecRoomTest, EnteringWithNoEvidenceSaysSoAndTheFirstVisitShowsHelp) {
  init("");
  room->Enter(nullptr);
  // An empty room gets the no-clues box, and the first visit also calls help.
  EXPECT_EQ(boxKeys(), std::vector<std::string>{"msgbox_text dolbrec_room_no_clues"});
  EXPECT_EQ(context.helpCalls, 1);
  room->Leave(nullptr);
  room->RegisterFoundItem("galley.cocoa_tin");
  room->Enter(nullptr);
  // The second visit adds no box and no help, so the count stays at one.
  EXPECT_EQ(context.boxes.size(), 1u);
  EXPECT_EQ(context.helpCalls, 1);
}

// The first chapters end with their rounds on the desk before the board is ever open.
TEST_F(DolbrecRoomTest, TheFirstVisitAfterTheRoundsShowsHelp) {
  init(jigsawSection());
  context.levelComplete = true;
  // Visits made in bonus mode show no help; it is held back until the first ordinary visit.
  for (int round = 0; round < 2; ++round) {
    room->Enter(nullptr);
    room->Leave(nullptr);
  }
  EXPECT_EQ(context.helpCalls, 0);
  context.levelComplete = false;
  room->Enter(nullptr);
  EXPECT_EQ(context.helpCalls, 1);
  room->Leave(nullptr);
  room->Enter(nullptr);
  EXPECT_EQ(context.helpCalls, 1);
}

TEST_F(DolbrecRoomTest, BonusModeOnlyWhenTheLevelIsComplete) {
  init(jigsawSection());
  // The Class key picks the round's type; here it is the jigsaw.
  ASSERT_NE(dynamic_cast<JigsawPuzzle*>(room->GetBonusRound()), nullptr);
  room->Enter(nullptr);
  // Until the level is complete, the room opens as the ordinary room list.
  EXPECT_FALSE(room->IsBonusMode());
  EXPECT_FALSE(widget(names::kBonusPanel)->IsVisible(true));
  EXPECT_TRUE(widget(names::kDolbrecInfo)->IsVisible(true));
  room->Leave(nullptr);

  context.levelComplete = true;
  room->Enter(nullptr);
  EXPECT_TRUE(room->IsBonusMode());
  EXPECT_TRUE(widget(names::kBonusPanel)->IsVisible(true));
  EXPECT_FALSE(widget(names::kDolbrecInfo)->IsVisible(true));
  EXPECT_FALSE(widget(names::kBonusComplete)->IsVisible(true));
  // No help and no review box in bonus mode; the room number of the entry is 0.
  EXPECT_EQ(context.helpCalls, 1);
  EXPECT_EQ(room->GetRoomNumberText(), L"200");
  EXPECT_TRUE(room->PausesTimer());
  // -1 here means the room offers no hint.
  EXPECT_EQ(room->CanGiveHint(), -1);

  room->Leave(nullptr);
  EXPECT_FALSE(widget(names::kBonusPanel)->IsVisible(true));
}

TEST_F(DolbrecRoomTest, AWonRoundShowsTheCompletedTextOnceThenTheFinishWindow) {
  init(jigsawSection());
  context.levelComplete = true;
  room->Enter(nullptr);
  auto* jigsaw = dynamic_cast<JigsawPuzzle*>(room->GetBonusRound());
  ASSERT_NE(jigsaw, nullptr);
  jigsaw->Finish();
  // The finish window waits while a box is open.
  context.modal = true;
  room->Update(0.01f);
  EXPECT_EQ(boxKeys(), std::vector<std::string>{"msgbox_completed lev2.completed"});
  EXPECT_FALSE(widget(names::kBonusComplete)->IsVisible(true));
  context.modal = false;
  room->Update(0.01f);
  // The completed box is not queued again on the next update, so it shows only once.
  EXPECT_EQ(context.boxes.size(), 1u);
  EXPECT_TRUE(widget(names::kBonusComplete)->IsVisible(true));

  clickWidget(widget(names::kFinalizeBonusRound));
  EXPECT_TRUE(room->IsBonusHandled());
  // Finalizing closes the level once and hides the finish window.
  EXPECT_EQ(context.closeLevelCalls, 1);
  EXPECT_FALSE(widget(names::kBonusComplete)->IsVisible(true));
  // The final evidence is the level's last piece.
  ASSERT_FALSE(room->GetEvidence().empty());
  // The final evidence from the level file is appended after whatever was found.
  EXPECT_EQ(room->GetEvidence().back().item, "cocoa_cup");
  EXPECT_EQ(room->GetEvidence().back().room, "stateroom");
}

TEST_F(DolbrecRoomTest, FinalizeWinsTheRoundRegistersTheFinalEvidenceAndClosesTheLevelOnce) {
  init(jigsawSection());
  context.levelComplete = true;
  room->Enter(nullptr);
  ASSERT_FALSE(room->GetBonusRound()->IsFinished());
  GUI::WidgetEventArgs args(widget(names::kFinalizeBonusRound));
  // A direct call, without a click, marks the round finished before it was played out.
  EXPECT_TRUE(room->OnFinalize(args));
  EXPECT_TRUE(room->GetBonusRound()->IsFinished());
  EXPECT_EQ(context.closeLevelCalls, 1);
  ASSERT_EQ(room->GetEvidence().size(), 1u);
  EXPECT_EQ(room->GetEvidence()[0].item, "cocoa_cup");
  // The completed box is not shown after a finalize.
  room->Update(0.01f);
  // The round ended through finalize, so the update queues no completed box.
  EXPECT_TRUE(context.boxes.empty());
  // Once handled, both finalize and skip return false and leave the level closed only once.
  EXPECT_FALSE(room->OnFinalize(args));
  EXPECT_FALSE(room->OnSkip(args));
  EXPECT_EQ(context.closeLevelCalls, 1);
}

TEST_F(DolbrecRoomTest, SkippingRegistersTheFinalEvidenceAndClosesTheLevel) {
  // The final evidence names the dropper, so it registers both numbered pieces, two entries.
  init(jigsawSection(), "galley.dropper");
  context.levelComplete = true;
  room->Enter(nullptr);
  clickWidget(widget(names::kSkipBonusRound));
  EXPECT_EQ(context.closeLevelCalls, 1);
  EXPECT_EQ(room->GetEvidence().size(), 2u);
  // Skipping closes the level but leaves the round unfinished.
  EXPECT_FALSE(room->GetBonusRound()->IsFinished());
  clickWidget(widget(names::kSkipBonusRound));
  EXPECT_EQ(context.closeLevelCalls, 1);
}

TEST_F(DolbrecRoomTest, ALevelWithNoRoundShowsTheFinishWindowAtOnce) {
  // Neither an empty level nor the Crossword class yields a round here, and both show the finish
  // window on entry.
  for (const char* section : {"", "[BonusRound]\nClass = Crossword\n"}) {
    SCOPED_TRACE(section);
    init(section);
    EXPECT_EQ(room->GetBonusRound(), nullptr);
    context.levelComplete = true;
    room->Enter(nullptr);
    EXPECT_TRUE(widget(names::kBonusComplete)->IsVisible(true));
    // Update and Draw are called with no round, and the finish still goes through.
    room->Update(0.01f);
    room->Draw();
    clickWidget(widget(names::kFinalizeBonusRound));
    EXPECT_TRUE(room->IsBonusHandled());
    room->Leave(nullptr);
    // Each iteration closes its level before the next Init, so the total is one close per section.
    room->OnLevelClosed();
  }
  EXPECT_EQ(context.closeLevelCalls, 2);
}

TEST_F(DolbrecRoomTest, TheRoundIsPlayedOnlyInBonusModeAndEachLevelGetsItsOwn) {
  init(jigsawSection());
  BonusRound* first = room->GetBonusRound();
  ASSERT_NE(first, nullptr);
  writePicture("bonus/jigsaw/single.jpg", 40, 30, std::vector<uint32_t>(1200, 0xFF808080u));
  // The lower-case class name still yields a round, as the 1 x 1 win below shows.
  init("[BonusRound]\nClass = jigsawpuzzle\nImage = single\nPuzzleDim = 1 1\n");
  // A 1 x 1 puzzle is won at its first update, which only bonus mode gives it.
  room->Enter(nullptr);
  room->Update(0.01f);
  // Outside bonus mode the round gets no update, so even a one-piece puzzle stays unfinished.
  EXPECT_FALSE(room->GetBonusRound()->IsFinished());
  room->Leave(nullptr);
  context.levelComplete = true;
  room->Enter(nullptr);
  room->Update(0.01f);
  EXPECT_TRUE(room->GetBonusRound()->IsFinished());
}

TEST_F(DolbrecRoomTest, ALevelLeftUnfinishedLosesItsEvidenceAndAClosedLevelKeepsIt) {
  init("");
  room->RegisterFoundItem("galley.cocoa_tin");
  // Closing the level keeps the galley's tin; the cup found after it is still pending.
  room->OnLevelClosed();
  room->RegisterFoundItem("stateroom.cocoa_cup");
  room->Enter(nullptr);
  clickWidget(line(1));
  room->Leave(nullptr);
  ASSERT_EQ(room->GetSelectedRoom(), "stateroom");

  // The level is played afresh: what it found goes, with its room and the selection.
  init("");
  ASSERT_EQ(room->GetEvidence().size(), 1u);
  EXPECT_EQ(room->GetEvidence()[0].item, "cocoa_tin");
  ASSERT_EQ(room->GetEvidenceRooms().size(), 1u);
  EXPECT_EQ(room->GetEvidenceRooms()[0].name, "galley");
  EXPECT_EQ(room->GetSelectedRoom(), "");

  // Reset clears even the kept evidence and its rooms.
  room->Reset();
  EXPECT_TRUE(room->GetEvidence().empty());
  EXPECT_TRUE(room->GetEvidenceRooms().empty());
}

TEST_F(DolbrecRoomTest, TheRecordKeepsTheSelectionRoomsAndEvidenceAndRefusesDamage) {
  init("");
  room->RegisterFoundItem("galley.dropper");
  room->RegisterFoundItem("stateroom.cocoa_cup");
  // The dropper pieces and the cup are kept by the close; the tin, found after it, stays pending.
  room->OnLevelClosed();
  room->RegisterFoundItem("galley.cocoa_tin");
  room->Enter(nullptr);
  clickWidget(line(0));

  SaveLoadSystem saves(1);
  std::vector<uint8_t> bytes;
  SaveWriter out(bytes);
  room->Save(saves, out);
  // The record starts with the selected room as a NUL-terminated string.
  std::string expected = std::string("galley") + '\0';
  // The galley was looked at, so it is no longer new.
  expected += std::string("\x02\0\0\0", 4) + "galley" + '\0' + '\0' + "stateroom" + '\0' + '\x01';
  expected += std::string("\x04\0\0\0", 4);
  // After a 4-byte count of four, each entry is item, room and a pending flag. Only the tin, found
  // after the close, is pending.
  expected += std::string("dropper_1") + '\0' + "galley" + '\0' + '\0';
  expected += std::string("dropper_2") + '\0' + "galley" + '\0' + '\0';
  expected += std::string("cocoa_cup") + '\0' + "stateroom" + '\0' + '\0';
  expected += std::string("cocoa_tin") + '\0' + "galley" + '\0' + '\x01';
  // The record ends with the 4-byte visit count, which the load reads back as 1.
  expected += std::string("\x01\0\0\0", 4);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

  DolbrecRoom* first = room.release();
  room = std::make_unique<DolbrecRoom>(names::kDetectiveRoom);
  SaveReader in(bytes.data(), bytes.size());
  // Loading into a new room restores the selection, the entries with their pending flags, and the
  // visit count.
  ASSERT_TRUE(room->Load(saves, in));
  EXPECT_EQ(room->GetSelectedRoom(), "galley");
  EXPECT_EQ(room->GetEvidence().size(), 4u);
  EXPECT_FALSE(room->GetEvidence()[1].pending);
  EXPECT_TRUE(room->GetEvidence()[3].pending);
  EXPECT_EQ(room->GetVisitCount(), 1);
  delete first;

  // Cut short, a count past the record, or bytes after its end: refused, nothing changed.
  std::vector<std::vector<uint8_t>> damaged = {
      std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),
      std::vector<uint8_t>(bytes.begin(), bytes.end()),
      std::vector<uint8_t>(bytes.begin(), bytes.end()),
  };
  // Bytes 0 to 6 hold "galley" and its NUL, so byte 7 is the low byte of the room count: 127
  // rooms, more than the bytes hold.
  damaged[1][7] = 0x7F;
  damaged[2].push_back(0);
  for (const auto& record : damaged) {
    SaveReader bad(record.data(), record.size());
    EXPECT_FALSE(room->Load(saves, bad));
    // A refused load leaves the four loaded entries as they were.
    EXPECT_EQ(room->GetEvidence().size(), 4u);
  }
}

}  // namespace

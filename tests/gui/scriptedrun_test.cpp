// One run of the whole library as the game drives it: a script with every widget kind loaded into the
// GUI server, then a few hundred frames of polled input, update and drawing, with the mouse and the
// keyboard moved through the layer's injection seams the way a player would.
#include "engine/gfx/a_font.h"
#include "gui/a_guicheckbox.h"
#include "gui/a_guieditbox.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guilistbox.h"
#include "gui/a_guioptionbutton.h"
#include "gui/a_guiradiobutton.h"
#include "gui/a_guiscrollbar.h"
#include "gui/a_guislider.h"
#include "gui/a_guispinner.h"
#include "platform/dinput8.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using guitest::Lines;

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// A line of the list box: its label in the list's font, ordered by the label.
class LabelItem : public GUI::ListboxItem {
 public:
  LabelItem(std::wstring label, aFont* font) : m_label(std::move(label)), m_font(font) {}

  aFloatPair GetSize() const override { return aFloatPair{m_font->getTextSize(m_label).width, 20.0f}; }
  void Draw(float x, float y) override { m_font->drawText(x + 2.0f, y + 5.0f, m_label); }
  bool IsGreater(const GUI::ListboxItem& other) const override {
    return m_label > static_cast<const LabelItem&>(other).m_label;
  }
  bool IsLess(const GUI::ListboxItem& other) const override { return m_label < static_cast<const LabelItem&>(other).m_label; }

 private:
  std::wstring m_label;
  aFont* m_font;
};

class ScriptedRun : public guitest::GuiServerTest {
 protected:
  void SetUp() override {
    GuiServerTest::SetUp();
    addImage("frame", 3, 3, std::vector<uint32_t>(9, 0xFF203040));
    addImage("face", 3, 3, std::vector<uint32_t>(9, 0xFF606060));
    addImage("plate", 8, 8, std::vector<uint32_t>(64, 0xFFA0A0A0));
    addImage("flame", 32, 8, std::vector<uint32_t>(256, 0xFFFFC000));
    addImage("arrows", 8, 4, std::vector<uint32_t>(32, 0xFFFFFFFF));
    addSound("click");
    // Glyphs 6 x 10 for every printable character, side by side.
    writePicture("small.png", 6 * 95, 10, std::vector<uint32_t>(6 * 95 * 10, 0xFFFFFFFF));
    std::string glyphs;
    for (int c = 0x20; c < 0x7F; ++c) {
      char line[48];
      std::snprintf(line, sizeof(line), "%X = %d 0 6 10 0 0\n", c, 6 * (c - 0x20));
      glyphs += line;
    }
    qp2dtest::writeFile(folder + "small.fnt", "[General]\nTexture = small.png\nFormat16 = 8888\nFormat32 = 8888\n"
                                              "CharSpacing = 1\n[Charlist]\n" + glyphs);
    qp2dtest::writeFile(folder + "oval.bmp", guitest::makeBitmap({"..##..", ".####.", "######", ".####.", "..##.."}));
  }

  // The script of a settings screen with one of every kind.
  std::string script() const {
    return "#define BAR \"16 100\"\n"
           "fontlist\n{\nsmall " + folder + "small.fnt\n}\n"
           "regionlist\n{\noval " + folder + "oval.bmp\n}\n"
           "style frame\n{\nImage frame\nAutoSlice all\nEdgeGlobal stretch\nFillType stretch\n}\n"
           "style face\n{\nImage face\nAutoSlice all\nEdgeGlobal stretch\nFillType stretch\n}\n"
           "cursor hand\n{\nImage arrows\nFrameSize 4 4\nNumFrames 2\nHotSpot 1 1\n}\n"
           "template text\n{\nFont small\nFontSize 1\n}\n"
           "template button\n{\nFont small\nFontSize 1\nSoundClick click\nCursor hand\n}\n"
           "template bar\n{\nVertical 1\nClipByParent 0\n}\n"
           R"(window main
{
  AreaRect 20 20 560 440
  Drag 1
  NormalStyle frame
  imagebutton ok <button>
  {
    AreaRect 20 20 80 30
    NormalImage plate
    Text OK
  }
  stylebutton apply <button>
  {
    AreaRect 120 20 80 30
    NormalStyle face
    Text Apply
  }
  checkbox sound
  {
    AreaRect 220 20 16 16
    NormalImage plate
    Checked 1
    widget sound_auto_check
    {
      AreaRect 4 4 8 8
      Static 1
    }
  }
  radiobutton easy
  {
    AreaRect 260 20 16 16
    GroupID 1
    Checked 1
    widget easy_auto_check
    {
      Static 1
    }
  }
  radiobutton hard
  {
    AreaRect 290 20 16 16
    GroupID 1
    widget hard_auto_check
    {
      Static 1
    }
  }
  optionbutton level <button>
  {
    AreaRect 330 20 120 30
    Text Level
  }
  slider volume
  {
    AreaRect 20 70 210 20
    widget volume_auto_thumb
    {
      AreaRect 0 0 10 20
    }
  }
  editbox name <text>
  {
    AreaRect 20 110 200 24
    MaxLength 12
    CursorChar _
  }
  spinner count
  {
    AreaRect 240 110 120 24
    editbox count_auto_editbox <text>
    {
      AreaRect 0 0 80 24
      Charset 0123456789-
    }
    imagebutton count_auto_incbtn
    {
      AreaRect 90 0 24 12
      NormalImage plate
      MouseAutoRepeat 1
    }
    imagebutton count_auto_decbtn
    {
      AreaRect 90 12 24 12
      NormalImage plate
      MouseAutoRepeat 1
    }
  }
  listbox list <text>
  {
    AreaRect 20 150 200 100
    Multiselect 1
    scrollbar list_auto_vscroll <bar>
    {
      AreaRect 200 0 $BAR$
      widget list_auto_vscroll_auto_thumb
      {
        AreaRect 0 0 16 20
      }
    }
  }
  statictext story <text>
  {
    AreaRect 260 150 200 100
    WordWrap 1
    Text Once upon a time a detective found a clue in every room of the ship, and every clue led to another room further down the deck, until the last one led back to the first. The captain kept the keys, the cook kept the secrets, and the passengers kept to their cabins while the fog kept the ship in the bay for three long days and nights.
    scrollbar story_auto_vscroll <bar>
    {
      AreaRect 200 0 $BAR$
      widget story_auto_vscroll_auto_thumb
      {
        AreaRect 0 0 16 20
      }
    }
  }
  staticimage logo
  {
    AreaRect 20 270 64 64
    NormalImage plate
    RotAngle 10
  }
  staticanim candle
  {
    AreaRect 100 270 32 32
    NormalImage flame
    FrameSize 8 8
    NumFrames 4
    FPS 10
  }
  shape dot
  {
    AreaRect 150 270 40 40
    ShapeStyle ellipse
    Region oval
    FillColor FF00FF00
  }
  tooltip tip
  {
    AreaRect 200 270 100 20
  }
  mainmenu menu
  {
    AreaRect 320 270 200 20
    menuitem file
    {
      AreaRect 0 0 60 20
    }
  }
  popupmenu popup
  {
    AreaRect 320 300 100 60
    Visible 0
    menuitem copy
    {
      AreaRect 0 0 100 20
    }
  }
  widget plain
  {
    AreaRect 20 350 100 40
  }
}
)";
  }

  // One frame as the game runs it: the poll, the update, the drawing.
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      update(kFrameSeconds);
      server->beginFrame();
      gui->Draw();
      server->endFrame();
      ++m_frames;
    }
  }
  void moveAndWait(int x, int y) {
    moveTo(x, y);
    frames(3);
  }
  void clickAt(int x, int y) {
    moveAndWait(x, y);
    button(0, true);
    frames(2);
    button(0, false);
    frames(2);
  }
  // With the left button held, in steps of (dx, dy).
  void drag(int x, int y, int dx, int dy, int steps) {
    moveAndWait(x, y);
    button(0, true);
    frames(2);
    for (int i = 1; i <= steps; ++i) {
      moveTo(x + dx * i, y + dy * i);
      frames(2);
    }
    button(0, false);
    frames(2);
  }
  void tap(int dik) {
    key(dik, true);
    frames(2);
    key(dik, false);
    frames(2);
  }
  void held(int modifier, int dik) {
    key(modifier, true);
    frames(1);
    tap(dik);
    key(modifier, false);
    frames(1);
  }
  void clickWith(int modifier, int x, int y) {
    key(modifier, true);
    frames(1);
    clickAt(x, y);
    key(modifier, false);
    frames(1);
  }

  // Each launch of the event notes "widget:event".
  void watch(const std::string& name, const std::vector<const char*>& events) {
    GUI::Widget* target = widget(name);
    ASSERT_NE(target, nullptr) << name;
    for (const char* event : events) target->SubscribeEvent(event, new guitest::Note(&journal, name + ":" + event));
  }
  int count(const std::string& line) const { return static_cast<int>(std::count(journal.begin(), journal.end(), line)); }
  template <class T>
  T* get(const std::string& name) const {
    return dynamic_cast<T*>(widget(name));
  }

  int m_frames = 0;
  std::vector<std::unique_ptr<LabelItem>> items;
};

}  // namespace

TEST_F(ScriptedRun, EveryWidgetKindDrivenByMouseAndKeys) {
  log->clear();
  load(script(), "settings.agui");
  gui->InitializeWidgets();

  // Every kind the factory knows is in the tree.
  std::vector<std::string> kinds;
  std::vector<GUI::Widget*> pending{gui->GetRootWidget()};
  while (!pending.empty()) {
    GUI::Widget* w = pending.back();
    pending.pop_back();
    kinds.push_back(w->GetType());
    for (GUI::Widget* child : w->GetChildren()) pending.push_back(child);
  }
  for (const char* kind : {"Window", "ImageButton", "StyleButton", "Checkbox", "RadioButton", "OptionButton", "Slider",
                           "Editbox", "Spinner", "Listbox", "Scrollbar", "StaticText", "StaticImage", "StaticAnim",
                           "Shape", "Tooltip", "MainMenu", "MenuItem", "PopupMenu", "Widget"}) {
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;
  }

  // What code adds to a screen after loading it.
  get<GUI::OptionButton>("level")->SetOptions({L"Easy", L"Normal", L"Hard"});
  get<GUI::OptionButton>("level")->SetCurrentOption(0);
  auto* list = get<GUI::Listbox>("list");
  ASSERT_NE(list, nullptr);
  aFont* font = gui->GetFont("small");
  ASSERT_NE(font, nullptr);
  for (const wchar_t* label : {L"hall", L"deck", L"salon", L"bridge", L"cabin", L"galley", L"hold", L"attic"}) {
    items.push_back(std::make_unique<LabelItem>(label, font));
    list->AddItem(items.back().get());
  }
  list->SetSorting(GUI::Listbox::kAscending);
  list->SetHighlightColors(0xFF0000C0, 0x00000000);

  watch("ok", {GUI::Events::MouseEnter, GUI::Events::MouseLeave, GUI::Events::Click});
  watch("apply", {GUI::Events::Click});
  watch("sound", {GUI::Events::CheckChanged});
  watch("level", {GUI::Events::OptionChanged});
  watch("volume", {GUI::Events::ThumbTrackStarted, GUI::Events::PositionChanged, GUI::Events::ThumbTrackFinished});
  watch("name", {GUI::Events::FocusGain, GUI::Events::TextChanged, GUI::Events::FocusLost});
  watch("count", {GUI::Events::ValueChanged});
  watch("list", {GUI::Events::SelectionChanged, GUI::Events::PositionChanged, GUI::Events::MouseWheel});
  watch("story_auto_vscroll", {GUI::Events::PositionChanged});
  watch("main", {GUI::Events::DragStarted, GUI::Events::DragFinished});
  watch("dot", {GUI::Events::MouseEnter});

  frames(30);

  // Hover and click the buttons; the button's cursor shows while over it.
  moveAndWait(60, 50);
  EXPECT_EQ(gui->GetHoverWidget(), widget("ok"));
  EXPECT_EQ(gui->GetCurrentMouseCursor(), gui->GetMouseCursor("hand"));
  clickAt(60, 50);
  clickAt(160, 50);
  EXPECT_EQ(count("ok:MouseEnter"), 1);
  EXPECT_EQ(count("ok:MouseLeave"), 1);
  EXPECT_EQ(count("ok:Click"), 1);
  EXPECT_EQ(count("apply:Click"), 1);

  // The check box, the radio group and the option button.
  clickAt(245, 45);
  clickAt(315, 45);
  clickAt(400, 50);
  clickAt(400, 50);
  frames(10);

  // The slider's thumb 50 pixels to the right of 200.
  drag(45, 100, 10, 0, 5);
  frames(10);

  // Typing into the name field.
  clickAt(60, 140);
  EXPECT_EQ(gui->GetFocusWidget(), widget("name"));
  held(DIK_LSHIFT, DIK_N);
  for (int dik : {DIK_A, DIK_M, DIK_E, DIK_SPACE, DIK_X, DIK_Y}) tap(dik);
  held(DIK_LCONTROL, DIK_BACK);
  frames(40);

  // The spinner: three steps up, a number typed, a step up, then the step down held.
  for (int i = 0; i < 3; ++i) clickAt(360, 135);
  EXPECT_EQ(get<GUI::Spinner>("count")->GetEditbox()->GetText(), L"3");
  clickAt(300, 140);
  tap(DIK_BACK);
  tap(DIK_4);
  tap(DIK_2);
  tap(DIK_A);
  clickAt(360, 135);
  EXPECT_EQ(get<GUI::Spinner>("count")->GetEditbox()->GetText(), L"43");
  const int stepsBefore = count("count:ValueChanged");
  moveAndWait(360, 147);
  button(0, true);
  frames(40);
  button(0, false);
  frames(2);
  const int stepsDown = count("count:ValueChanged") - stepsBefore;

  // The list: a click, a Shift run, an Alt toggle, then two items down by keys and more by the bar.
  clickAt(100, 200);
  clickWith(DIK_LSHIFT, 100, 250);
  clickWith(DIK_LMENU, 100, 225);
  tap(DIK_RIGHT);
  tap(DIK_RIGHT);
  EXPECT_EQ(list->GetScrollY(), 50.0f);
  drag(248, 215, 0, 10, 2);
  moveAndWait(100, 220);
  qpTestInjectWheel(app->getWindow(), -1);
  frames(2);

  // The story's scroll bar.
  drag(488, 180, 0, 10, 4);

  // Over the round shape's corner nothing is hit; over its middle it is.
  moveAndWait(172, 292);
  moveAndWait(190, 310);
  frames(10);

  // The window by an empty spot, with everything in it.
  drag(500, 420, 10, 5, 3);
  frames(30);

  EXPECT_GE(m_frames, 300);

  // ---- What the run did ----
  EXPECT_FALSE(get<GUI::Checkbox>("sound")->IsChecked());
  EXPECT_FALSE(widget("sound_auto_check")->IsVisible(true));
  EXPECT_TRUE(get<GUI::RadioButton>("hard")->IsChecked());
  EXPECT_FALSE(get<GUI::RadioButton>("easy")->IsChecked());
  EXPECT_EQ(count("sound:CheckChanged"), 1);
  EXPECT_EQ(get<GUI::OptionButton>("level")->GetCurrentOption(), 2);
  EXPECT_EQ(count("level:OptionChanged"), 2);

  EXPECT_FLOAT_EQ(get<GUI::Slider>("volume")->GetPosition(), 0.25f);
  EXPECT_EQ(count("volume:ThumbTrackStarted"), 1);
  EXPECT_EQ(count("volume:PositionChanged"), 5);
  EXPECT_EQ(count("volume:ThumbTrackFinished"), 1);

  auto* name = get<GUI::Editbox>("name");
  EXPECT_EQ(name->GetText(), L"Name ");
  EXPECT_EQ(name->GetCursorPos(), 5u);
  // Seven characters typed, one word taken away.
  EXPECT_EQ(count("name:TextChanged"), 8);
  EXPECT_EQ(count("name:FocusGain"), 1);
  EXPECT_EQ(count("name:FocusLost"), 1);

  auto* spinner = get<GUI::Spinner>("count");
  // The letter was refused by the field's characters; each held step went down by one.
  EXPECT_GE(stepsDown, 5);
  EXPECT_EQ(spinner->GetValue(), 43.0f - static_cast<float>(stepsDown));
  EXPECT_EQ(spinner->GetEditbox()->GetText(), spinner->FormatValue());

  // Sorted: attic bridge cabin deck galley hall hold salon; bridge to deck, without cabin.
  EXPECT_EQ(list->GetSelectedCount(), 2);
  EXPECT_TRUE(list->IsItemSelected(1));
  EXPECT_TRUE(list->IsItemSelected(3));
  EXPECT_EQ(count("list:SelectionChanged"), 1);
  // The bar's thumb went from 40 to 60 of its 80 pixels: three quarters of the 100 the list scrolls.
  EXPECT_EQ(list->GetScrollY(), 75.0f);
  EXPECT_EQ(list->GetFirstVisible(), 3);
  EXPECT_EQ(count("list:PositionChanged"), 4);
  EXPECT_EQ(count("list:MouseWheel"), 1);
  auto* storyBar = get<GUI::Scrollbar>("story_auto_vscroll");
  EXPECT_GT(storyBar->GetScrollPosition(), 0.0f);
  EXPECT_EQ(count("story_auto_vscroll:PositionChanged"), 4);

  EXPECT_EQ(count("dot:MouseEnter"), 1);
  EXPECT_EQ(widget("main")->GetAbsoluteX(), 50);
  EXPECT_EQ(widget("main")->GetAbsoluteY(), 35);
  EXPECT_EQ(widget("ok")->GetAbsoluteX(), 70);
  EXPECT_EQ(count("main:DragStarted"), 1);
  EXPECT_EQ(count("main:DragFinished"), 1);

  // Only the loader's own lines and the first frame's mark: no look-up failed, nothing was refused.
  for (const std::string& line : log->lines()) {
    if (line == "aGraphServer. First frame presented") continue;
    EXPECT_EQ(line.rfind("GUI script 'settings.agui'", 0), 0u) << line;
  }
}

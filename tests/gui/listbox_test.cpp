#include "gui/a_guieventnames.h"
#include "gui/a_guikeys.h"
#include "gui/a_guilistbox.h"
#include "gui/a_guiscrollbar.h"
#include "platform/dinput8.h"
#include "tests/gui/gui_draw_fixture.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using guitest::fill;
using guitest::Lines;

namespace {

// An item of a given height, ordered by its number; it notes its updates and draws.
class NumberItem : public GUI::ListboxItem {
 public:
  NumberItem(int number, float height, Lines* journal) : m_number(number), m_height(height), m_journal(journal) {}

  aFloatPair GetSize() const override { return aFloatPair{10.0f * static_cast<float>(m_number), m_height}; }
  void Draw(float x, float y) override {
    m_journal->push_back("draw " + std::to_string(m_number) + " @" + std::to_string(static_cast<int>(x)) + "," +
                         std::to_string(static_cast<int>(y)));
  }
  void Update(float) override { m_journal->push_back("update " + std::to_string(m_number)); }
  bool IsGreater(const GUI::ListboxItem& other) const override {
    return m_number > static_cast<const NumberItem&>(other).m_number;
  }
  bool IsLess(const GUI::ListboxItem& other) const override {
    return m_number < static_cast<const NumberItem&>(other).m_number;
  }
  int number() const { return m_number; }

 private:
  int m_number;
  float m_height;
  Lines* m_journal;
};

void listen(GUI::Listbox& list, Lines& events) {
  guitest::noteEvents(list, events,
                      {GUI::Events::ListContentsChanged, GUI::Events::SelectionChanged,
                       GUI::Events::SortingModeChanged, GUI::Events::MultiselectModeChanged,
                       GUI::Events::PositionChanged});
}

// A list 100 x 60 of items 20 high: with the gap of 5, item i covers y 25 i to 25 i + 24.
class ListboxTest : public ::testing::Test {
 protected:
  ListboxTest() {
    host.root = &root;
    root.AddChild(list);
    fill(*list, {{"AreaRect", "0 0 100 60"}});
    listen(*list, events);
  }

  void addItems(const std::vector<int>& numbers, float height = 20.0f) {
    for (int n : numbers) {
      items.push_back(std::make_unique<NumberItem>(n, height, &drawn));
      list->AddItem(items.back().get());
    }
    events.clear();
  }
  // A vertical bar the list takes as its own by name, beside the box and as high as it.
  GUI::Scrollbar* addVerticalBar() {
    GUI::Scrollbar* bar = new GUI::Scrollbar("names_auto_vscroll");
    root.AddChild(bar);
    fill(*bar, {{"AreaRect", "100 0 10 60"}, {"Vertical", "1"}});
    GUI::Widget* thumb = new GUI::Widget("names_auto_vscroll_auto_thumb");
    bar->AddChild(thumb);
    fill(*thumb, {{"AreaRect", "0 0 10 10"}});
    bar->Initialize();
    return bar;
  }
  void click(int y, uint32_t modifiers = 0, int button = 0) {
    GUI::MouseEventArgs args = guitest::mouse(list, button, 5, y);
    args.modifiers = modifiers;
    list->OnMouseDown(args);
  }
  void key(uint32_t code) {
    GUI::KeybEventArgs args(list);
    args.key = code;
    list->OnKeyDown(args);
  }
  // "1" for each selected item, "0" for the others, in list order.
  std::string selection() const {
    std::string flags;
    for (size_t i = 0; i < list->GetItemCount(); ++i) flags += list->GetItem(static_cast<int32_t>(i))->selected ? '1' : '0';
    return flags;
  }
  std::vector<int> order() const {
    std::vector<int> numbers;
    for (size_t i = 0; i < list->GetItemCount(); ++i) {
      numbers.push_back(static_cast<const NumberItem*>(list->GetItem(static_cast<int32_t>(i)))->number());
    }
    return numbers;
  }

  qp2dtest::LogCapture log;
  guitest::FakeHost host;
  GUI::Widget root{"__root__"};
  GUI::Listbox* list = new GUI::Listbox("names");
  std::vector<std::unique_ptr<NumberItem>> items;
  Lines events;
  Lines drawn;
};

}  // namespace

TEST_F(ListboxTest, ClicksSelectPlainlyByShiftRunsAndByAltToggles) {
  fill(*list, {{"AreaRect", "0 0 100 200"}});
  addItems({1, 2, 3, 4, 5, 6});
  struct Step {
    int y;
    uint32_t modifiers;
    const char* selected;
    Lines events;
  } steps[] = {
      // Shift before any click is a plain click.
      {30, GUI::ModShift, "010000", {}},
      {5, 0, "100000", {}},
      {80, GUI::ModShift, "111100", {}},
      // The run keeps its start: back up to item 1.
      {30, GUI::ModShift, "110000", {}},
      {105, GUI::ModAlt, "110010", {"SelectionChanged"}},
      {30, GUI::ModAlt, "100010", {"SelectionChanged"}},
      // A plain click after Alt: one item, silently.
      {55, 0, "001000", {}},
      // The only selected item stays selected under Alt.
      {55, GUI::ModAlt, "001000", {}},
      // After Alt the run starts at the item clicked last.
      {105, GUI::ModShift, "001110", {}},
      // No item under the point, or another button: no change.
      {24 + 25 * 5 + 1, 0, "001110", {}},
  };
  for (const Step& s : steps) {
    events.clear();
    click(s.y, s.modifiers);
    EXPECT_EQ(selection(), s.selected) << "click at " << s.y;
    EXPECT_EQ(events, s.events) << "click at " << s.y;
  }
  click(5, 0, 1);
  EXPECT_EQ(selection(), "001110");
  EXPECT_EQ(list->GetSelectedCount(), 3);
  EXPECT_EQ(list->GetLastClicked(), 4);
}

TEST_F(ListboxTest, ItemsUnderAPoint) {
  addItems({1, 2, 3});
  struct Case {
    int x, y;
    int32_t index;
  } cases[] = {{0, 0, 0}, {99, 24, 0}, {5, 25, 1}, {5, 59, 2}, {-1, 5, -1}, {100, 5, -1}, {5, 60, -1}, {5, -1, -1}};
  for (const Case& c : cases) EXPECT_EQ(list->GetItemAt(c.x, c.y), c.index) << c.x << "," << c.y;
  // Past the last item.
  list->RemoveItem(2);
  EXPECT_EQ(list->GetItemAt(5, 55), -1);
}

TEST_F(ListboxTest, SelectionByCodeChecksTheIndex) {
  addItems({1, 2, 3});
  list->SetItemSelected(1, true);
  list->SetItemSelected(1, true);
  EXPECT_EQ(events, Lines{"SelectionChanged"});
  for (int32_t index : {3, -1, 1000}) list->SetItemSelected(index, true);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Listbox::SetItemSelected - item index 3 is out of range",
                                                   "Listbox::SetItemSelected - item index -1 is out of range",
                                                   "Listbox::SetItemSelected - item index 1000 is out of range"}));
  EXPECT_EQ(selection(), "010");
  events.clear();
  list->ClearSelection(false);
  list->SetItemSelected(0, true);
  list->ClearSelection(true);
  list->ClearSelection(true);
  EXPECT_EQ(events, (Lines{"SelectionChanged", "SelectionChanged"}));
  EXPECT_EQ(list->GetLastClicked(), -1);
}

TEST_F(ListboxTest, SortingOnceForEachNewMode) {
  addItems({3, 1, 4, 1, 5, 9, 2});
  list->SetItemSelected(0, true);
  events.clear();
  list->SetSorting(GUI::Listbox::kAscending);
  list->SetSorting(GUI::Listbox::kAscending);
  EXPECT_EQ(order(), (std::vector<int>{1, 1, 2, 3, 4, 5, 9}));
  EXPECT_EQ(events, Lines{"SortingModeChanged"});
  // The selection goes with its item.
  EXPECT_EQ(selection(), "0001000");
  list->SetSorting(GUI::Listbox::kDescending);
  EXPECT_EQ(order(), (std::vector<int>{9, 5, 4, 3, 2, 1, 1}));
  // Unsorted keeps the order; items added later are not sorted in.
  list->SetSorting(GUI::Listbox::kUnsorted);
  addItems({7});
  EXPECT_EQ(order(), (std::vector<int>{9, 5, 4, 3, 2, 1, 1, 7}));

  GUI::Listbox scripted("scripted");
  listen(scripted, events);
  events.clear();
  fill(scripted, {{"Sorting", "DESCEND"}, {"Multiselect", "1"}});
  EXPECT_EQ(scripted.GetSorting(), GUI::Listbox::kDescending);
  EXPECT_TRUE(scripted.IsMultiselect());
  fill(scripted, {{"Sorting", "sideways"}, {"Multiselect", "true"}});
  EXPECT_EQ(scripted.GetSorting(), GUI::Listbox::kUnsorted);
  EXPECT_FALSE(scripted.IsMultiselect());
  EXPECT_EQ(events, (Lines{"SortingModeChanged", "MultiselectModeChanged", "SortingModeChanged", "MultiselectModeChanged"}));
  EXPECT_STREQ(scripted.GetType(), "Listbox");
  EXPECT_TRUE(scripted.IsA("ScrollContainer"));
  EXPECT_TRUE(scripted.IsFocusable());
}

TEST_F(ListboxTest, ContentChangesForgetTheClickedItems) {
  addItems({1, 2, 3});
  click(5);
  items.push_back(std::make_unique<NumberItem>(4, 20.0f, &drawn));
  list->InsertItem(0, items.back().get());
  EXPECT_EQ(events, Lines{"ListContentsChanged"});
  EXPECT_EQ(list->GetLastClicked(), -1);
  // So Shift starts no run from an index that now means another item.
  click(55, GUI::ModShift);
  EXPECT_EQ(selection(), "0010");
  list->RemoveItem(7);
  list->InsertItem(99, nullptr);
  EXPECT_EQ(list->GetItemCount(), 4u);
  list->RemoveAllItems();
  EXPECT_EQ(list->GetItemCount(), 0u);
  EXPECT_EQ(list->GetItem(0), nullptr);
  // Updates reach every item, in order.
  addItems({8, 9});
  drawn.clear();
  list->Update(0.1f);
  EXPECT_EQ(drawn, (Lines{"update 8", "update 9"}));
}

TEST_F(ListboxTest, UpAndRightScrollByAnItem) {
  // Items 20 high and a gap of 5: 25 pixels each, 125 in all, 65 past a page of 60.
  addItems({1, 2, 3, 4, 5});
  struct Step {
    uint32_t key;
    float scrollY;
    int32_t first;
    int32_t offset;
  } steps[] = {
      {DIK_RIGHT, 25.0f, 1, 0}, {DIK_RIGHT, 50.0f, 2, 0},
      // Not past the last page.
      {DIK_RIGHT, 65.0f, 2, -15}, {DIK_RIGHT, 65.0f, 2, -15},
      // Up first shows the whole of a cut item, then the item above it.
      {DIK_UP, 50.0f, 2, 0},     {DIK_UP, 25.0f, 1, 0},      {DIK_UP, 0.0f, 0, 0}, {DIK_UP, 0.0f, 0, 0},
      // Down is not a scrolling key.
      {DIK_DOWN, 0.0f, 0, 0},
  };
  for (const Step& s : steps) {
    key(s.key);
    EXPECT_EQ(list->GetScrollY(), s.scrollY) << s.key;
    EXPECT_EQ(list->GetFirstVisible(), s.first) << s.key;
    EXPECT_EQ(list->GetFirstItemOffset(), s.offset) << s.key;
  }
  // Clicks follow the scroll.
  key(DIK_RIGHT);
  EXPECT_EQ(list->GetItemAt(5, 0), 1);
  EXPECT_EQ(list->GetItemAt(5, 25), 2);
  // A position from outside: the first item shown is the one it cuts.
  list->SetScrollPosition(0.0f, 40.0f);
  EXPECT_EQ(list->GetFirstVisible(), 1);
  EXPECT_EQ(list->GetFirstItemOffset(), -15);
  EXPECT_EQ(list->GetItemAt(5, 9), 1);
}

TEST_F(ListboxTest, ScrollBarsAreSizedToTheBoxAndTheList) {
  GUI::Scrollbar* bar = addVerticalBar();
  addItems({1, 2, 3, 4, 5});
  list->Initialize();
  EXPECT_EQ(list->GetVertScrollbar(), bar);
  EXPECT_EQ(bar->GetParent(), list);
  EXPECT_EQ(bar->GetPageSize(), 60.0f);
  EXPECT_EQ(bar->GetDocumentSize(), 125.0f);
  EXPECT_EQ(list->GetHorzScrollbar(), nullptr);
  // Moving the bar moves the list.
  bar->SetScrollPosition(65.0f);
  EXPECT_EQ(list->GetScrollY(), 65.0f);
  EXPECT_EQ(list->GetFirstVisible(), 2);
  addItems({6});
  EXPECT_EQ(bar->GetDocumentSize(), 150.0f);
}

TEST_F(ListboxTest, AListThatShrinksWhileScrolledShowsItsLastPage) {
  GUI::Scrollbar* bar = addVerticalBar();
  // Five items of 20 and their gaps of 5: 125 high in a box 60 high.
  addItems({1, 2, 3, 4, 5});
  list->Initialize();
  bar->SetScrollPosition(65.0f);
  EXPECT_EQ(list->GetFirstVisible(), 2);
  // Two items left, 50 high: they fit, and the view goes back to the top.
  list->RemoveItem(4);
  EXPECT_EQ(list->GetScrollY(), 40.0f);
  list->RemoveItem(3);
  list->RemoveItem(2);
  EXPECT_EQ(list->GetScrollY(), 0.0f);
  EXPECT_EQ(bar->GetScrollPosition(), 0.0f);
  EXPECT_EQ(list->GetFirstVisible(), 0);
  EXPECT_EQ(list->GetItemAt(5, 5), 0);
  // A box that grows past its content shows it from the top too.
  addItems({6, 7, 8});
  bar->SetScrollPosition(65.0f);
  list->SetArea(aRect{0, 0, 100, 200});
  EXPECT_EQ(list->GetScrollY(), 0.0f);
  EXPECT_EQ(list->GetFirstVisible(), 0);
}

TEST_F(ListboxTest, ACompanionIsAdoptedOnceAndItsOwnersSubscriptionsLeaveWithTheOwner) {
  GUI::Scrollbar* bar = addVerticalBar();
  addItems({1, 2, 3, 4, 5});
  list->Initialize();
  // A second widget of the same name, as scripts may have, finds the bar already owned.
  auto* twin = new GUI::Listbox("names");
  root.AddChild(twin);
  fill(*twin, {{"AreaRect", "0 0 100 60"}});
  twin->Initialize();
  EXPECT_EQ(twin->GetVertScrollbar(), nullptr);
  EXPECT_EQ(bar->GetParent(), list);
  EXPECT_TRUE(log.contains("Widget 'names': 'names_auto_vscroll' belongs to another widget already"));
  // Taken away from its owner, the bar outlives it; the owner's handler goes with the owner.
  root.AddChild(bar);
  delete list;
  list = nullptr;
  bar->SetScrollPosition(40.0f);
  EXPECT_EQ(bar->GetScrollPosition(), 40.0f);
  // Another owner may adopt it then.
  twin->Initialize();
  EXPECT_EQ(twin->GetVertScrollbar(), bar);
}

namespace {

class ListboxDraw : public guitest::GuiDraw {};

}  // namespace

TEST_F(ListboxDraw, ItemsAreDrawnOverTheirHighlightsInsideTheBox) {
  GUI::Listbox list("list");
  guitest::fill(list, {{"AreaRect", "100 100 200 45"}});
  list.SetHighlightColors(0xFFFF0000, 0xFF0000FF);
  Lines journal;
  NumberItem one(1, 20.0f, &journal), two(2, 20.0f, &journal), three(3, 20.0f, &journal);
  for (NumberItem* item : {&one, &two, &three}) list.AddItem(item);
  list.SetItemSelected(1, true);
  list.SetScrollPosition(0.0f, 10.0f);
  std::vector<uint32_t> pixels = drawn(list);
  // Item 1 is cut 10 pixels at the top, item 3 starts 5 pixels above the box's bottom edge.
  EXPECT_EQ(journal, (Lines{"draw 1 @100,90", "draw 2 @100,115", "draw 3 @100,140"}));
  EXPECT_EQ(lit(pixels, 0xFFFF0000), (guitest::Lit{100, 115, 299, 134}));
  // Unselected highlights, clipped to the box.
  EXPECT_EQ(lit(pixels, 0xFF0000FF), (guitest::Lit{100, 100, 299, 144}));
  EXPECT_EQ(at(pixels, 150, 112), 0xFF000000u);
  EXPECT_EQ(at(pixels, 150, 137), 0xFF000000u);
}

/*
 * Tests the base widget: how script properties are read, how the area is clamped and aligned,
 * which state is inherited from parents, how hover fades, how clicks form series, how text is
 * formatted, how the tree owns its widgets, and how draw order and hit testing work. Probe widgets
 * write their callbacks as "name:Event" lines into the fixture's journal. FakeHost records each
 * call a widget makes to the host and stands in for its fonts, styles, sounds, regions, focus,
 * hover and root. Most tests therefore act on widgets and then compare one of these lists with the
 * lines they expect.
 */
#include "engine/file/a_fileserver.h"
#include "engine/locale/a_localeserver.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guisubscriber.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using guitest::FakeHost;
using guitest::fill;
using guitest::mouse;
using guitest::Lines;
using guitest::Probe;
using qp2dtest::LogCapture;

namespace {

class WidgetTest : public ::testing::Test {
 protected:
  // A child of the given parent, owned through the tree.
  Probe* child(GUI::Widget* parent, const std::string& name, aRect area = aRect{0, 0, 10, 10}) {
    // The raw pointer's ownership passes to the parent, since children are deleted with their
    // parent by default.
    Probe* widget = new Probe(name, &journal);
    widget->SetArea(area);
    parent->AddChild(widget);
    return widget;
  }

  FakeHost host;
  Lines journal;
};

}  // namespace

// ---- Properties ----

TEST_F(WidgetTest, DefaultsThatScriptsRelyOn) {
  GUI::Widget widget("w");
  EXPECT_STREQ(widget.GetType(), "Widget");
  EXPECT_FALSE(widget.IsA("Widget"));
  // A true argument asks only for the widget's own flag; the inheritance test further down shows
  // that false also takes the ancestors into account.
  EXPECT_TRUE(widget.IsVisible(true));
  EXPECT_TRUE(widget.IsEnabled(true));
  EXPECT_EQ(widget.GetArea().x, 0);
  EXPECT_EQ(widget.GetArea().y, 0);
  EXPECT_EQ(widget.GetWidth(), 1);
  EXPECT_EQ(widget.GetHeight(), 1);
  EXPECT_TRUE(widget.IsClippedByParent());
  EXPECT_FALSE(widget.IsStatic());
  EXPECT_FALSE(widget.IsMultiClick());
  EXPECT_FLOAT_EQ(widget.GetMultiClickTime(), 0.5f);
  EXPECT_FLOAT_EQ(widget.GetAutoRepeatRate(), 0.05f);
  EXPECT_FLOAT_EQ(widget.GetAutoRepeatDelay(), 0.3f);
  EXPECT_FLOAT_EQ(widget.GetAlpha(true), 1.0f);
  EXPECT_TRUE(widget.IsDeletedWithParent());
  EXPECT_FALSE(widget.IsFocusable());
}

TEST_F(WidgetTest, ScriptValuesAreNumbersReadTheCWay) {
  Probe widget("w", &journal);
  fill(widget, {{"Visible", "true"},
                {"Tag", "0x10"},
                {"Static", "010"},
                {"AreaRect", "10 20"},
                {"HorizontalAlign", "center"},
                {"VerticalAlign", "bottom"},
                {"MultiClickTime", "0.25"},
                {"ClipByParent", "0"},
                {"Cursor", "hand"},
                {"Alpha", "0.5"},
                {"Parent", "root"},
                {"InheritsAlpha", "0"}});
  // A word reads as 0: the widget is hidden.
  EXPECT_FALSE(widget.IsVisible(true));
  // Numbers are read the way C reads them, so "0x10" is hexadecimal 16, and a leading zero, as in
  // the "010" given for Static, means octal 8, which is nonzero and therefore true.
  EXPECT_EQ(widget.GetTag(), 16);
  EXPECT_TRUE(widget.IsStatic());
  // Stored as written: no size limits, no Moved or Sized.
  EXPECT_EQ(widget.GetArea().x, 10);
  EXPECT_EQ(widget.GetArea().y, 20);
  // Missing AreaRect fields read as 0, below the default size of 1, because fill stores them
  // without clamping.
  EXPECT_EQ(widget.GetWidth(), 0);
  EXPECT_EQ(widget.GetHeight(), 0);
  EXPECT_EQ(widget.GetHorzAlign(), 1);
  EXPECT_EQ(widget.GetVertAlign(), 2);
  EXPECT_FLOAT_EQ(widget.GetMultiClickTime(), 0.25f);
  EXPECT_FALSE(widget.IsClippedByParent());
  EXPECT_EQ(widget.GetCursor(), "hand");
  // Accepted from scripts, not applied.
  EXPECT_FLOAT_EQ(widget.GetAlpha(true), 1.0f);
  // Of all the properties filled, only Visible produces a notification.
  EXPECT_EQ(journal, Lines{"w:Hide"});

  fill(widget, {{"Tag", "010"}, {"AreaRect", "1 2 3 4"}});
  EXPECT_EQ(widget.GetTag(), 8);
  // Untouched by this fill.
  EXPECT_EQ(widget.GetCursor(), "hand");
  EXPECT_EQ(widget.GetWidth(), 3);
}

TEST_F(WidgetTest, FillAppliesFontAndTextBeforeEnablingAndShowing) {
  Probe widget("w", &journal);
  widget.SetVisible(false);
  widget.SetEnabled(false);
  aFont* font = host.fontNamed("menu");
  journal.clear();
  fill(widget, {{"Visible", "1"}, {"Enabled", "1"}, {"text", "hello"}, {"FontSize", "2"}, {"Font", "Menu"}});
  // The setters run in a fixed order, font size and font first, then text, enabled and visible,
  // whatever order the property list uses; the lowercase "text" key is accepted too.
  EXPECT_EQ(journal, (Lines{"w:FontChanged", "w:FontChanged", "w:TextChanged", "w:Enabled", "w:Show"}));
  EXPECT_EQ(widget.GetFont(true), nullptr);
  // The lookup uses the name exactly as written, so it finds nothing until a font is registered
  // under "Menu"; FontChanged is still journaled.
  EXPECT_EQ(host.calls, Lines{"GetFont Menu"});
  host.fonts["Menu"] = font;
  fill(widget, {{"Font", "Menu"}});
  EXPECT_EQ(widget.GetFont(true), font);
}

TEST_F(WidgetTest, TextPropertyIsALocaleKey) {
  aFileServer files;
  std::string dir = qp2dtest::makeTempDir("loc");
  files.setAssign("data", dir);
  // The file maps a key to a quoted UTF-8 text, which the locale server should return as the wide
  // string the test expects.
  qp2dtest::writeFile(dir + "texts.txt", "menu.play \"Play \xD0\xB8\"\n");
  GUI::Widget widget("w");
  fill(widget, {{"Text", "menu.play"}});
  // Without a locale server the key is the text.
  EXPECT_EQ(widget.GetText(), L"menu.play");

  aLocaleServer locale;
  locale.loadFile("data:texts.txt", "");
  LogCapture log;
  fill(widget, {{"Text", "menu.play"}});
  EXPECT_EQ(widget.GetText(), L"Play \x0438");
  fill(widget, {{"Text", "menu.quit"}});
  EXPECT_EQ(widget.GetText(), L"menu.quit");
  // An unknown key falls back to the key as text and writes nothing to the log.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(WidgetTest, SoundCopiesComeFromTheHostAndGoBackToIt) {
  auto* widget = new GUI::Widget("w");
  fill(*widget, {{"SoundClick", "click"}, {"SoundMove", "move"}});
  // The host is asked for the move sound before the click sound, whatever order fill was given
  // them in.
  EXPECT_EQ(host.calls, (Lines{"NewSound move", "NewSound click"}));
  // A second fill hands the first copy back before taking another.
  fill(*widget, {{"SoundClick", "click2"}});
  // Two copies stay alive, the move sound and the second click copy, because the first click copy
  // was handed back.
  EXPECT_EQ(host.liveSounds.size(), 2u);
  host.calls.clear();
  delete widget;
  // Destruction forgets the widget at the host first and then returns each sound copy.
  EXPECT_EQ(host.calls, (Lines{"ForgetWidget w", "DeleteSound", "DeleteSound"}));
  EXPECT_TRUE(host.liveSounds.empty());
}

// ---- Area ----

TEST_F(WidgetTest, SetAreaClampsToTheLimitsThenFiresMovedBeforeSized) {
  const struct {
    aRect area;
    uint16_t width;
    uint16_t height;
    Lines events;
  } cases[] = {
      {{0, 0, 50, 50}, 50, 50, {"w:Sized"}},
      {{5, 0, 50, 50}, 50, 50, {"w:Moved", "w:Sized"}},
      {{0, 7, 5, 300}, 20, 100, {"w:Moved", "w:Sized"}},
      {{0, 0, 100, 10}, 100, 10, {}},
      {{0, 0, 100, 5}, 100, 10, {}},
      {{0, 0, 101, 50}, 100, 50, {"w:Sized"}},
  };
  for (const auto& c : cases) {
    Probe widget("w", &journal);
    widget.SetMinSize(20, 10);
    widget.SetMaxSize(100, 100);
    // Every case starts from the same 100 × 10 area at the origin.
    widget.SetArea(aRect{0, 0, 100, 10});
    journal.clear();
    widget.SetArea(c.area);
    EXPECT_EQ(widget.GetWidth(), c.width);
    EXPECT_EQ(widget.GetHeight(), c.height);
    EXPECT_EQ(widget.GetArea().x, c.area.x);
    EXPECT_EQ(journal, c.events) << c.area.x << " " << c.area.y << " " << c.area.width << " " << c.area.height;
  }
  // Without a maximum any width above the minimum stays.
  Probe widget("w", &journal);
  widget.SetMinSize(20, 0);
  // With no maximum set, 60000 is kept, since it fits the 16-bit width; the height of 3 stays
  // because the minimum height is 0.
  widget.SetSize(60000, 3);
  EXPECT_EQ(widget.GetWidth(), 60000);
  widget.SetSize(3, 3);
  EXPECT_EQ(widget.GetWidth(), 20);
  journal.clear();
  // SetPosition moves the widget without resizing it, so only Moved is journaled.
  widget.SetPosition(-4, 9);
  EXPECT_EQ(journal, Lines{"w:Moved"});
  EXPECT_EQ(widget.GetArea().width, 20);
}

// Alignment adds a share of the parent's size to the widget's own offset without subtracting the
// widget's size. With a parent of 201 × 81, center adds 201 / 2 = 100 and 81 / 2 = 40 in integer
// division, while right and bottom add 201 and 81. Horizontal "middle" is not a recognised value
// and stays left; case is ignored, so "CENTER" works, and an empty value means top.
TEST_F(WidgetTest, AlignmentShiftsByTheParentsSize) {
  GUI::Widget parent("p");
  parent.SetArea(aRect{100, 50, 201, 81});
  const struct {
    const char* horizontal;
    const char* vertical;
    int x;
    int y;
  } cases[] = {
      {"left", "top", 10, 20},        {"center", "center", 110, 60}, {"right", "bottom", 211, 101},
      {"middle", "bottom", 10, 101},  {"CENTER", "", 110, 20},
  };
  for (const auto& c : cases) {
    auto* widget = new GUI::Widget("w");
    widget->SetArea(aRect{10, 20, 5, 5});
    fill(*widget, {{"HorizontalAlign", c.horizontal}, {"VerticalAlign", c.vertical}});
    // Alignment only applies once there is a parent to measure.
    EXPECT_EQ(widget->GetX(), 10) << "no parent yet: unaligned";
    parent.AddChild(widget);
    EXPECT_EQ(widget->GetX(), c.x) << c.horizontal;
    EXPECT_EQ(widget->GetY(), c.y) << c.vertical;
    // The absolute position adds the parent's position, 100 and 50, to the aligned offset.
    EXPECT_EQ(widget->GetAbsoluteX(), c.x + 100);
    EXPECT_EQ(widget->GetAbsoluteY(), c.y + 50);
    // Deleting the children frees this pass's widget before the next case creates another.
    parent.DeleteChildren();
  }
  GUI::Widget alone("a");
  alone.SetArea(aRect{-3, 4, 1, 1});
  fill(alone, {{"HorizontalAlign", "right"}});
  EXPECT_EQ(alone.GetX(), -3);
  EXPECT_EQ(alone.GetAbsoluteX(), -3);
}

// ---- Inherited state ----

TEST_F(WidgetTest, VisibilityEnabledAlphaAndFontAreInherited) {
  GUI::Widget root("root");
  Probe* window = child(&root, "window");
  Probe* button = child(window, "button");
  journal.clear();

  window->SetVisible(false);
  // Hiding an already hidden widget journals nothing a second time.
  window->SetVisible(false);
  EXPECT_EQ(journal, Lines{"window:Hide"});
  EXPECT_TRUE(button->IsVisible(true));
  EXPECT_FALSE(button->IsVisible(false));
  window->SetVisible(true);
  EXPECT_TRUE(button->IsVisible());
  root.SetEnabled(false);
  EXPECT_TRUE(button->IsEnabled(true));
  // Without an argument the ancestors count too, so disabling the root disables the button even
  // though its own flag is still set.
  EXPECT_FALSE(button->IsEnabled());

  window->SetAlpha(0.5f);
  button->SetAlpha(0.5f);
  // Inherited alpha multiplies down the tree, 0.5 × 0.5 = 0.25, while a true argument returns only
  // the widget's own alpha.
  EXPECT_FLOAT_EQ(button->GetAlpha(false), 0.25f);
  EXPECT_FLOAT_EQ(button->GetAlpha(true), 0.5f);
  button->SetInheritsAlpha(false);
  EXPECT_FLOAT_EQ(button->GetAlpha(false), 0.5f);

  EXPECT_EQ(button->GetFont(), nullptr);
  EXPECT_FLOAT_EQ(button->GetFontSize(), 0.0f);
  aFont* rootFont = host.fontNamed("root");
  aFont* windowFont = host.fontNamed("window");
  root.SetFont(rootFont);
  root.SetFontSize(2.0f);
  EXPECT_EQ(button->GetFont(), rootFont);
  EXPECT_FLOAT_EQ(button->GetFontSize(), 2.0f);
  window->SetFont(windowFont);
  // A negative font size is stored and inherited as written.
  window->SetFontSize(-12.0f);
  EXPECT_EQ(button->GetFont(false), windowFont);
  // A true argument returns only the button's own font and size, and it has set neither.
  EXPECT_EQ(button->GetFont(true), nullptr);
  EXPECT_FLOAT_EQ(button->GetFontSize(false), -12.0f);
  EXPECT_FLOAT_EQ(button->GetFontSize(true), 0.0f);

  journal.clear();
  button->SetFontSize(3.0f);
  button->SetFontSize(3.0f);
  button->SetFont(nullptr);
  button->SetFont(nullptr);
  // Four setter calls, each repeating a value, produce three FontChanged notes.
  EXPECT_EQ(journal, (Lines{"button:FontChanged", "button:FontChanged", "button:FontChanged"}));
}

// Each update moves the hover factor by the step divided by the fade time and clamps it to the
// range 0 to 1. With a fade-in of 0.5 s and 0.25 s steps, the factor goes 0.5, 1, 1; a fade-out of
// 1 s then lowers it by 0.25 per step down to 0. A fade time of 0 jumps straight to the end value.
TEST_F(WidgetTest, HoverFactorFadesWithTheMouse) {
  const struct {
    const char* fadeIn;
    const char* fadeOut;
    std::vector<float> over;   // after each 0.25 s step with the mouse over
    std::vector<float> away;   // then after each step with the mouse away
  } cases[] = {
      {"0", "0", {1.0f, 1.0f}, {0.0f}},
      {"0.5", "1", {0.5f, 1.0f, 1.0f}, {0.75f, 0.5f, 0.25f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) {
    // The parent's update reaches the widget.
    GUI::Widget parent("parent");
    Probe* widget = child(&parent, "w");
    fill(*widget, {{"FadeInTime", c.fadeIn}, {"FadeOutTime", c.fadeOut}});
    GUI::WidgetEventArgs args(widget);
    widget->OnMouseEnter(args);
    for (float expected : c.over) {
      // Updating the parent reaches the child, and this is the only way the widget is updated in
      // this test.
      parent.Update(0.25f);
      EXPECT_FLOAT_EQ(widget->GetHoverFactor(), expected) << c.fadeIn;
    }
    widget->OnMouseLeave(args);
    for (float expected : c.away) {
      parent.Update(0.25f);
      EXPECT_FLOAT_EQ(widget->GetHoverFactor(), expected) << c.fadeOut;
    }
    // The parent was never entered, so its own factor stays 0.
    EXPECT_FLOAT_EQ(parent.GetHoverFactor(), 0.0f);
  }
}

// ---- Clicks ----

TEST_F(WidgetTest, ClickSeriesCountUpToTripleClicks) {
  // Each step: seconds since the previous press, then a left press and release inside.
  const struct {
    const char* multiClick;
    std::vector<float> pauses;
    Lines handlers;
  } cases[] = {
      {"1", {0.0f, 0.1f, 0.1f, 0.1f}, {"Click", "DoubleClick", "TripleClick", "Click"}},
      // A clock equal to the multi-click time is still in time; one beyond it starts a new series.
      {"1", {0.0f, 0.5f, 0.75f}, {"Click", "DoubleClick", "Click"}},
      {"0", {0.0f, 0.1f, 0.1f}, {"Click", "Click", "Click"}},
  };
  for (const auto& c : cases) {
    Probe widget("w", &journal);
    widget.SetSize(20, 20);
    fill(widget, {{"MultiClick", c.multiClick}});
    Lines handlers;
    for (float pause : c.pauses) {
      // Update advances the clock that measures the time between presses.
      widget.Update(pause);
      journal.clear();
      GUI::MouseEventArgs press = mouse(&widget, 0);
      widget.OnMouseDown(press);
      GUI::MouseEventArgs release = mouse(&widget, 0);
      widget.OnMouseUp(release);
      for (const std::string& line : journal) {
        // Dropping the "w:" prefix leaves just the handler names.
        if (line != "w:MouseDown" && line != "w:MouseUp") handlers.push_back(line.substr(2));
      }
    }
    EXPECT_EQ(handlers, c.handlers) << "multi-click " << c.multiClick << ", " << c.pauses.size() << " presses";
  }
}

TEST_F(WidgetTest, ClickNeedsTheLeftButtonReleasedInside) {
  Probe widget("w", &journal);
  widget.SetSize(20, 10);
  fill(widget, {{"Cursor", "hand"}});
  int clicks = 0;
  struct Count : GUI::SubscriberInterface {
    explicit Count(int* n) : count(n) {}
    // The counter starts at 0, so each call returns true.
    bool operator()(const GUI::EventArgs&) override { return ++*count > 0; }
    int* count;
  };
  widget.SubscribeEvent(GUI::Events::Click, new Count(&clicks));

  const struct {
    int button;
    int x;
    int y;
    int clicks;
  } cases[] = {{0, 19, 9, 1}, {0, 20, 5, 0}, {0, -1, 5, 0}, {0, 5, 10, 0}, {1, 5, 5, 0}, {2, 5, 5, 0}};
  for (const auto& c : cases) {
    clicks = 0;
    // Clearing the input state keeps a previous case's click count or press from carrying over.
    widget.ResetInputState();
    GUI::MouseEventArgs press = mouse(&widget, c.button);
    widget.OnMouseDown(press);
    GUI::MouseEventArgs release = mouse(&widget, c.button, c.x, c.y);
    widget.OnMouseUp(release);
    EXPECT_EQ(clicks, c.clicks) << c.button << " at " << c.x << "," << c.y;
    // Other buttons leave the count alone.
    EXPECT_EQ(widget.GetClickCount(), c.button == 0 ? 1 : 0);
  }
  // The press asks for the focus after MouseDown is launched; a move shows the widget's cursor.
  host.calls.clear();
  journal.clear();
  widget.SubscribeEvent(GUI::Events::MouseDown, new GUI::_freeBinder([](const GUI::EventArgs& args) {
    static_cast<const GUI::WidgetEventArgs&>(args).widget->SetText(L"down");
    return true;
  }));
  GUI::MouseEventArgs press = mouse(&widget, 0);
  widget.OnMouseDown(press);
  EXPECT_TRUE(press.handled);
  // The MouseDown handler runs before the base asks for the focus, so its text change is journaled
  // right after MouseDown.
  EXPECT_EQ(journal, (Lines{"w:MouseDown", "w:TextChanged"}));
  EXPECT_EQ(host.calls, Lines{"SetFocus w"});
  GUI::MouseEventArgs move = mouse(&widget, GUI::MouseEventArgs::kNoButton);
  // A move with no button pressed makes the host show the cursor named by the Cursor property.
  widget.OnMouseMove(move);
  EXPECT_EQ(host.calls, (Lines{"SetFocus w", "SetMouseCursor hand"}));
}

// ---- Text ----

TEST_F(WidgetTest, SetTextFormatUsesTheEnginesFormatterAndIsBounded) {
  Probe widget("w", &journal);
  widget.SetTextFormat(L"Items found %d/%d, %s", 3, 12, std::wstring(L"Anna"));
  EXPECT_EQ(widget.GetText(), L"Items found 3/12, Anna");
  // More conversions than arguments: printed as written, never read from nowhere.
  widget.SetTextFormat(L"%s and %d");
  EXPECT_EQ(widget.GetText(), L"%s and %d");
  EXPECT_EQ(journal, (Lines{"w:TextChanged", "w:TextChanged"}));

  LogCapture log;
  std::wstring longText(GUI::Widget::kTextFormatCapacity + 500, L'x');
  // Both strings together are far longer than the capacity, so the output is cut to exactly
  // kTextFormatCapacity characters, which the log line gives as 1023, and one warning is logged.
  widget.SetTextFormat(L"%s%s", longText, longText);
  EXPECT_EQ(widget.GetText(), std::wstring(GUI::Widget::kTextFormatCapacity, L'x'));
  EXPECT_EQ(log.lines(), Lines{"Widget::SetTextFormat - text of 'w' cut to 1023 characters"});
}

// ---- Tree ----

TEST_F(WidgetTest, TreeOperations) {
  GUI::Widget root("root");
  Probe* a = child(&root, "a");
  Probe* a1 = child(a, "x");
  child(a1, "deep");
  Probe* b = child(&root, "b");
  Probe* b1 = child(b, "x");
  // Depth first: a's subtree before b.
  EXPECT_EQ(root.FindChild("x", true), a1);
  EXPECT_EQ(root.FindChild("deep", true)->GetParent(), a1);
  EXPECT_EQ(root.FindChild("x", false), nullptr);
  // Name matching is case sensitive.
  EXPECT_EQ(root.FindChild("B", true), nullptr);
  EXPECT_EQ(b->FindChild("x", false), b1);

  // Moving a widget takes it out of its old parent.
  a->AddChild(b1);
  EXPECT_TRUE(b->GetChildren().empty());
  EXPECT_EQ(a->GetChildren(), (std::vector<GUI::Widget*>{a1, b1}));
  b1->SetParent(b);
  EXPECT_EQ(b1->GetParent(), b);
  b1->SetParent(nullptr);
  EXPECT_EQ(b1->GetParent(), nullptr);
  EXPECT_TRUE(b->GetChildren().empty());
  // After SetParent(nullptr) nothing owns b1, so the test deletes it itself.
  delete b1;

  // No cycles.
  LogCapture log;
  // Adding an ancestor under its own descendant, or a widget under itself, is refused with one log
  // line each, and the tree stays as it was.
  a1->AddChild(a);
  a->AddChild(a);
  EXPECT_EQ(log.count("GUI::Widget::AddChild"), 2);
  EXPECT_EQ(a->GetParent(), &root);

  // Children kept by their owner survive DeleteChildren; a deleted widget leaves its parent.
  Probe* kept = child(b, "kept");
  kept->SetDeletedWithParent(false);
  child(b, "gone");
  // DeleteChildren frees only the children that are deleted with their parent; kept is detached
  // but not freed, so the test deletes it afterwards.
  b->DeleteChildren();
  EXPECT_TRUE(b->GetChildren().empty());
  EXPECT_EQ(kept->GetParent(), nullptr);
  delete kept;
  // Deleting a widget removes it from both its parent's child list and its parent's draw order.
  delete a;
  EXPECT_EQ(root.GetChildren(), (std::vector<GUI::Widget*>{b}));
  EXPECT_EQ(root.GetDrawOrder(), (std::vector<GUI::Widget*>{b}));
}

TEST_F(WidgetTest, CompanionsAreFoundAnywhereUnderTheRootAndAdopted) {
  GUI::Widget root("root");
  host.root = &root;
  Probe* owner = child(child(&root, "window"), "bar");
  Probe* thumb = child(child(&root, "elsewhere"), "bar_auto_thumb");
  // The companion is named after the owner's name plus the suffix, here "bar_auto_thumb"; it is
  // searched for under the host's root and then reparented to the owner.
  EXPECT_EQ(owner->AdoptCompanion("_auto_thumb"), thumb);
  EXPECT_EQ(thumb->GetParent(), owner);
  EXPECT_EQ(owner->AdoptCompanion("_auto_incbtn"), nullptr);
  // An ancestor of the same name is not taken away from above the owner.
  Probe* above = child(&root, "c_auto_x");
  Probe* inner = child(above, "c");
  LogCapture log;
  // The match is an ancestor of the owner, and moving it would put the owner inside its own
  // subtree, so nothing is adopted and the tree is unchanged.
  EXPECT_EQ(inner->AdoptCompanion("_auto_x"), nullptr);
  EXPECT_EQ(inner->GetParent(), above);
  EXPECT_EQ(above->GetParent(), &root);
  // Without a root nothing is found.
  host.root = nullptr;
  EXPECT_EQ(owner->AdoptCompanion("_auto_thumb"), nullptr);
}

TEST_F(WidgetTest, HostForgetsWidgetsThatLeaveTheTree) {
  GUI::Widget root("root");
  Probe* window = child(&root, "window");
  Probe* button = child(window, "button");
  Probe* other = child(&root, "other");

  // Destroyed while hovered: cleared before the memory goes.
  host.hover = button;
  host.focus = other;
  // Deleting the hovered widget clears the host's hover pointer, while a focus held elsewhere is
  // kept.
  delete button;
  EXPECT_EQ(host.hover, nullptr);
  EXPECT_EQ(host.focus, other);
  EXPECT_TRUE(window->GetChildren().empty());

  // A detached subtree holding the focus and the pressed widget.
  Probe* field = child(window, "field");
  host.focus = field;
  host.pressed = window;
  host.hover = other;
  host.calls.clear();
  root.RemoveChild(window);
  // Detaching a subtree makes one ForgetWidget call for its top widget, which also clears the
  // focus and pressed state held inside it; a hover outside the subtree stays.
  EXPECT_EQ(host.calls, Lines{"ForgetWidget window"});
  EXPECT_EQ(host.focus, nullptr);
  EXPECT_EQ(host.pressed, nullptr);
  EXPECT_EQ(host.hover, other);

  // Destroying a whole tree from its root: each widget is forgotten once.
  root.AddChild(window);
  host.hover = field;
  host.calls.clear();
  root.DeleteChildren();
  EXPECT_EQ(host.hover, nullptr);
  // Whole-tree deletion forgets each widget once, in child order and parent before child: other,
  // window, then field.
  EXPECT_EQ(host.calls, (Lines{"ForgetWidget other", "ForgetWidget window", "ForgetWidget field"}));
}

// ---- Draw order and hits ----

TEST_F(WidgetTest, DrawOrderKeepsAlwaysOnTopChildrenInFront) {
  GUI::Widget root("root");
  Probe* a = child(&root, "a");
  Probe* top = new Probe("top", &journal);
  fill(*top, {{"AlwaysOnTop", "1"}});
  root.AddChild(top);
  Probe* b = child(&root, "b");
  Probe* top2 = new Probe("top2", &journal);
  fill(*top2, {{"AlwaysOnTop", "1"}});
  root.AddChild(top2);
  using Order = std::vector<GUI::Widget*>;
  // Draw order puts always-on-top children after all the others, while GetChildren keeps the order
  // in which they were added.
  EXPECT_EQ(root.GetDrawOrder(), (Order{a, b, top, top2}));
  EXPECT_EQ(root.GetChildren(), (Order{a, top, b, top2}));
  // BringToFront moves a widget to the end of its own group, so a stays behind both always-on-top
  // widgets.
  a->BringToFront();
  EXPECT_EQ(root.GetDrawOrder(), (Order{b, a, top, top2}));
  top->BringToFront();
  EXPECT_EQ(root.GetDrawOrder(), (Order{b, a, top2, top}));

  // A press rises every ancestor that asks for it.
  Probe* inner = child(b, "inner");
  child(b, "sibling");
  fill(*inner, {{"RiseOnClick", "1"}});
  fill(*b, {{"RiseOnClick", "1"}});
  // RiseToFront brings the widget forward in its parent and continues up through each ancestor
  // that has RiseOnClick set, here b in the root's draw order.
  inner->RiseToFront();
  EXPECT_EQ(b->GetDrawOrder().back(), inner);
  EXPECT_EQ(root.GetDrawOrder(), (Order{a, b, top2, top}));
  // a does not have RiseOnClick, so the order stays the same.
  a->RiseToFront();
  EXPECT_EQ(root.GetDrawOrder(), (Order{a, b, top2, top}));

  // Drawn back to front, each child after its parent's own render; hidden branches are skipped.
  fill(root, {{"NotifyRender", "1"}});
  Lines renderEvents;
  struct Note : GUI::SubscriberInterface {
    Note(Lines* lines, const char* text) : out(lines), what(text) {}
    bool operator()(const GUI::EventArgs&) override {
      out->push_back(what);
      return false;
    }
    Lines* out;
    const char* what;
  };
  root.SubscribeEvent(GUI::Events::BeginRender, new Note(&journal, "root:BeginRender"));
  root.SubscribeEvent(GUI::Events::EndRender, new Note(&journal, "root:EndRender"));
  b->SubscribeEvent(GUI::Events::BeginRender, new Note(&journal, "b:BeginRender"));
  // b launches no render events: it does not ask for them.
  top2->SetVisible(false);
  journal.clear();
  root.Draw();
  // Only the root asked for render notifications, so b's subscriber is never called; b's children
  // follow their draw order, in which inner was raised last, and the hidden top2 is skipped.
  EXPECT_EQ(journal, (Lines{"root:BeginRender", "a:Render", "b:Render", "sibling:Render", "inner:Render", "top:Render",
                            "root:EndRender"}));
  root.SetVisible(false);
  journal.clear();
  root.Draw();
  // Neither the hidden root nor its child b draws anything, even when b is drawn directly.
  b->Draw();
  EXPECT_TRUE(journal.empty());
}

// The search tries children from front to back. Hidden widgets are never hit, disabled widgets
// are, and static widgets are passed over when skipStatic is true. Without recursion the search
// stops at the root's direct children, and the right and bottom edges of each area are excluded.
// The centred widget sits at −5 + 800 / 2 = 395 and −5 + 600 / 2 = 295, so 394 misses it.
TEST_F(WidgetTest, GetWidgetAtFindsTheFrontmostVisibleWidget) {
  GUI::Widget root("root");
  root.SetArea(aRect{0, 0, 800, 600});
  Probe* back = child(&root, "back", aRect{0, 0, 100, 100});
  Probe* inner = child(back, "inner", aRect{10, 10, 20, 20});
  Probe* deco = child(&root, "deco", aRect{0, 0, 50, 50});
  fill(*deco, {{"Static", "1"}});
  Probe* hidden = child(&root, "hidden", aRect{0, 0, 800, 600});
  hidden->SetVisible(false);
  Probe* disabled = child(&root, "disabled", aRect{60, 60, 10, 10});
  disabled->SetEnabled(false);
  Probe* centred = child(&root, "centred", aRect{-5, -5, 10, 10});
  fill(*centred, {{"HorizontalAlign", "center"}, {"VerticalAlign", "center"}});

  const struct {
    int x;
    int y;
    bool recursive;
    bool skipStatic;
    GUI::Widget* hit;
  } cases[] = {
      {15, 15, true, true, inner},     {15, 15, false, true, back},   {15, 15, true, false, deco},
      {60, 60, true, true, disabled},  {99, 99, true, true, back},    {100, 99, true, true, nullptr},
      {395, 295, true, true, centred}, {394, 295, true, true, nullptr}, {-1, 0, true, true, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(root.GetWidgetAt(c.x, c.y, c.recursive, c.skipStatic), c.hit) << c.x << "," << c.y;
  }

  // A child of a hidden widget is never hit, though its own flag is set.
  back->SetVisible(false);
  EXPECT_EQ(root.GetWidgetAt(15, 15, true, true), nullptr);
  back->SetVisible(true);

  // A modal widget that is not hit blocks everything behind it; what lies inside it is hit.
  Probe* dialog = child(&root, "dialog", aRect{200, 200, 100, 100});
  Probe* ok = child(dialog, "ok", aRect{10, 10, 20, 20});
  fill(*dialog, {{"Modal", "1"}});
  // The modal dialog does not contain (15, 15), yet it blocks the widgets behind it, so nothing is
  // hit.
  EXPECT_EQ(root.GetWidgetAt(15, 15, true, true), nullptr);
  EXPECT_EQ(root.GetWidgetAt(215, 215, true, true), ok);
  EXPECT_EQ(root.GetWidgetAt(250, 250, true, true), dialog);
  // A static modal widget is skipped whole and blocks nothing.
  fill(*dialog, {{"Static", "1"}});
  EXPECT_EQ(root.GetWidgetAt(15, 15, true, true), inner);
}

TEST_F(WidgetTest, RegionIsStretchedOverTheWidget) {
  aFileServer files;
  std::string dir = qp2dtest::makeTempDir("regions");
  files.setAssign("data", dir);
  // 100 x 50, white only at two corners: (0, 0) and (99, 49).
  guitest::Picture corners(50, std::string(100, '.'));
  corners[0][0] = '#';
  corners[49][99] = '#';
  qp2dtest::writeFile(dir + "corners.bmp", guitest::makeBitmap(corners));
  GUI::Region region;
  ASSERT_TRUE(region.LoadFromBitmap("data:corners.bmp"));
  host.regions["corners"] = &region;

  GUI::Widget root("root");
  Probe* shaped = child(&root, "shaped", aRect{10, 10, 200, 100});
  fill(*shaped, {{"Region", "corners"}});
  const struct {
    int x;
    int y;
    bool hit;
  } cases[] = {{199, 99, true}, {198, 98, true}, {197, 98, false}, {200, 50, false}, {0, 0, true},
               {1, 1, true},    {2, 0, false},   {-1, 0, false},   {0, 100, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(shaped->HitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(root.GetWidgetAt(c.x + 10, c.y + 10, true, true), c.hit ? shaped : nullptr) << c.x << "," << c.y;
  }
  // No size, no hit: never a division by it.
  for (aRect area : {aRect{10, 10, 0, 100}, aRect{10, 10, 200, 0}}) {
    shaped->SetArea(area);
    EXPECT_FALSE(shaped->HitTest(0, 0));
    EXPECT_EQ(root.GetWidgetAt(10, 10, true, true), nullptr);
  }
}

TEST_F(WidgetTest, AWidgetDeletedByItsOwnHandlerIsNotTouchedAgain) {
  // The subscriber deletes the widget; the base then neither reads it nor asks the host for focus.
  struct Deleter : GUI::SubscriberInterface {
    explicit Deleter(Lines* calls) : log(calls) {}
    bool operator()(const GUI::EventArgs& args) override {
      log->push_back("deleted");
      delete static_cast<const GUI::WidgetEventArgs&>(args).widget;
      return true;
    }
    Lines* log;
  };
  for (const char* event : {GUI::Events::MouseDown, GUI::Events::DoubleClick, GUI::Events::TripleClick,
                            GUI::Events::MouseUp, GUI::Events::Click}) {
    GUI::Widget root("root");
    Probe* widget = child(&root, "w");
    fill(*widget, {{"MultiClick", "1"}});
    widget->SubscribeEvent(event, new Deleter(&host.calls));
    host.calls.clear();
    // Three presses are enough to reach TripleClick with MultiClick on; the check after each
    // MouseDown stops the loop once the widget has been deleted.
    for (int press = 0; press < 3 && root.FindChild("w", false); ++press) {
      GUI::MouseEventArgs down = mouse(widget, 0);
      widget->OnMouseDown(down);
      if (!root.FindChild("w", false)) break;
      GUI::MouseEventArgs up = mouse(widget, 0);
      widget->OnMouseUp(up);
    }
    EXPECT_EQ(root.FindChild("w", false), nullptr) << event;
    ASSERT_GE(host.calls.size(), 2u) << event;
    // Ending with "deleted" followed by the host forgetting the widget shows that nothing, such as
    // a focus request, reached the host after the handler deleted the widget.
    EXPECT_EQ(Lines(host.calls.end() - 2, host.calls.end()), (Lines{"deleted", "ForgetWidget w"})) << event;
  }
}

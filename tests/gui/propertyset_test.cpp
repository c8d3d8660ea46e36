/*
 * Checks the fill cycle of GUI::PropertySet through a small subclass whose EndFillProperties
 * records each property marked changed. It also covers name look-up, duplicate registration and
 * the alignment word parsers. A fill is BeginFillProperties, then any number of Set calls by name,
 * then EndFillProperties, and the subclass reads the flags only after the base end has run.
 */
#include "gui/a_guipropertyset.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

using qp2dtest::LogCapture;
using Lines = std::vector<std::string>;

namespace {

// A configurable object with two properties, converting them the way widget classes do.
class TwoProperties : public GUI::PropertySet {
 public:
  TwoProperties() {
    AddProperty("Width", &width);
    AddProperty("Title", &title);
  }
  // Runs the base end first and then adds a "Name=text" line for each changed flag, so only what
  // this fill touched is applied.
  void EndFillProperties() override {
    GUI::PropertySet::EndFillProperties();
    ++ends;
    if (width.changed) applied.push_back("Width=" + width.text);
    if (title.changed) applied.push_back("Title=" + title.text);
  }

  GUI::Property width;
  GUI::Property title;
  int ends = 0;
  Lines applied;
};

}  // namespace

TEST(PropertySet, FillCycleAppliesOnlyWhatThisFillSetAndTheLastTextWins) {
  TwoProperties object;
  object.BeginFillProperties();
  // Names match without regard to case, so both lines set Width and the second text replaces the
  // first.
  object.Set("width", "10");
  object.Set("WIDTH", "20 30");
  object.EndFillProperties();
  EXPECT_EQ(object.applied, Lines{"Width=20 30"});
  EXPECT_EQ(object.title.text, "");
  EXPECT_FALSE(object.title.changed);

  // The flags stay set until the next fill begins: a second end applies the same texts again.
  object.EndFillProperties();
  EXPECT_EQ(object.applied, (Lines{"Width=20 30", "Width=20 30"}));

  object.applied.clear();
  object.BeginFillProperties();
  EXPECT_FALSE(object.width.changed);
  object.Set("Title", "Main menu");
  object.EndFillProperties();
  EXPECT_EQ(object.applied, Lines{"Title=Main menu"});
  EXPECT_EQ(object.width.text, "20 30");
}

TEST(PropertySet, UnknownNameIsLoggedOnceAndChangesNothing) {
  TwoProperties object;
  object.BeginFillProperties();
  LogCapture log;
  object.Set("Widht", "5");
  EXPECT_EQ(log.lines(), Lines{"PropertySet::Set - property 'Widht' not found"});
  EXPECT_EQ(object.width.text, "");
  EXPECT_FALSE(object.width.changed);
  EXPECT_FALSE(object.title.changed);
}

TEST(PropertySet, SecondRegistrationOfANameKeepsTheFirst) {
  TwoProperties object;
  GUI::Property other;
  LogCapture log;
  object.AddProperty("TITLE", &other);
  // A null target is refused without a log line, as the single expected line below shows.
  object.AddProperty("Extra", nullptr);
  EXPECT_EQ(log.lines(), Lines{"PropertySet::AddProperty - property 'TITLE' already exists"});
  object.Set("Title", "x");
  EXPECT_EQ(object.title.text, "x");
  EXPECT_EQ(other.text, "");
  // The null registration left no entry behind.
  object.Set("Extra", "y");
  EXPECT_TRUE(log.contains("PropertySet::Set - property 'Extra' not found"));
}

TEST(PropertySet, AlignmentWords) {
  // Horizontal words give left 0, center 1 and right 2, and vertical words give top 0, center 1
  // and bottom 2, in any case of letters. Anything else gives 0, including a word for the other
  // axis or a trailing space.
  const struct {
    const char* text;
    int horizontal;
    int vertical;
  } cases[] = {
      {"left", 0, 0},   {"center", 1, 1}, {"right", 2, 0}, {"top", 0, 0},  {"bottom", 0, 2},
      {"CENTER", 1, 1}, {"Right", 2, 0},  {"", 0, 0},      {"middle", 0, 0}, {"center ", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GUI::ParseHorzAlign(c.text), c.horizontal) << c.text;
    EXPECT_EQ(GUI::ParseVertAlign(c.text), c.vertical) << c.text;
  }
}

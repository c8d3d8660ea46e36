/*
 * Tests of the GUI server's script loading and resource lookup. Scripts declare templates, styles,
 * cursors, regions, fonts and widgets, and these tests check how duplicates, missing names and bad
 * tokens are logged and resolved. They also cover how templates layer under a widget's own lines
 * and how deep nesting is cut off. Further tests cover the order of InitializeWidgets, the return
 * of sound copies, and the singleton being cleared on destruction.
 */
#include "engine/gfx/a_font.h"
#include "gui/a_guimousecursor.h"
#include "gui/a_guiregion.h"
#include "gui/a_guistyle.h"
#include "tests/gui/gui_test_support.h"
#include "tests/gui/server_fixture.h"

#include <gtest/gtest.h>

using guitest::GuiServerTest;
using guitest::Lines;

namespace {

// The server's loader hooks, open to a test that hands them what the loader never would.
class OpenServer : public GUI::Server {
 public:
  using GUI::Server::Server;
  using GUI::Server::beginSection;
  using GUI::Server::onKeyValue;
};

// Direct children's names, in the parent's order.
std::vector<std::string> childNames(const GUI::Widget* widget) {
  std::vector<std::string> names;
  for (const GUI::Widget* child : widget->GetChildren()) names.push_back(child->GetName());
  return names;
}

}  // namespace

// The root spans 800×600. Each load logs one line when parsing starts and one when it finishes,
// with the script's name in both.
TEST_F(GuiServerTest, TheRootCoversTheScreenAndEachScriptIsLogged) {
  GUI::Widget* root = gui->GetRootWidget();
  EXPECT_EQ(root->GetName(), "__root__");
  EXPECT_EQ(root->GetWidth(), 800);
  EXPECT_EQ(root->GetHeight(), 600);
  EXPECT_EQ(GUI::Server::getSingleton(), gui.get());
  log->clear();
  load("probe ab\n{\n}\n", "first.agui");
  EXPECT_EQ(log->lines(), (Lines{"GUI script 'first.agui' parsing started", "GUI script 'first.agui' parsing finished"}));
}

// The template comes from an included file and expands $W$ to 40. It stays available to a later
// script loaded from memory, and both widgets join the one root.
TEST_F(GuiServerTest, ScriptFilesLoadWithTheirIncludesIntoOneTree) {
  qp2dtest::writeFile(folder + "common.agui", "#define W \"40\"\ntemplate wide\n{\nAreaRect 0 0 $W$ 10\n}\n");
  qp2dtest::writeFile(folder + "main.agui", "#include \"" + folder + "common.agui\"\nprobe main <wide>\n{\n}\n");
  gui->load(folder + "main.agui");
  load("probe more <wide>\n{\n}\n");
  EXPECT_EQ(childNames(gui->GetRootWidget()), (Lines{"main", "more"}));
  EXPECT_EQ(widget("more")->GetWidth(), 40);
  EXPECT_TRUE(log->contains("GUI script '" + folder + "main.agui' parsing finished"));
}

// Unnamed widgets are numbered from auto0000, and the count continues into the second script,
// whose widget is auto0004. Template names match whatever their case. Unknown templates and tokens
// not written <name> are logged and skipped, while the valid templates on the same line still
// apply.
TEST_F(GuiServerTest, UnnamedWidgetsAreNumberedAcrossScriptsAndTemplateTokensApply) {
  load("template big\n{\nTag 7\n}\n"
       "probe\n{\n}\n"
       "probe <BIG>\n{\n}\n"
       "probe x <big>\n{\n}\n"
       "probe <>\n{\n}\n"
       "probe named <nothing> <big> stray\n{\n}\n");
  load("probe\n{\n}\n", "second.agui");
  EXPECT_EQ(childNames(gui->GetRootWidget()), (Lines{"auto0000", "auto0001", "auto0002", "auto0003", "named", "auto0004"}));
  // A one-character second word is no name: it is the first template token, and a bad one.
  const struct {
    const char* name;
    int32_t tag;
  } cases[] = {{"auto0000", 0}, {"auto0001", 7}, {"auto0002", 7}, {"auto0003", 0}, {"named", 7}};
  for (const auto& c : cases) EXPECT_EQ(widget(c.name)->GetTag(), c.tag) << c.name;
  EXPECT_EQ(log->count("Server - invalid template parameter 1"), 2);  // "x" and "<>"
  EXPECT_TRUE(log->contains("Server::ApplyTemplate - template 'nothing' not found"));
  EXPECT_TRUE(log->contains("Server - invalid template parameter 3"));  // "stray"
}

// Templates apply in the order written, the later one winning, and the widget's own lines override
// both. ab takes Tag 2 from b but Cursor hand from a, since b does not set one.
TEST_F(GuiServerTest, OwnLinesOverrideTemplatesAndTheLaterTemplateWins) {
  load("template a\n{\nTag 1\nCursor hand\nText first words\n}\n"
       "template b\n{\nTag 2\nText\n}\n"
       "probe ab <a> <b>\n{\n}\n"
       "probe ba <b> <a>\n{\nTag 3\n}\n");
  guitest::ServerProbe* ab = probe("ab");
  guitest::ServerProbe* ba = probe("ba");
  EXPECT_EQ(ab->GetTag(), 2);
  EXPECT_EQ(ab->GetCursor(), "hand");
  // A line of only the property's name sets the empty text.
  EXPECT_EQ(ab->GetText(), L"");
  EXPECT_EQ(ba->GetTag(), 3);
  EXPECT_EQ(ba->GetText(), L"first words");
  // Everything takes effect in the one fill of the section.
  EXPECT_EQ(ab->fills, 1);
  EXPECT_EQ(ba->fills, 1);
  // Applied by code too, line by line as Set.
  ab->BeginFillProperties();
  gui->ApplyTemplate("A", ab);
  ab->EndFillProperties();
  EXPECT_EQ(ab->GetTag(), 1);
}

// Outside widgets, nested sections are skipped together with their contents, but lines after them
// still apply ("Cursor c", "FillType tile"). Inside a widget, the header "fontlist" fails in the
// factory and its Tag 9 does not reach outer.
TEST_F(GuiServerTest, SectionsNestedOutsideWidgetsAreSkippedWhole) {
  load("template t\n{\nTag 5\nstyle inner\n{\nFillType tile\n}\nCursor c\n}\n"
       "fontlist\n{\nprobe hidden\n{\nTag 1\n}\n}\n"
       "style s\n{\nprobe alsohidden\n{\n}\nFillType tile\n}\n"
       "probe outer\n{\nfontlist\n{\nTag 9\n}\nTag 4\nprobe inner\n{\n}\n}\n");
  EXPECT_EQ(childNames(gui->GetRootWidget()), Lines{"outer"});
  // Inside a widget every header is a child widget: "fontlist" fails in the factory.
  EXPECT_EQ(childNames(widget("outer")), Lines{"inner"});
  EXPECT_TRUE(log->contains("unregistered class 'fontlist'"));
  EXPECT_EQ(widget("outer")->GetTag(), 4);
  EXPECT_EQ(gui->GetStyle("s")->GetFillType(), GUI::Style::kTile);
  EXPECT_EQ(gui->GetStyle("inner"), nullptr);
  load("probe ww <t>\n{\n}\n", "second.agui");
  EXPECT_EQ(widget("ww")->GetTag(), 5);
  EXPECT_EQ(widget("ww")->GetCursor(), "c");
}

TEST_F(GuiServerTest, WidgetsNestedTooDeepAreLeftOutWithALogLine) {
  // Thousands of levels would take seconds to load, update and draw.
  const int levels = 20000;
  std::string script;
  for (int level = 0; level < levels; ++level) script += "probe w" + std::to_string(level) + "\n{\n";
  for (int level = 0; level < levels; ++level) script += "}\n";
  load(script + "probe after\n{\n}\n");
  size_t depth = 0;
  for (GUI::Widget* at = gui->GetRootWidget(); !at->GetChildren().empty(); at = at->GetChildren().front()) ++depth;
  EXPECT_EQ(depth, aScriptLoader::kMaxBlockDepth);
  EXPECT_NE(widget("after"), nullptr);
  EXPECT_EQ(log->count("aScriptLoader. Blocks nested too deep, not read: \"test.agui\", line " +
                       std::to_string(2 * aScriptLoader::kMaxBlockDepth + 2)),
            1);
  // Initialising, updating and drawing the deepest tree the loader allows must also complete.
  gui->InitializeWidgets();
  update(0.1f);
  gui->Draw();
}

// For styles, cursors, templates, regions and fonts, a second definition whose name differs only
// in case is logged and dropped. Entries without a path ("lonely") are ignored silently. Sections
// without a name are logged once each. Widgets are exempt, so both "same" are created.
TEST_F(GuiServerTest, ATakenNameKeepsTheFirstDefinition) {
  qp2dtest::writeFile(folder + "oval.bmp", std::string(10, 'x'));  // not a bitmap: still entered
  load("style frame\n{\nFillType tile\n}\nstyle FRAME\n{\nFillType stretch\n}\n"
       "cursor hand\n{\nHotSpot 3 4\n}\ncursor hand\n{\nHotSpot 5 6\n}\n"
       "template t\n{\nTag 1\n}\ntemplate t\n{\nTag 2\n}\n"
       "regionlist\n{\noval " + folder + "oval.bmp\noval " + folder + "other.bmp\nlonely\n}\n"
       "fontlist\n{\ntitle " + folder + "a.fnt\nTitle " + folder + "b.fnt\nlonely\n}\n"
       "style\n{\n}\ncursor\n{\n}\ntemplate\n{\n}\n"
       "probe same <t>\n{\n}\nprobe same\n{\n}\n");
  EXPECT_EQ(gui->GetStyle("frame")->GetFillType(), GUI::Style::kTile);
  EXPECT_EQ(gui->GetMouseCursor("Hand")->GetHotSpotX(), 3);
  EXPECT_EQ(widget("same")->GetTag(), 1);
  EXPECT_NE(gui->GetRegion("OVAL"), nullptr);
  // The region file exists but holds no bitmap. It is still entered under the name, and it hits
  // nothing.
  EXPECT_FALSE(gui->GetRegion("oval")->HitTest(0, 0));
  EXPECT_NE(gui->GetFont("TITLE"), nullptr);
  EXPECT_EQ(gui->GetFont("title"), gui->GetFont("Title"));
  // Two widgets of one name are both made.
  EXPECT_EQ(childNames(gui->GetRootWidget()), (Lines{"same", "same"}));
  for (const char* line :
       {"Server - style 'FRAME' already exists", "Server - mouse cursor 'hand' already exists",
        "Server - template 't' already exists", "Server - region with name 'oval' already exists",
        "Server - font with name 'Title' already exists", "Server - style name not specified in section header",
        "Server - mouse cursor name not specified in section header",
        "Server. Template name not specified section header"}) {
    EXPECT_EQ(log->count(line), 1) << line;
  }
  EXPECT_FALSE(log->contains("lonely"));
}

// Each failed lookup logs its own line and returns null. Images and sounds log twice, first in
// their manager and then in the server.
TEST_F(GuiServerTest, MissingNamesAreLoggedAndGiveNothing) {
  log->clear();
  EXPECT_EQ(gui->GetFont("f"), nullptr);
  EXPECT_EQ(gui->GetRegion("r"), nullptr);
  EXPECT_EQ(gui->GetStyle("s"), nullptr);
  EXPECT_EQ(gui->GetMouseCursor("c"), nullptr);
  EXPECT_EQ(gui->GetImage("i"), nullptr);
  EXPECT_EQ(gui->NewSound("n"), nullptr);
  EXPECT_EQ(log->lines(), (Lines{"Server::GetFont - font 'f' not found!", "Server::GetRegion - region 'r' not found!",
                                 "Server::GetStyle - style 's' not found!",
                                 "Server::GetMouseCursor - mouse cursor 'c' not found!",
                                 "aImageManager. Cannot find image: i", "GUI::Server::GetImage - image \"i\" not found!",
                                 "aSoundManager. Cannot find sound: n", "Server::NewSound - sound 'n' not found!"}));
}

// The widget's region is found by name regardless of case, and it decides hit tests inside the
// widget's area. GetImage hands out the manager's image for "dot".
TEST_F(GuiServerTest, WidgetsFindTheServersResourcesByName) {
  addImage("dot", 1, 1, {0xFF00FF00});
  qp2dtest::writeFile(folder + "mask.bmp", guitest::makeBitmap({"#.", ".."}));
  load("regionlist\n{\nmask " + folder + "mask.bmp\n}\n"
       "probe pp\n{\nAreaRect 0 0 20 20\nRegion MASK\n}\n");
  GUI::Widget* p = widget("pp");
  EXPECT_EQ(p->GetRegion(), gui->GetRegion("mask"));
  EXPECT_TRUE(p->HitTest(2, 2));
  EXPECT_FALSE(p->HitTest(15, 15));
  EXPECT_EQ(gui->GetImage("DOT"), images.getImage("dot", ""));
}

// The fixture's server is destroyed first, so this one is the only instance. An empty header is
// refused, and empty key lines in every kind of section add nothing.
TEST_F(GuiServerTest, AnEmptyTokenListIsIgnored) {
  gui.reset();
  OpenServer server(&images, &sounds);
  EXPECT_EQ(server.beginSection(0, {}), GUI::Server::kRefused);
  const aScriptLoader::Handle style = server.beginSection(0, {"style", "s"});
  for (aScriptLoader::Handle code : std::vector<aScriptLoader::Handle>{GUI::Server::kFontList, GUI::Server::kRegionList, style,
                                                                      GUI::Server::kTemplate, GUI::Server::kWidget,
                                                                      GUI::Server::kCursor}) {
    server.onKeyValue(code, {});
  }
  EXPECT_EQ(server.GetRootWidget()->GetChildren().size(), 0u);
}

// The root's children in script order are first_auto_check, first, second, second_auto_check and
// pp. The walk visits a parent before its children and the children from last to first. Each
// widget runs once, including a companion that moved under a new parent before the walk reached
// it.
TEST_F(GuiServerTest, InitializeVisitsEachWidgetOnceParentFirstLastChildFirst) {
  load("probe first_auto_check\n{\n}\nprobe first\n{\n}\nprobe second\n{\n}\nprobe second_auto_check\n{\n}\n"
       "probe pp\n{\nprobe c1\n{\n}\nprobe c2\n{\n}\n}\n");
  journal.clear();
  gui->InitializeWidgets();
  // "first" adopts a companion still waiting on the walk; "second" one already visited.
  EXPECT_EQ(journal, (Lines{"pp:Initialize", "c2:Initialize", "c1:Initialize", "second_auto_check:Initialize",
                            "second:Initialize", "first:Initialize", "first_auto_check:Initialize"}));
  EXPECT_EQ(widget("first_auto_check")->GetParent(), widget("first"));
  EXPECT_EQ(widget("second_auto_check")->GetParent(), widget("second"));
  EXPECT_EQ(gui->GetHoverWidget(), nullptr);
  EXPECT_EQ(gui->GetFocusWidget(), nullptr);
  EXPECT_EQ(gui->GetPressedButton(), GUI::Server::kNoButton);
}

// Each SoundClick or SoundMove line gives its widget a copy of its own, separate from the
// manager's sound. Returning a copy through DeleteSound, or destroying the server, removes it from
// the manager, so a later deleteSound finds nothing.
TEST_F(GuiServerTest, EverySoundCopyGoesBackWhenTheServerIsDestroyed) {
  addSound("click");
  addSound("step");
  load("probe aa\n{\nSoundClick click\nSoundMove step\nprobe bb\n{\nSoundClick CLICK\n}\n}\nprobe cc\n{\nSoundClick click\n}\n");
  std::vector<aSound*> copies;
  for (const char* name : {"aa", "bb", "cc"}) {
    if (aSound* s = probe(name)->clickSound()) copies.push_back(s);
  }
  copies.push_back(probe("aa")->moveSound());
  ASSERT_EQ(copies.size(), 4u);
  EXPECT_NE(copies[0], sounds.getSound("click", ""));
  // A widget that drops its copy hands it back at once.
  aSound* own = gui->NewSound("click");
  gui->DeleteSound(own);
  EXPECT_FALSE(sounds.deleteSound(own));
  gui.reset();
  // Copies still with the manager would be deleted now.
  for (aSound* copy : copies) EXPECT_FALSE(sounds.deleteSound(copy));
}

// Destroying the server clears the singleton without a complaint in the log.
TEST_F(GuiServerTest, DestroyingAWidgetTreeLeavesTheSingletonClear) {
  gui.reset();
  EXPECT_EQ(GUI::Server::getSingleton(), nullptr);
  EXPECT_FALSE(log->contains("aSingleton"));
}

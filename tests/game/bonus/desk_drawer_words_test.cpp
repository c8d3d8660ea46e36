// What the desk round's texts say lies in Sir Aubrey's drawer against what its pictures draw there:
// the drawer's frames as it slides out and the lens picture of it wide open. Each thing in the
// drawer is drawn as a group of its own class (tools/content/desk_drawer_art.py).
#include "engine/locale/a_localeserver.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBuiltData = QP2D_BINARY_DIR "/game/data/";
const std::string kPictures = QP2D_SOURCE_DIR "/content/bonus/desk_search/";

// A text of the round and the words by which it names a thing in the drawer, drawn as that class.
struct Named {
  const char* text;
  const char* words;
  const char* thing;
};
const Named kNamed[] = {
    {"lev3.desk_drawer", "letters", "letters"},
    {"lev3.desk_drawer", "a ledger", "ledger"},
    {"lev3.desk_drawer", "a tray of pens", "pen_tray"},
    {"lev3.desk_spot4", "the ledger's cover", "ledger"},
    {"lev3.desk_spot5", "the blotting paper", "blotting_paper"},
    {"lev3.desk_nudge1", "the grey paperweight", "paperweight"},
    {"lev3.desk_nudge2", "the red ledger", "ledger"},
    {"lev3.desk_nudge4", "the red ledger", "ledger"},
    {"lev3.desk_nudge5", "the white blotting paper", "blotting_paper"},
};

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The things drawn in each opened look of the drawer: the part of the picture after each stretch of
// baize, up to the next.
std::vector<std::set<std::string>> ThingsByLook(const std::string& picture) {
  std::vector<std::set<std::string>> looks;
  const std::regex baize(R"re(fill="url\(#ds_baize\)")re"), thing(R"re(<g class="([a-z_]+)">)re");
  std::vector<size_t> starts;
  for (auto it = std::sregex_iterator(picture.begin(), picture.end(), baize); it != std::sregex_iterator(); ++it) {
    starts.push_back(static_cast<size_t>(it->position()));
  }
  for (size_t i = 0; i < starts.size(); ++i) {
    const std::string look = picture.substr(starts[i], (i + 1 < starts.size() ? starts[i + 1] : picture.size()) - starts[i]);
    std::set<std::string> things;
    for (auto it = std::sregex_iterator(look.begin(), look.end(), thing); it != std::sregex_iterator(); ++it) things.insert((*it)[1]);
    looks.push_back(things);
  }
  return looks;
}

class DeskDrawer : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    app->getFileServer().setAssign("data", kBuiltData);
    locale.loadFile("data:loc/levels.txt", "");
  }
  aLocaleServer locale;
};

// Every thing a text names is drawn in every opened look of the drawer and in the lens, and every
// thing drawn there is named by a text.
TEST_F(DeskDrawer, ItsTextsNameWhatItsPicturesDraw) {
  std::set<std::string> named;
  for (const Named& row : kNamed) {
    const std::wstring* wide = locale.findString(row.text);
    ASSERT_NE(wide, nullptr) << row.text;
    const std::string text = lowered(std::string(wide->begin(), wide->end()));
    EXPECT_NE(text.find(row.words), std::string::npos) << row.text << " no longer says \"" << row.words << "\"";
    named.insert(row.thing);
  }
  for (const char* file : {"desk_drawer.png.svg", "desk_glass_opened.jpg.svg"}) {
    const std::vector<std::set<std::string>> looks = ThingsByLook(readText(kPictures + file));
    ASSERT_FALSE(looks.empty()) << file << " shows the drawer open nowhere";
    for (size_t look = 0; look < looks.size(); ++look) {
      EXPECT_EQ(looks[look], named) << file << ", the drawer's look " << look + 1 << " of " << looks.size();
    }
  }
}

}  // namespace

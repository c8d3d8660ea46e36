// The cut scenes' pages as built: while a page's text shows (the captions file beside the movie
// says from which frame to which), the picture on show (the movie's display list then, its shapes
// named by the scene's script) draws exactly whom and what the text is about. Whom a picture of
// ours draws is read from the pictures it is made of: a portrait, a frame of the faces strip, a
// piece of evidence.
#include "engine/file/a_fileserver.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/screens/scene_player.h"
#include "platform/flash/swf.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string kBuiltData = QP2D_BINARY_DIR "/game/data/";
const std::string kContent = QP2D_SOURCE_DIR "/content/";
// The text of a page; its heading and a band's words are not asked about.
const char kPageText[] = "scene_text";

// The portraits of the story's people, by the picture they are drawn from (under content/) and, for
// a strip of faces, the frame.
struct Portrait {
  const char* picture;
  int frame;  // -1: the whole picture
  const char* who;
};
const Portrait kPortraits[] = {
    {"images/title/talvek.png.svg", -1, "Captain Talvek"},
    {"images/title/dolbrec.png.svg", -1, "Dolbrec"},
    {"rooms/salon/images/suspect_ferrant.png.svg", -1, "Madame Ferrant"},
    {"rooms/salon/images/suspect_ashcombe.png.svg", -1, "Mr Ashcombe"},
    {"rooms/salon/images/suspect_venn.png.svg", -1, "Miss Venn"},
    {"scenes/_work/ashcombe_spectacles.png.svg", -1, "Mr Ashcombe"},
    {"images/face.png.svg", 0, "Dolbrec"},
    {"images/face.png.svg", 1, "Madame Ferrant"},
    {"images/face.png.svg", 2, "Mr Ashcombe"},
    {"images/face.png.svg", 3, "Miss Venn"},
};
// Pictures that show nobody and nothing a page speaks of: the room behind a card, the card's frame.
const char* const kBackdrops[] = {"rooms/salon/images/background.jpg.svg", "scenes/_work/card_frame.png.svg"};
// A piece of evidence's large picture shows that piece: images/clues/ev_<piece>_large.png.svg.
const char kEvidencePrefix[] = "images/clues/ev_";
const char kEvidenceSuffix[] = "_large.png.svg";

// Each page: its text, and whom and what the text is about, each with the words it is named by in
// the text. A thing drawn on the card itself (not from a picture of its own) is not listed.
struct About {
  const char* who;
  const char* words;
};
struct Page {
  const char* text;
  std::vector<About> about;
};
const Page kPages[] = {
    {"end.salon.text", {{"Madame Ferrant", "Madame Ferrant"}, {"Mr Ashcombe", "Mr Ashcombe"}, {"Miss Venn", "Miss Venn"}}},
    {"end.ashcombe.text", {{"Mr Ashcombe", "Mr Ashcombe"}}},
    {"end.evidence.text",
     {{"dropper_bottle", "dropper bottle"}, {"stained_glove", "glove"}, {"watch_screws", "watch screw"}, {"shellac_tin", "shellac"}}},
    {"end.paste.text", {{"jeweller_letter", "receipt"}}},
    {"end.case.text", {{"sapphire_case", "travelling case"}, {"hollow_book", "sermons"}}},
    {"end.proved.text", {{"Mr Ashcombe", "Mr Ashcombe"}}},
    {"end.others.text", {{"Madame Ferrant", "Madame Ferrant"}, {"Miss Venn", "Miss Venn"}}},
    // The stone is drawn on its card.
    {"end.sapphire.text", {}},
};

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScenePages : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    app->getFileServer().setAssign("data", kBuiltData);
    locale.loadFile(std::string("data:") + "loc/levels.txt", "");
    // The sources of our pictures, as the content build renders them; a test may plant one of its own.
    source = [](const std::string& path) { return readText(kContent + path); };
  }

  // The scenes the game plays: the closing one and each chapter's opening.
  static std::vector<std::string> Scenes() {
    std::vector<std::string> scenes = {names::kDenouementScene};
    for (int level = 1; std::filesystem::exists(kBuiltData + "levels/level" + std::to_string(level) + ".ini"); ++level) {
      aOptionsFile file(kBuiltData + "levels/level" + std::to_string(level) + ".ini");
      if (file.selectSection(names::kLevelGeneralSection) && file.hasKey("Scene") &&
          std::find(scenes.begin(), scenes.end(), file.getString("Scene")) == scenes.end()) {
        scenes.push_back(file.getString("Scene"));
      }
    }
    return scenes;
  }

  // The picture each shape of the scene shows, by its script: "image <id> <file>", the file's
  // source under content/scenes/.
  std::map<int, std::string> ScenePictures(const std::string& scene) {
    const std::string stem = scene.substr(0, scene.size() - std::string(names::kSceneMovieExtension).size());
    std::map<int, std::string> pictures;
    std::istringstream script(source("scenes/" + stem + names::kSceneMovieExtension + ".scene"));
    std::string line;
    while (std::getline(script, line)) {
      std::istringstream words(line);
      std::string command, file;
      int id = 0;
      if (words >> command && command == "image" && words >> id >> file) pictures[id] = "scenes/" + file + ".svg";
    }
    return pictures;
  }

  // Whom and what a picture draws, from the pictures it is drawn from; an unknown one is reported.
  std::set<std::string> Shows(const std::string& picture, std::vector<std::string>& unknown) {
    const std::string text = source(picture);
    // Each drawn picture by its file name; its path comes from the "uses" line the build copies it by.
    std::map<std::string, std::string> uses;
    const std::regex use("<!-- uses ([^ ]+) -->");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it) {
      const std::string path = (*it)[1];
      uses[path.substr(path.rfind('/') + 1)] = path;
    }
    std::set<std::string> shown;
    // An image, and the view box of the <svg> that crops it to one frame, when one does.
    const std::regex drawn(R"re((?:<svg[^>]*viewBox="(\d+) [^"]*"[^>]*>\s*)?<image href="([^"]+)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), drawn); it != std::sregex_iterator(); ++it) {
      const std::string name = (*it)[2];
      const std::string path = uses.count(name) ? uses[name] : name;
      const int frame = (*it)[1].matched ? std::stoi((*it)[1]) / names::kFaceWidth : -1;
      if (std::find(std::begin(kBackdrops), std::end(kBackdrops), path) != std::end(kBackdrops)) continue;
      const Portrait* portrait = nullptr;
      for (const Portrait& candidate : kPortraits) {
        if (path == candidate.picture && (candidate.frame < 0 || candidate.frame == frame)) portrait = &candidate;
      }
      const size_t prefix = std::string(kEvidencePrefix).size(), suffix = std::string(kEvidenceSuffix).size();
      if (portrait) {
        shown.insert(portrait->who);
      } else if (path.rfind(kEvidencePrefix, 0) == 0 && path.size() > prefix + suffix &&
                 path.compare(path.size() - suffix, suffix, kEvidenceSuffix) == 0) {
        shown.insert(path.substr(prefix, path.size() - prefix - suffix));
      } else {
        unknown.push_back(picture + " draws " + path + (frame >= 0 ? " frame " + std::to_string(frame) : ""));
      }
    }
    return shown;
  }

  // What is wrong with the scene's pages, one line each.
  std::vector<std::string> PageFaults(const std::string& scene) {
    std::vector<std::string> faults;
    qpflash::ReadReport report;
    const std::unique_ptr<qpflash::Movie> movie =
        qpflash::readMovieFile(app->getFileServer().manglePath(names::kScenesFolder + scene), &report);
    if (!movie) return {scene + " does not load"};
    const std::map<int, std::string> pictures = ScenePictures(scene);
    std::set<std::string> pagesSeen;
    for (const ScenePlayer::Caption& caption : ScenePlayer::ReadCaptions(ScenePlayer::CaptionsFile(scene))) {
      if (caption.box != kPageText) continue;
      pagesSeen.insert(caption.key);
      const Page* page = nullptr;
      for (const Page& candidate : kPages) {
        if (caption.key == candidate.text) page = &candidate;
      }
      if (!page) {
        faults.push_back(scene + ": the page " + caption.key + " has no row here saying whom it is about");
        continue;
      }
      const std::wstring* wide = locale.findString(caption.key);
      std::string text;
      for (wchar_t c : wide ? *wide : std::wstring()) text += c < 0x80 ? static_cast<char>(c) : ' ';
      std::set<std::string> about;
      for (const About& subject : page->about) {
        about.insert(subject.who);
        if (lowered(text).find(lowered(subject.words)) == std::string::npos) {
          faults.push_back(caption.key + " no longer names " + subject.who + " (\"" + subject.words + "\")");
        }
      }
      // Every picture on show in any frame of the page, the one fading in included.
      std::set<std::string> onShow;
      qpflash::DisplayList list;
      for (int frame = 0; frame <= caption.last && frame < static_cast<int>(movie->frames.size()); ++frame) {
        for (const qpflash::DisplayOp& op : movie->frames[static_cast<size_t>(frame)]) qpflash::applyOp(op, &list);
        if (frame < caption.first) continue;
        for (const auto& placed : list) {
          const qpflash::ColorTransform& tint = placed.second.transform;
          const auto picture = pictures.find(placed.second.character);
          if ((tint.mult[3] > 0 || tint.add[3] > 0) && picture != pictures.end()) onShow.insert(picture->second);
        }
      }
      std::set<std::string> shown;
      for (const std::string& picture : onShow) {
        std::vector<std::string> unknown;
        for (const std::string& who : Shows(picture, unknown)) shown.insert(who);
        for (const std::string& line : unknown) faults.push_back(caption.key + ": whom " + line + " shows is not known here");
      }
      for (const std::string& who : shown) {
        if (!about.count(who)) faults.push_back(caption.key + " shows " + who + ", whom its text is not about");
      }
      for (const std::string& who : about) {
        if (!shown.count(who)) faults.push_back(caption.key + " is about " + who + " but does not show them");
      }
    }
    if (scene == names::kDenouementScene) {
      for (const Page& page : kPages) {
        if (!pagesSeen.count(page.text)) faults.push_back(scene + " has no page " + page.text);
      }
    }
    return faults;
  }

  aLocaleServer locale;
  std::function<std::string(const std::string&)> source;
};

TEST_F(ScenePages, EachPageShowsWhomAndWhatItsTextIsAbout) {
  for (const std::string& scene : Scenes()) {
    const std::vector<std::string> faults = PageFaults(scene);
    EXPECT_TRUE(faults.empty()) << scene << ":\n" << ::testing::PrintToString(faults);
  }
}

// The captain's portrait on the page that is about Mr Ashcombe, as it once was.
TEST_F(ScenePages, TheCaptainOnMrAshcombesPageIsCaught) {
  const std::string planted = R"(<svg xmlns="http://www.w3.org/2000/svg" width="640" height="400">
<!-- uses rooms/salon/images/background.jpg.svg -->
<!-- uses images/title/talvek.png.svg -->
<!-- uses scenes/_work/card_frame.png.svg -->
<image href="background.jpg.svg" x="-32" y="-120" width="704" height="640"/>
<g><image href="talvek.png.svg" x="48" y="30" width="200" height="388"/></g>
<image href="card_frame.png.svg" width="640" height="400"/>
</svg>)";
  const auto real = source;
  source = [&](const std::string& path) { return path == "scenes/_work/card_proved.jpg.svg" ? planted : real(path); };
  const std::vector<std::string> faults = PageFaults(names::kDenouementScene);
  EXPECT_NE(std::find(faults.begin(), faults.end(), "end.proved.text shows Captain Talvek, whom its text is not about"), faults.end())
      << ::testing::PrintToString(faults);
  EXPECT_NE(std::find(faults.begin(), faults.end(), "end.proved.text is about Mr Ashcombe but does not show them"), faults.end());
}

}  // namespace

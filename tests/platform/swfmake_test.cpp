// swfmake, the cut scenes' maker, run on small scripts; its movies are read back by the Flash
// control's own reader and the display list is followed frame by frame.
#include "platform/flash/swf.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class Swfmake : public ::testing::Test {
 protected:
  void SetUp() override { folder = qp2dtest::makeTempDir("swfmake") + "/"; }

  // Makes the movie and its captions; the exit status, with what swfmake said in `said`.
  int make(const std::string& script) {
    qp2dtest::writeFile(folder + "scene.swf.scene", script);
    const std::string command = std::string(QP2D_SWFMAKE) + " " + folder + "scene.swf.scene " + folder + "scene.swf " +
                                folder + "scene.txt 2>" + folder + "said.txt";
    const int status = std::system(command.c_str());
    said = qp2dtest::readFile(folder + "said.txt");
    return status;
  }
  // Where the object at the depth is in each frame: x, y, scale x and alpha (0..256).
  std::vector<std::vector<double>> poses(int depth) {
    qpflash::ReadReport report;
    std::unique_ptr<qpflash::Movie> movie = qpflash::readMovieFile(folder + "scene.swf", &report);
    std::vector<std::vector<double>> out;
    if (!movie) return out;
    qpflash::DisplayList list;
    for (const auto& frame : movie->frames) {
      for (const qpflash::DisplayOp& op : frame) qpflash::applyOp(op, &list);
      auto placed = list.find(static_cast<uint16_t>(depth));
      if (placed == list.end()) {
        out.push_back({});
        continue;
      }
      const qpflash::Placement& p = placed->second;
      out.push_back({p.matrix.tx / 20.0, p.matrix.ty / 20.0, p.matrix.a, static_cast<double>(p.transform.mult[3])});
    }
    return out;
  }

  std::string folder, said;
};

const char kHeader[] = "movie 100 50 10 plain\nrect 1 10 10 ff0000\n";

TEST_F(Swfmake, AGlideEasesFromWhereTheObjectIsToItsTargetAndAFadeMovesOnlyTheAlpha) {
  ASSERT_EQ(make(std::string(kHeader) +
                 "place 1 1 10 20\n"
                 "glide 1 4 50 60 2 2 0.5\n"
                 "frame 5\n"
                 "fade 1 2 0\n"
                 "frame 2\n"),
            0)
      << said;
  const std::vector<std::vector<double>> got = poses(1);
  ASSERT_EQ(got.size(), 7u);
  // Smooth steps: 10 + 40 * {0.156, 0.5, 0.844, 1}; the fifth frame holds the target.
  const double kX[] = {16.25, 30.0, 43.75, 50.0, 50.0, 50.0, 50.0};
  const double kAlpha[] = {236, 192, 148, 128, 128, 64, 0};
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_NEAR(got[i][0], kX[i], 0.05);
    EXPECT_NEAR(got[i][3], kAlpha[i], 1.0);
  }
  EXPECT_NEAR(got[3][1], 60.0, 0.05);
  EXPECT_NEAR(got[3][2], 2.0, 0.001);
  EXPECT_NEAR(got[6][1], 60.0, 0.05);  // the fade left the place alone
}

TEST_F(Swfmake, CaptionsRunFromTheFrameAfterThemToTheBoxsNextCaptionOrTheEnd) {
  ASSERT_EQ(make(std::string(kHeader) +
                 "place 1 1\n"
                 "caption band one\n"
                 "frame 3\n"
                 "caption band two\n"
                 "caption title three\n"
                 "frame 2\n"
                 "caption title -\n"
                 "caption title never\n"  // replaced before any frame shows it
                 "caption title four\n"
                 "frame 1\n"),
            0)
      << said;
  const std::string captions = qp2dtest::readFile(folder + "scene.txt");
  EXPECT_EQ(captions.substr(captions.find('\n') + 1),
            "0 2 band one\n"
            "3 5 band two\n"
            "3 4 title three\n"
            "5 5 title four\n");
}

TEST_F(Swfmake, RefusesAScriptThatMovesWhatIsNotThere) {
  const struct {
    const char* line;
    const char* says;
  } kBad[] = {
      {"glide 2 4 0 0", "line 4: nothing is placed at depth 2"},
      {"move 2 0 0", "line 4: nothing is placed at depth 2"},
      {"glide 1 0 5 5", "line 4: glide <depth> <frames>"},
      {"fade 1 4", "line 4: fade <depth> <frames> <alpha>"},
      {"caption band", "line 4: caption <box> <text key>|-"},
  };
  for (const auto& bad : kBad) {
    SCOPED_TRACE(bad.line);
    EXPECT_NE(make(std::string(kHeader) + "place 1 1\n" + bad.line + "\nframe\n"), 0);
    EXPECT_NE(said.find(bad.says), std::string::npos) << said;
  }
}

}  // namespace

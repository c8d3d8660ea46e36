// The game's floors include downwards only: the ground (core) stands on nothing of the game, and the
// top floor (app) is included by the program's entry alone. A header that reaches up a floor would
// tie the rooms to GameApp again and make every room's test build the whole application.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

// What each floor may include of the game besides itself; the same order the build's libraries link.
const std::map<std::string, std::set<std::string>>& floorsBelow() {
    static const std::map<std::string, std::set<std::string>> below = {
        {"core", {}},
        {"services", {"core"}},
        {"screens", {"services", "core"}},
        {"objects", {"services", "core"}},
        {"bonus", {"services", "core"}},
        {"rooms", {"objects", "bonus", "services", "core"}},
        {"app", {"rooms", "screens", "objects", "bonus", "services", "core"}},
    };
    return below;
}

// One line per include that reaches up or sideways: "<file>: <included header>".
std::vector<std::string> upwardIncludes(const std::string& gameFolder) {
    static const std::regex include(R"(^\s*#\s*include\s*"game/([a-z_]+)/[^"]+")");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(gameFolder)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(entry.path(), gameFolder).generic_string();
        const auto slash = rel.find('/');
        // The program's entry stands above every floor.
        if (slash == std::string::npos) continue;
        const std::string floor = rel.substr(0, slash);
        const auto allowed = floorsBelow().find(floor);
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target == floor) continue;
            if (allowed == floorsBelow().end() || !allowed->second.count(target))
                faults.push_back(rel + ": " + line);
        }
    }
    return faults;
}

}  // namespace

TEST(GameLayout, EachFloorIncludesOnlyTheFloorsBelowIt) {
    const std::string game = std::string(QP2D_SOURCE_DIR) + "/game";
    for (const auto& [floor, below] : floorsBelow())
        EXPECT_TRUE(fs::is_directory(game + "/" + floor)) << floor;
    const auto faults = upwardIncludes(game);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

// The check itself: a copy of the floors with an include planted upwards in the ground, one from a
// room into the application and one into a folder that is no floor are each reported.
TEST(GameLayout, AnIncludeReachingUpIsReported) {
    const std::string game = qp2dtest::makeTempDir("game");
    fs::create_directories(game + "core");
    fs::create_directories(game + "rooms");
    fs::create_directories(game + "misc");
    qp2dtest::writeFile(game + "core/names.h", "#pragma once\n#include \"game/core/other.h\"\n");
    qp2dtest::writeFile(game + "core/bad.h", "#include \"game/services/tip_manager.h\"\n");
    qp2dtest::writeFile(game + "rooms/room.cpp",
                        "#include \"game/objects/spy_object.h\"\n #include \"game/app/gameapp.h\"\n");
    qp2dtest::writeFile(game + "misc/x.cpp", "#include \"game/core/names.h\"\n");
    qp2dtest::writeFile(game + "main.cpp", "#include \"game/app/gameapp.h\"\n");

    auto faults = upwardIncludes(game);
    std::sort(faults.begin(), faults.end());
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0], "core/bad.h: #include \"game/services/tip_manager.h\"");
    EXPECT_EQ(faults[1], "misc/x.cpp: #include \"game/core/names.h\"");
    EXPECT_EQ(faults[2], "rooms/room.cpp:  #include \"game/app/gameapp.h\"");
}

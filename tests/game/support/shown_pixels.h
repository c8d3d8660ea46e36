// Where the things of a search room show in the frame the game draws: the pixels whose colour a
// thing changes visibly, found by drawing the room again without it.
#pragma once

#include "game/objects/spy_object.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace gametest {

// A pixel the player can tell apart from what was there before: a clear step in some channel.
inline constexpr int kVisibleStep = 40;

// The screen's width, the row length of the frames drawn.
inline constexpr int kFrameWidth = 800;

// Each thing's pixels (y * kFrameWidth + x of the screen, in order) whose colour changes by `least`
// or more in some channel when it leaves the picture, against the frame `with` (all of them in the
// picture). `draw` draws the game and gives the frame. Things whose rectangles do not meet leave
// together, one frame for each such group.
inline std::map<SpyObject*, std::vector<int>> shownPixels(const std::vector<SpyObject*>& things, const std::vector<uint32_t>& with,
                                                          const std::function<std::vector<uint32_t>()>& draw,
                                                          int least = kVisibleStep) {
  struct Box {
    int x0, y0, x1, y1;
    bool meets(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
  };
  auto boxOf = [](const SpyObject* object) {
    return Box{static_cast<int>(object->GetX()), static_cast<int>(object->GetY()), static_cast<int>(object->GetX() + object->GetWidth()) + 1,
               static_cast<int>(object->GetY() + object->GetHeight()) + 1};
  };
  std::vector<std::vector<SpyObject*>> groups;
  for (SpyObject* object : things) {
    auto apart = [&](const std::vector<SpyObject*>& group) {
      return std::none_of(group.begin(), group.end(), [&](SpyObject* other) { return boxOf(other).meets(boxOf(object)); });
    };
    auto group = std::find_if(groups.begin(), groups.end(), apart);
    if (group == groups.end()) {
      groups.emplace_back();
      group = groups.end() - 1;
    }
    group->push_back(object);
  }
  std::map<SpyObject*, std::vector<int>> shown;
  const int height = static_cast<int>(with.size()) / kFrameWidth;
  for (const std::vector<SpyObject*>& group : groups) {
    std::vector<int> states;
    for (SpyObject* object : group) {
      states.push_back(object->GetState());
      object->SetState(SpyObject::kFound, false);
    }
    const std::vector<uint32_t> without = draw();
    for (size_t k = 0; k < group.size(); ++k) group[k]->SetState(states[k], false);
    for (SpyObject* object : group) {
      std::vector<int>& pixels = shown[object];
      if (without.size() != with.size()) continue;
      const Box box = boxOf(object);
      for (int y = std::max(0, box.y0); y < std::min(height, box.y1); ++y) {
        for (int x = std::max(0, box.x0); x < std::min(kFrameWidth, box.x1); ++x) {
          const size_t at = static_cast<size_t>(y * kFrameWidth + x);
          int step = 0;
          for (int shift : {16, 8, 0}) {
            step = std::max(step, std::abs(static_cast<int>((with[at] >> shift) & 0xFF) - static_cast<int>((without[at] >> shift) & 0xFF)));
          }
          if (step >= least) pixels.push_back(static_cast<int>(at));
        }
      }
    }
  }
  return shown;
}

}  // namespace gametest

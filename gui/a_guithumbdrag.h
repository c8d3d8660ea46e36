// The drag rule that sliders and scroll bars share for their thumbs: the cursor's movement along the
// track moves the thumb, held inside the track, once the cursor is on the side of the grab point that
// it moves towards, so a cursor that overshot an end has to come back before the thumb follows.
#pragma once

#include <algorithm>

namespace GUI {

// The thumb's new offset from the track's start (0 .. freeLength) for a step of `moved` pixels with
// the cursor at `cursor` and the thumb grabbed at `grab`, all along the track's axis; -1 when the
// thumb stays: no movement, no free length, the cursor still beyond the grab point, or the thumb
// already at the end it moves towards.
inline int ThumbDragStep(int offset, int freeLength, int moved, int cursor, int grab) {
  if (moved == 0 || freeLength <= 0) return -1;
  if (moved < 0) {
    if (cursor > grab || offset <= 0) return -1;
    return std::max(0, offset + moved);
  }
  if (cursor < grab || offset >= freeLength) return -1;
  return std::min(freeLength, offset + moved);
}

}  // namespace GUI

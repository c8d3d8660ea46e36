// The highlight swing of the hint and blinking buttons: the widget's hover fade runs as if the
// mouse came and went, so the highlight rises to full and falls to none at the button's own hover
// speed, over and over.
#pragma once

// One frame of the swing: rising stands in for the mouse-over flag during the button's own update,
// the real flag is put back after it, and the direction turns at either end of the hover factor.
template <class Update>
void SwingHover(bool& mouseOver, const float& hoverFactor, bool& rising, Update update) {
  const bool real = mouseOver;
  mouseOver = rising;
  update();
  mouseOver = real;
  if (hoverFactor <= 0.0f) {
    rising = true;
  } else if (hoverFactor >= 1.0f) {
    rising = false;
  }
}

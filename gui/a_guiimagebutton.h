// A button that shows one picture per state (normal, pushed, hover, disabled), taken from four image
// properties or cut from one sheet of equal glyphs, and cross-fades the hover picture with the
// widget's hover factor before drawing the caption. Pictures are the button's own copies of images
// the GUI server hands out by name. Check boxes and the game's picture buttons derive from it.
#pragma once

#include "engine/gfx/a_image.h"
#include "engine/gfx/a_rect.h"
#include "gui/a_guibuttonbase.h"

#include <memory>
#include <string>

namespace GUI {

class ImageButton : public ButtonBase {
 public:
  explicit ImageButton(const std::string& name);
  ~ImageButton() override;

  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;
  void Render() override;

  // A state's picture from code; the whole image without a rectangle. Nothing without an image.
  void SetNormalImage(const aImage* image, const aRect* rect = nullptr);
  void SetDisabledImage(const aImage* image, const aRect* rect = nullptr);
  void SetHoverImage(const aImage* image, const aRect* rect = nullptr);

  const aImage* GetPicture(State state) const { return m_pictures[state].get(); }
  const aRect& GetPictureRect(State state) const { return m_rects[state]; }

 protected:
  // The script's texts of the normal picture's name and of the layout word, for kinds that cut
  // their pictures themselves.
  const std::string& GetNormalImageName() const { return m_props[kNormalImage].text; }
  const std::string& GetLayoutWord() const { return m_props[kLayout].text; }

  std::unique_ptr<aImage> m_pictures[kStateCount];
  aRect m_rects[kStateCount];

 private:
  enum PropertyId {
    kSheet,
    kImageRect,
    kLayout,
    kGlyphCount,
    kNormalImage,
    kDisabledImage,
    kHoverImage,
    kPushedImage,
    kNormalRect,
    kDisabledRect,
    kHoverRect,
    kPushedRect,
    kPropertyCount
  };

  // Cuts the sheet into glyphs: normal, pushed, hover, disabled.
  void SliceSheet(const aImage* sheet);

  Property m_props[kPropertyCount];
};

}  // namespace GUI

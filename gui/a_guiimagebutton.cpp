/*
 * Builds the image button's pictures from its script properties once they are filled. A sheet,
 * when given, is cut into equal glyphs for the states; then any single image given for a state
 * replaces that state's glyph. Pictures and their source rectangles live in parallel arrays
 * indexed by state, which Render reads for each face before drawing the caption.
 */
#include "gui/a_guiimagebutton.h"

#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiscriptwords.h"
#include "platform/crt.h"

namespace GUI {

namespace {

// Glyph order on a sheet.
const ImageButton::State kGlyphStates[] = {ImageButton::kNormal, ImageButton::kPushed, ImageButton::kHover,
                                           ImageButton::kDisabled};

}  // namespace

ImageButton::ImageButton(const std::string& name) : ButtonBase(name) {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kSheet, Words::Image},         {kImageRect, "ImageRect"},       {kLayout, "Layout"},
      {kGlyphCount, "GlyphCount"},    {kNormalImage, "NormalImage"},   {kDisabledImage, "DisabledImage"},
      {kHoverImage, "HoverImage"},    {kPushedImage, "PushedImage"},   {kNormalRect, "NormalRect"},
      {kDisabledRect, "DisabledRect"}, {kHoverRect, "HoverRect"},      {kPushedRect, "PushedRect"},
  };
  // A table shorter than the enum fails to compile, so each slot of m_props is registered under a
  // name.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every image button property has a name");
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

ImageButton::~ImageButton() = default;

// The sheet first, then the single images, which replace the glyphs of their states.
void ImageButton::EndFillProperties() {
  ButtonBase::EndFillProperties();
  // Only a sheet the script named is cut; without one the states keep whatever pictures they
  // already had.
  if (m_props[kSheet].changed) SliceSheet(HostImage(m_props[kSheet].text));

  const struct {
    State state;
    PropertyId image;
    PropertyId rect;
  } kSingles[] = {{kNormal, kNormalImage, kNormalRect},
                  {kDisabled, kDisabledImage, kDisabledRect},
                  {kHover, kHoverImage, kHoverRect},
                  {kPushed, kPushedImage, kPushedRect}};
  for (const auto& single : kSingles) {
    FillPicture(m_props[single.image], m_props[single.rect], m_pictures[single.state], m_rects[single.state]);
  }
}

void ImageButton::SliceSheet(const aImage* sheet) {
  if (!sheet) return;
  aRect area{0, 0, sheet->getWidth(), sheet->getHeight()};
  // An ImageRect limits slicing to that part of the sheet; otherwise the whole sheet is cut.
  if (m_props[kImageRect].changed) area = RectFromText(m_props[kImageRect].text);

  // A Layout the script never gave is the vertical default, not a wrong word.
  const std::string& layout = m_props[kLayout].text;
  const bool horizontal = stricmp(layout.c_str(), Words::Horizontal) == 0;
  if (!horizontal && !layout.empty() && stricmp(layout.c_str(), Words::Vertical) != 0) {
    writeLog("ImageButton::EndFillProperties - invalid layout type '%s'", layout.c_str());
  }

  // Without GlyphCount the sheet holds four glyphs. Example: a horizontal 128x64 sheet with count
  // 4 gives 32x64 glyphs, and glyph 2, at x 64, becomes the hover picture.
  const int count = m_props[kGlyphCount].changed ? strToInt(m_props[kGlyphCount].text) : 4;
  // No glyphs at all rather than a division by a count of none.
  if (count < 1) return;
  const uint16_t glyphWidth = horizontal ? static_cast<uint16_t>(area.width / count) : area.width;
  const uint16_t glyphHeight = horizontal ? area.height : static_cast<uint16_t>(area.height / count);
  // A count above kStateCount still divides the sheet by the count, but glyphs past the last state
  // are never stored; a count below it leaves the later states untouched.
  for (int i = 0; i < count && i < kStateCount; ++i) {
    const aRect glyph{static_cast<int16_t>(area.x + (horizontal ? i * glyphWidth : 0)),
                      static_cast<int16_t>(area.y + (horizontal ? 0 : i * glyphHeight)), glyphWidth, glyphHeight};
    SetPicture(sheet, &glyph, m_pictures[kGlyphStates[i]], m_rects[kGlyphStates[i]]);
  }
}

const char* ImageButton::GetType() const { return "ImageButton"; }

bool ImageButton::IsA(const std::string& type) const { return type == "ImageButton" || ButtonBase::IsA(type); }

void ImageButton::Render() {
  // Computed once and shared by every face the callback draws.
  const aRect screen = ScreenRect(*this);
  const bool present[kStateCount] = {m_pictures[kNormal] != nullptr, m_pictures[kDisabled] != nullptr,
                                     m_pictures[kHover] != nullptr, m_pictures[kPushed] != nullptr};
  DrawFaces(present, [&](State state, float alpha) {
    DrawImagePart(m_pictures[state].get(), m_rects[state], screen, WhiteTint(alpha));
  });
  DrawCaption();
}

void ImageButton::SetNormalImage(const aImage* image, const aRect* rect) {
  SetPicture(image, rect, m_pictures[kNormal], m_rects[kNormal]);
}

void ImageButton::SetDisabledImage(const aImage* image, const aRect* rect) {
  SetPicture(image, rect, m_pictures[kDisabled], m_rects[kDisabled]);
}

void ImageButton::SetHoverImage(const aImage* image, const aRect* rect) {
  SetPicture(image, rect, m_pictures[kHover], m_rects[kHover]);
}

}  // namespace GUI

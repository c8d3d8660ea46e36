// A piece of evidence on the detective's panels: a button whose one picture holds its normal and
// highlighted looks side by side (or, with the vertical layout, one above the other), and which
// carries a larger picture and a caption of the item for the box that shows it.
#pragma once

#include "engine/gfx/a_image.h"
#include "gui/a_guiimagebutton.h"

#include <memory>
#include <string>

class Evidence : public GUI::ImageButton {
 public:
  explicit Evidence(const std::string& name) : GUI::ImageButton(name) {}
  ~Evidence() override;

  // Cuts the item's picture into the two looks and sizes the button to one of them.
  void EndFillProperties() override;
  const char* GetType() const override;
  bool IsA(const std::string& type) const override;

  // Null when the item has no larger picture.
  const aImage* GetDetailImage() const { return m_detail.get(); }
  // Empty when the locale has no caption for the item.
  const std::wstring& GetCaption() const { return m_caption; }

 private:
  std::unique_ptr<aImage> m_detail;
  std::wstring m_caption;
};

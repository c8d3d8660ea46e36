// Shared pieces of the GUI tests: a host standing in for the GUI server, a widget that writes each
// handler it passes through into a journal, and one-bit bitmaps for regions.
#pragma once

#include "engine/sound/a_sound.h"
#include "gui/a_guiregion.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgethost.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace guitest {

using Lines = std::vector<std::string>;

// Records the widgets' requests; hands out fonts, regions, styles and images by name, offers a root widget of
// the test's choosing and makes real sound objects
// (never played: no sound system is open) that it frees again when they are handed back. Like the
// server, it keeps hover, focus and pressed pointers that ForgetWidget must clear.
class FakeHost : public GUI::WidgetHost {
 public:
  ~FakeHost() override {
    for (aSound* sound : liveSounds) delete sound;
  }

  aFont* GetFont(const std::string& name) override {
    calls.push_back("GetFont " + name);
    auto found = fonts.find(name);
    return found == fonts.end() ? nullptr : found->second;
  }
  GUI::Region* GetRegion(const std::string& name) override {
    calls.push_back("GetRegion " + name);
    auto found = regions.find(name);
    return found == regions.end() ? nullptr : found->second;
  }
  aSound* NewSound(const std::string& name) override {
    calls.push_back("NewSound " + name);
    aSound* sound = new aSound("data:" + name, 1.0f);
    liveSounds.insert(sound);
    return sound;
  }
  void DeleteSound(aSound* sound) override {
    calls.push_back(liveSounds.erase(sound) ? "DeleteSound" : "DeleteSound of an unknown sound");
    delete sound;
  }
  GUI::Style* GetStyle(const std::string& name) override {
    calls.push_back("GetStyle " + name);
    auto found = styles.find(name);
    return found == styles.end() ? nullptr : found->second;
  }
  aImage* GetImage(const std::string& name) override {
    calls.push_back("GetImage " + name);
    auto found = images.find(name);
    return found == images.end() ? nullptr : found->second;
  }
  GUI::Widget* GetRootWidget() const override { return root; }
  void SetFocus(GUI::Widget* widget) override { calls.push_back("SetFocus " + widget->GetName()); }
  void SetMouseCursor(const std::string& name) override { calls.push_back("SetMouseCursor " + name); }
  void ForgetWidget(GUI::Widget* widget) override {
    calls.push_back("ForgetWidget " + widget->GetName());
    for (GUI::Widget** pointer : {&hover, &focus, &pressed}) {
      if (*pointer == widget || widget->IsAncestorOf(*pointer)) *pointer = nullptr;
    }
  }

  // A distinct font pointer per name; never dereferenced by the widget base.
  aFont* fontNamed(const std::string& name) {
    auto& slot = fontStore[name];
    if (!slot) slot = std::make_unique<char>();
    fonts[name] = reinterpret_cast<aFont*>(slot.get());
    return fonts[name];
  }

  Lines calls;
  std::map<std::string, aFont*> fonts;
  std::map<std::string, std::unique_ptr<char>> fontStore;
  std::map<std::string, GUI::Region*> regions;
  std::map<std::string, GUI::Style*> styles;
  std::map<std::string, aImage*> images;
  GUI::Widget* root = nullptr;
  std::set<aSound*> liveSounds;
  GUI::Widget* hover = nullptr;
  GUI::Widget* focus = nullptr;
  GUI::Widget* pressed = nullptr;
};

// A widget that notes "name:Handler" for each handler and each render into a shared journal.
class Probe : public GUI::Widget {
 public:
  Probe(const std::string& name, Lines* journal) : GUI::Widget(name), m_journal(journal) {}

  void Render() override { note("Render"); }
  void OnMouseEnter(GUI::WidgetEventArgs& a) override {
    note("MouseEnter");
    GUI::Widget::OnMouseEnter(a);
  }
  void OnMouseLeave(GUI::WidgetEventArgs& a) override {
    note("MouseLeave");
    GUI::Widget::OnMouseLeave(a);
  }
  void OnMouseDown(GUI::MouseEventArgs& a) override {
    note("MouseDown");
    GUI::Widget::OnMouseDown(a);
  }
  void OnMouseUp(GUI::MouseEventArgs& a) override {
    note("MouseUp");
    GUI::Widget::OnMouseUp(a);
  }
  void OnClick(GUI::MouseEventArgs& a) override {
    note("Click");
    GUI::Widget::OnClick(a);
  }
  void OnDoubleClick(GUI::MouseEventArgs& a) override {
    note("DoubleClick");
    GUI::Widget::OnDoubleClick(a);
  }
  void OnTripleClick(GUI::MouseEventArgs& a) override {
    note("TripleClick");
    GUI::Widget::OnTripleClick(a);
  }
  void OnEnabled(GUI::WidgetEventArgs& a) override {
    note("Enabled");
    GUI::Widget::OnEnabled(a);
  }
  void OnDisabled(GUI::WidgetEventArgs& a) override {
    note("Disabled");
    GUI::Widget::OnDisabled(a);
  }
  void OnShow(GUI::WidgetEventArgs& a) override {
    note("Show");
    GUI::Widget::OnShow(a);
  }
  void OnHide(GUI::WidgetEventArgs& a) override {
    note("Hide");
    GUI::Widget::OnHide(a);
  }
  void OnTextChanged(GUI::WidgetEventArgs& a) override {
    note("TextChanged");
    GUI::Widget::OnTextChanged(a);
  }
  void OnFontChanged(GUI::WidgetEventArgs& a) override {
    note("FontChanged");
    GUI::Widget::OnFontChanged(a);
  }
  void OnMoved(GUI::WidgetEventArgs& a) override {
    note("Moved");
    GUI::Widget::OnMoved(a);
  }
  void OnSized(GUI::WidgetEventArgs& a) override {
    note("Sized");
    GUI::Widget::OnSized(a);
  }

 private:
  void note(const char* what) {
    if (m_journal) m_journal->push_back(GetName() + ":" + what);
  }

  Lines* m_journal;
};

// Writes its line into a journal each time its event is launched; answers true.
class Note : public GUI::SubscriberInterface {
 public:
  Note(Lines* journal, std::string line) : m_journal(journal), m_line(std::move(line)) {}
  bool operator()(const GUI::EventArgs&) override {
    m_journal->push_back(m_line);
    return true;
  }

 private:
  Lines* m_journal;
  std::string m_line;
};

// Each launch of one of the widget's events notes the event's name into the journal.
inline void noteEvents(GUI::Widget& widget, Lines& journal, std::initializer_list<const char*> events) {
  for (const char* event : events) widget.SubscribeEvent(event, new Note(&journal, event));
}

// Mouse event arguments for the widget, x and y relative to it, dx and dy the movement.
inline GUI::MouseEventArgs mouse(GUI::Widget* widget, int button, int x = 1, int y = 1, int dx = 0, int dy = 0) {
  GUI::MouseEventArgs args(widget);
  args.button = button;
  args.x = x;
  args.y = y;
  args.dx = dx;
  args.dy = dy;
  return args;
}

// The cursor enters the widget, then the hover look fades in for the given seconds.
inline void hover(GUI::Widget& widget, float seconds) {
  GUI::WidgetEventArgs args(&widget);
  widget.OnMouseEnter(args);
  widget.Update(seconds);
}

// Fills a widget the way the server does for one script section.
inline void fill(GUI::Widget& widget, const std::vector<std::pair<std::string, std::string>>& lines) {
  widget.BeginFillProperties();
  for (const auto& line : lines) widget.Set(line.first, line.second);
  widget.EndFillProperties();
}

inline void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8 & 0xFF;
}
inline void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = v >> (8 * i) & 0xFF;
}

// A picture as rows of '#' (white pixels) and '.', top row first.
using Picture = std::vector<std::string>;

// A BMP of the picture at the given depth. One-bit files store '#' as white with the palette in the
// given order; other depths only fill in their headers.
inline std::vector<uint8_t> makeBitmap(const Picture& picture, bool blackFirst = true, uint16_t bitsPerPixel = 1,
                                       bool topDown = false, uint32_t infoSize = 40) {
  const uint32_t width = static_cast<uint32_t>(picture[0].size());
  const uint32_t height = static_cast<uint32_t>(picture.size());
  const uint32_t rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
  const uint32_t dataOffset = 14 + infoSize + 8;
  std::vector<uint8_t> b(dataOffset + rowBytes * height, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<uint32_t>(b.size()));
  put32(b, 10, dataOffset);
  put32(b, 14, infoSize);
  put32(b, 18, width);
  put32(b, 22, topDown ? static_cast<uint32_t>(-static_cast<int32_t>(height)) : height);
  put16(b, 26, 1);
  put16(b, 28, bitsPerPixel);
  // A version 5 header leaves a non-zero colour mask where a 40-byte header's palette would be.
  if (infoSize > 40) put32(b, 54, 0x00FF0000);
  put32(b, 14 + infoSize, blackFirst ? 0x000000 : 0xFFFFFF);
  put32(b, 18 + infoSize, blackFirst ? 0xFFFFFF : 0x000000);
  if (bitsPerPixel != 1) return b;
  for (uint32_t row = 0; row < height; ++row) {
    const uint32_t stored = topDown ? row : height - 1 - row;
    for (uint32_t x = 0; x < width; ++x) {
      const bool white = picture[row][x] == '#';
      if (white == blackFirst) b[dataOffset + stored * rowBytes + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return b;
}

}  // namespace guitest

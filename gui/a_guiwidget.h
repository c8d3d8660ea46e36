// Base of every GUI element: a rectangle in its parent's coordinates with children drawn on top of
// it, configured by script properties (PropertySet) and announcing what happens to it through named
// events (EventSet). The GUI server makes widgets through the widget factory, fills them, calls Update
// and Draw on its root every frame and calls the input handlers; the server reaches back through
// WidgetHost. A widget's children are destroyed with it when their deleted-with-parent flag is set.
#pragma once

#include "engine/gfx/a_rect.h"
#include "engine/util/a_format.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guieventset.h"
#include "gui/a_guiforward.h"
#include "gui/a_guiproperty.h"
#include "gui/a_guipropertyset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace GUI {

class Widget : public PropertySet, public EventSet {
 public:
  // The longest text SetTextFormat stores; the rest of a longer result is cut (logged).
  static constexpr size_t kTextFormatCapacity = 1023;

  explicit Widget(const std::string& name);

  // The virtual operations every widget class overrides, in this order; the handlers launch the
  // event of their name.
  ~Widget() override;
  void EndFillProperties() override;
  // The class name; IsA answers true for the names a class stands for (none in the base).
  virtual const char* GetType() const;
  virtual bool IsA(const std::string& type) const;
  // Once for every widget of the tree, after a script is loaded.
  virtual void Initialize();
  // OnUpdate, then every child's Update in children order.
  virtual void Update(float seconds);
  // This widget's Render, then its children back to front, each clipped to this widget's rectangle
  // when its clip-by-parent flag is set.
  virtual void Draw();
  virtual void Render();
  // Hover factor and the clock since the last mouse leave, move or left press.
  virtual void OnUpdate(float seconds);
  virtual bool IsFocusable() const;
  virtual void OnMouseEnter(WidgetEventArgs& args);
  virtual void OnMouseLeave(WidgetEventArgs& args);
  virtual void OnMouseMove(MouseEventArgs& args);
  // Counts left presses into double and triple clicks, then asks the host for the focus.
  virtual void OnMouseDown(MouseEventArgs& args);
  // A left release inside the widget after the first press of a series is a click.
  virtual void OnMouseUp(MouseEventArgs& args);
  virtual void OnMouseWheel(MouseEventArgs& args);
  virtual void OnClick(MouseEventArgs& args);
  virtual void OnDoubleClick(MouseEventArgs& args);
  virtual void OnTripleClick(MouseEventArgs& args);
  virtual void OnFocusGain(WidgetEventArgs& args);
  virtual void OnFocusLost(WidgetEventArgs& args);
  virtual void OnKeyDown(KeybEventArgs& args);
  virtual void OnKeyUp(KeybEventArgs& args);
  virtual void OnKeyPress(KeybEventArgs& args);
  virtual void OnEnabled(WidgetEventArgs& args);
  virtual void OnDisabled(WidgetEventArgs& args);
  virtual void OnShow(WidgetEventArgs& args);
  virtual void OnHide(WidgetEventArgs& args);
  virtual void OnTextChanged(WidgetEventArgs& args);
  virtual void OnFontChanged(WidgetEventArgs& args);
  virtual void OnMoved(WidgetEventArgs& args);
  virtual void OnSized(WidgetEventArgs& args);
  // These two launch only when notify render is set.
  virtual void OnBeginRender(WidgetEventArgs& args);
  virtual void OnEndRender(WidgetEventArgs& args);
  // Ends a press or a drag under way without its release, which a disabled widget never gets.
  virtual void CancelPress();

  const std::string& GetName() const { return m_name; }

  // ---- Area: x and y relative to the parent, shifted by the alignment ----
  // Clamps the size to the limits, then calls OnMoved when x or y changed and OnSized when the
  // width or height changed.
  void SetArea(const aRect& area);
  void SetPosition(int16_t x, int16_t y);
  void SetSize(uint16_t width, uint16_t height);
  const aRect& GetArea() const { return m_area; }
  uint16_t GetWidth() const { return m_area.width; }
  uint16_t GetHeight() const { return m_area.height; }
  // A maximum of 0 sets no maximum.
  void SetMinSize(uint16_t width, uint16_t height);
  void SetMaxSize(uint16_t width, uint16_t height);
  // Relative to the parent's top-left corner: center adds half the parent's size, right and bottom
  // all of it.
  int GetX() const;
  int GetY() const;
  // Screen coordinates.
  int GetAbsoluteX() const;
  int GetAbsoluteY() const;
  int GetHorzAlign() const { return m_horzAlign; }
  int GetVertAlign() const { return m_vertAlign; }

  // ---- State inherited down the tree ----
  void SetEnabled(bool enabled);
  void SetVisible(bool visible);
  // With ownOnly false, also every ancestor's own flag.
  bool IsEnabled(bool ownOnly = false) const;
  bool IsVisible(bool ownOnly = false) const;
  void SetAlpha(float alpha) { m_alpha = alpha; }
  void SetInheritsAlpha(bool inherits) { m_inheritsAlpha = inherits; }
  // With ownOnly false and inheriting, multiplied by the parent's.
  float GetAlpha(bool ownOnly = false) const;
  // Always calls OnFontChanged.
  void SetFont(aFont* font);
  // Calls OnFontChanged when the size changes. 0 inherits.
  void SetFontSize(float size);
  // With ownOnly false, an unset value (no font, size 0) is the nearest ancestor's set one.
  aFont* GetFont(bool ownOnly = false) const;
  float GetFontSize(bool ownOnly = false) const;

  // ---- Text ----
  // Always calls OnTextChanged.
  void SetText(const std::wstring& text);
  const std::wstring& GetText() const { return m_text; }
  // Formats through the engine's formatter (texts from data files are safe formats).
  template <typename... Args>
  void SetTextFormat(const std::wstring& format, const Args&... args) {
    const aFormatArg list[sizeof...(Args) + 1] = {aFormatArg(args)..., aFormatArg(0)};
    SetTextFormatArgs(format, list, sizeof...(Args));
  }
  void SetTextFormatArgs(const std::wstring& format, const aFormatArg* args, size_t count);

  // ---- Tree ----
  // Detaches the child from its parent and appends it; the draw order keeps always-on-top children
  // in front. A widget never becomes a child of itself or of its own subtree.
  void AddChild(Widget* child);
  // Unknown children are ignored. The host forgets the child's subtree.
  void RemoveChild(Widget* child);
  void SetParent(Widget* parent);
  Widget* GetParent() const { return m_parent; }
  // Removes every child; destroys those deleted with their parent.
  void DeleteChildren();
  // Exact name, children order; recursive searches each child's subtree before the next sibling.
  Widget* FindChild(const std::string& name, bool recursive) const;
  // The widget named by this widget's name and the suffix ("_auto_thumb" and the like), searched
  // through the host's whole tree and made a child of this one; null when there is none, or when
  // another widget (of the same name: scripts may have two) adopted it first (logged).
  Widget* AdoptCompanion(const char* suffix);
  const std::vector<Widget*>& GetChildren() const { return m_children; }
  // Back to front.
  const std::vector<Widget*>& GetDrawOrder() const { return m_drawOrder; }
  // True for this widget's parent, its parent and so on.
  bool IsAncestorOf(const Widget* widget) const;
  void SetDeletedWithParent(bool deleted) { m_deletedWithParent = deleted; }
  bool IsDeletedWithParent() const { return m_deletedWithParent; }
  // Front of the parent's draw order, behind its always-on-top children unless this is one.
  void BringToFront();
  // BringToFront on this widget and every ancestor whose rise-on-click flag is set.
  void RiseToFront();

  // ---- Hits ----
  // x and y relative to the widget; with a region, its mask stretched over the area.
  bool HitTest(int x, int y) const;
  // The frontmost visible child (or descendant, when recursive) at a point in this widget's
  // coordinates; a modal child that is not hit hides everything behind it. Null for none.
  Widget* GetWidgetAt(int x, int y, bool recursive, bool skipStatic) const;

  // ---- Input state, read by the GUI server ----
  void ResetInputState();
  bool IsStatic() const { return m_static; }
  // The hit search passes over a static widget and its children, as the Static property says.
  void SetStatic(bool isStatic) { m_static = isStatic; }
  bool IsModal() const { return m_modal; }
  // A window that shows something to be read takes no press in its first seconds on screen, nor
  // do its children: a click meant for what was under it does not close it unread.
  void SetClickDelay(float seconds) { m_clickDelay = seconds; }
  float GetClickDelay() const { return m_clickDelay; }
  // Seconds of updates since the widget was last shown (0 until its first update after that).
  float GetShownFor() const { return m_shownFor < 0.0f ? 0.0f : m_shownFor; }
  // False while this widget or an ancestor is within its click delay.
  bool TakesPresses() const;
  bool IsAlwaysOnTop() const { return m_alwaysOnTop; }
  bool IsRiseOnClick() const { return m_riseOnClick; }
  bool IsMouseAutoRepeat() const { return m_mouseAutoRepeat; }
  float GetAutoRepeatRate() const { return m_autoRepeatRate; }
  float GetAutoRepeatDelay() const { return m_autoRepeatDelay; }
  bool HasFocus() const { return m_hasFocus; }
  bool IsMouseOver() const { return m_mouseOver; }
  bool IsMultiClick() const { return m_multiClick; }
  float GetMultiClickTime() const { return m_multiClickTime; }
  int32_t GetClickCount() const { return m_clickCount; }
  float GetHoverFactor() const { return m_hoverFactor; }
  bool IsClippedByParent() const { return m_clipByParent; }
  bool IsNotifyRender() const { return m_notifyRender; }
  // With it set, Draw launches BeginRender and EndRender around the widget's drawing.
  void SetNotifyRender(bool notify) { m_notifyRender = notify; }
  const std::string& GetCursor() const { return m_cursor; }
  Region* GetRegion() const { return m_region; }
  int32_t GetTag() const { return m_tag; }

 protected:
  // True until the widget is destroyed. A handler that goes on after launching an event keeps a
  // copy and stops when a subscriber has deleted the widget.
  std::shared_ptr<const bool> LifeToken() const { return m_alive; }
  // Subscribes to an event of an adopted companion. The subscription leaves with this widget should
  // the companion outlive it, and a second one to the same event (a second Initialize) replaces it.
  void SubscribeCompanion(Widget* companion, const std::string& event, SubscriberInterface* subscriber);

  bool m_enabled = true;
  bool m_visible = true;
  Widget* m_parent = nullptr;
  bool m_static = false;
  bool m_mouseAutoRepeat = false;
  float m_autoRepeatRate = 0.05f;
  float m_autoRepeatDelay = 0.3f;
  bool m_alwaysOnTop = false;
  float m_fadeInTime = 0.0f;
  float m_fadeOutTime = 0.0f;
  // 0..1: how far the hover look has faded in.
  float m_hoverFactor = 0.0f;
  float m_alpha = 1.0f;
  uint16_t m_minWidth = 0;
  uint16_t m_maxWidth = 0;
  uint16_t m_minHeight = 0;
  uint16_t m_maxHeight = 0;
  // Children fade with their window.
  bool m_inheritsAlpha = true;
  // The server's tree is freed from its root.
  bool m_deletedWithParent = true;
  bool m_notifyRender = false;
  bool m_hasFocus = false;
  bool m_riseOnClick = false;
  int32_t m_clickCount = 0;
  // Seconds since the last mouse leave, move or left press.
  float m_clock = 0.0f;
  // The system's double-click time.
  float m_multiClickTime;
  bool m_multiClick = false;
  bool m_modal = false;
  float m_clickDelay = 0.0f;
  // Negative from SetVisible(true) to the next update: the frame it was shown in does not count.
  float m_shownFor = 0.0f;
  bool m_clipByParent = true;
  std::string m_cursor;
  // Copies the host made for this widget; handed back when it goes.
  aSound* m_moveSound = nullptr;
  aSound* m_clickSound = nullptr;
  aFont* m_font = nullptr;
  float m_fontSize = 0.0f;
  std::string m_name;
  aRect m_area{0, 0, 1, 1};
  int32_t m_tag = 0;
  bool m_mouseOver = false;
  Region* m_region = nullptr;
  std::vector<Widget*> m_children;
  std::vector<Widget*> m_drawOrder;
  int m_vertAlign = 0;
  int m_horzAlign = 0;
  std::wstring m_text;

 private:
  enum PropertyId {
    kAreaRect,
    kRegion,
    kVisible,
    kEnabled,
    kStatic,
    kMouseAutoRepeat,
    kAutoRepeatRate,
    kAutoRepeatDelay,
    kFadeInTime,
    kFadeOutTime,
    kSoundMove,
    kSoundClick,
    kParent,
    kFont,
    kFontSize,
    kText,
    kAlpha,
    kInheritsAlpha,
    kAlwaysOnTop,
    kRiseOnClick,
    kNotifyRender,
    kMultiClick,
    kMultiClickTime,
    kHorizontalAlign,
    kVerticalAlign,
    kModal,
    kCursor,
    kClipByParent,
    kTag,
    kClickDelay,
    kPropertyCount
  };

  void AddWidgetProperties();
  void AddWidgetEvents();
  // A new copy of the named sound from the host; the previous copy goes back first.
  void ReplaceSound(aSound*& sound, const std::string& name);

  struct CompanionSubscription {
    Widget* companion;
    std::shared_ptr<const bool> companionAlive;
    std::string event;
    EventConnection connection;
  };

  Property m_props[kPropertyCount];
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // On a companion: the widget that adopted it, while that one lives.
  Widget* m_owner = nullptr;
  std::shared_ptr<const bool> m_ownerAlive;
  std::vector<CompanionSubscription> m_companionSubscriptions;
};

}  // namespace GUI

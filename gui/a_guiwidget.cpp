/*
 * Implements the base widget: a tree node whose children list sets update order and name search,
 * and whose draw order runs back to front with always-on-top children at the end. The constructor
 * registers the script properties and events; EndFillProperties applies whatever a script changed,
 * and the input and state handlers update fields and then launch the event of their name.
 * Subscribers may delete the widget while an event runs, so each method that goes on after
 * launching one keeps a LifeToken copy, which the destructor clears, and stops once it reads
 * false. WidgetHost::Current() supplies sounds, fonts, regions, focus and the cursor, and is told
 * to forget widgets that leave the tree. Companions are widgets found by name, adopted as children
 * and tied to their owner through its token.
 */
#include "gui/a_guiwidget.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "engine/util/a_convert.h"
#include "engine/util/a_log.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiregion.h"
#include "gui/a_guiscriptwords.h"
#include "gui/a_guiwidgethost.h"
#include "platform/win32.h"

#include <algorithm>

namespace GUI {

namespace {

// Always-on-top widgets go to the very front; any other goes just behind the run of always-on-top
// widgets at the front.
void insertInDrawOrder(std::vector<Widget*>& order, Widget* widget) {
  // Starting at the end puts an always-on-top widget at the very front. Any other walks back past
  // the run at the front: with [A, B, T1, T2] where T1 and T2 are always on top, C lands at index
  // 2, giving [A, B, C, T1, T2].
  auto position = order.end();
  if (!widget->IsAlwaysOnTop()) {
    while (position != order.begin() && (*(position - 1))->IsAlwaysOnTop()) --position;
  }
  order.insert(position, widget);
}

void eraseFrom(std::vector<Widget*>& list, Widget* widget) {
  // Removes every occurrence; a widget not in the list leaves it unchanged.
  list.erase(std::remove(list.begin(), list.end(), widget), list.end());
}

}  // namespace

// GetDoubleClickTime gives milliseconds, so 500 becomes 0.5 seconds, the unit m_clock is counted
// in. Properties and events are registered before any script fills them.
Widget::Widget(const std::string& name) : m_multiClickTime(GetDoubleClickTime() / 1000.0f), m_name(name) {
  AddWidgetProperties();
  AddWidgetEvents();
}

// The script vocabulary of every widget, in registration order. Defaults are the members'
// initialisers; Parent, Alpha and InheritsAlpha are accepted from scripts but not applied.
void Widget::AddWidgetProperties() {
  const struct {
    PropertyId id;
    const char* name;
  } kNames[] = {
      {kAreaRect, "AreaRect"},
      {kRegion, "Region"},
      {kVisible, "Visible"},
      {kEnabled, "Enabled"},
      {kStatic, "Static"},
      {kMouseAutoRepeat, "MouseAutoRepeat"},
      {kAutoRepeatRate, "AutoRepeatRate"},
      {kAutoRepeatDelay, "AutoRepeatDelay"},
      {kFadeInTime, "FadeInTime"},
      {kFadeOutTime, "FadeOutTime"},
      {kSoundMove, "SoundMove"},
      {kSoundClick, "SoundClick"},
      {kParent, "Parent"},
      {kFont, "Font"},
      {kFontSize, "FontSize"},
      {kText, Words::Text},
      {kAlpha, "Alpha"},
      {kInheritsAlpha, "InheritsAlpha"},
      {kAlwaysOnTop, "AlwaysOnTop"},
      {kRiseOnClick, "RiseOnClick"},
      {kNotifyRender, "NotifyRender"},
      {kMultiClick, "MultiClick"},
      {kMultiClickTime, "MultiClickTime"},
      {kHorizontalAlign, "HorizontalAlign"},
      {kVerticalAlign, "VerticalAlign"},
      {kModal, "Modal"},
      {kCursor, "Cursor"},
      {kClipByParent, "ClipByParent"},
      {kTag, "Tag"},
      {kClickDelay, "ClickDelay"},
  };
  // Only the number of entries is checked: a new PropertyId without a table entry fails to
  // compile, but an id listed twice with another left out does not.
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPropertyCount, "every widget property has a name");
  // Each property's storage is the m_props slot of its id, which EndFillProperties reads back by
  // the same id.
  for (const auto& entry : kNames) AddProperty(entry.name, &m_props[entry.id]);
}

void Widget::AddWidgetEvents() {
  for (const char* name :
       {Events::FocusGain, Events::FocusLost, Events::Hide,        Events::Show,        Events::Enabled,
        Events::Disabled,  Events::MouseEnter, Events::MouseLeave, Events::MouseDown,   Events::MouseUp,
        Events::MouseMove, Events::MouseWheel, Events::Click,      Events::DoubleClick, Events::TripleClick,
        Events::KeyDown,   Events::KeyUp,      Events::KeyPress,   Events::TextChanged, Events::FontChanged,
        Events::Moved,     Events::Sized,      Events::BeginRender, Events::EndRender}) {
    // Each name is one of those the handlers in this file launch.
    AddEvent(name);
  }
}

// Clearing the token first lets any handler still on the stack with a LifeToken copy see, once
// control comes back to it, that the widget is gone.
Widget::~Widget() {
  *m_alive = false;
  for (const CompanionSubscription& subscription : m_companionSubscriptions) {
    // A companion already destroyed is skipped through its own token, since its pointer no longer
    // leads to a widget.
    if (*subscription.companionAlive) subscription.companion->UnsubscribeEvent(subscription.connection);
  }
  // Out of the tree first, so the host forgets this subtree while it is whole and the parent never
  // lists a widget that is going.
  if (m_parent) {
    m_parent->RemoveChild(this);
  } else if (WidgetHost* host = WidgetHost::Current()) {
    // A root has no parent whose RemoveChild would tell the host, so the host is told here.
    host->ForgetWidget(this);
  }
  // Children with deleted-with-parent set are destroyed; the rest are left parentless and live on.
  DeleteChildren();
  if (WidgetHost* host = WidgetHost::Current()) {
    // With no host at that point the sound copies are not handed back.
    if (m_moveSound) host->DeleteSound(m_moveSound);
    if (m_clickSound) host->DeleteSound(m_clickSound);
  }
}

void Widget::ReplaceSound(aSound*& sound, const std::string& name) {
  WidgetHost* host = WidgetHost::Current();
  // Without a host the old copy is kept unchanged.
  if (!host) return;
  if (sound) host->DeleteSound(sound);
  sound = host->NewSound(name);
}

// The order matters: a widget made visible by its script shows after its font and text are in
// place, and enabling comes before showing.
void Widget::EndFillProperties() {
  PropertySet::EndFillProperties();
  auto changed = [this](PropertyId id) { return m_props[id].changed; };
  auto text = [this](PropertyId id) -> const std::string& { return m_props[id].text; };
  WidgetHost* host = WidgetHost::Current();

  if (changed(kAreaRect)) {
    // Stored as written: no size limits, no Moved or Sized.
    m_area = RectFromText(text(kAreaRect));
  }
  // Without a host the region becomes null, and HitTest then takes the whole rectangle.
  if (changed(kRegion)) m_region = host ? host->GetRegion(text(kRegion)) : nullptr;
  if (changed(kSoundMove)) ReplaceSound(m_moveSound, text(kSoundMove));
  if (changed(kSoundClick)) ReplaceSound(m_clickSound, text(kSoundClick));
  // A null font makes GetFont fall back to the nearest ancestor's; SetFont fires FontChanged even
  // when the font is unchanged.
  if (changed(kFont)) SetFont(host ? host->GetFont(text(kFont)) : nullptr);
  // A size of 0 inherits from the ancestors.
  if (changed(kFontSize)) SetFontSize(strToFloat(text(kFontSize)));
  if (changed(kText)) {
    // A locale key; without a text for it, the key itself is shown.
    const std::wstring* localised = aLocaleServer::lpSingleton ? aLocaleServer::lpSingleton->findString(text(kText)) : nullptr;
    SetText(localised ? *localised : toWideString(text(kText)));
  }
  if (changed(kEnabled)) SetEnabled(strToBool(text(kEnabled)));
  // Showing also sets m_shownFor to -1, so the click delay counts from here.
  if (changed(kVisible)) SetVisible(strToBool(text(kVisible)));
  if (changed(kStatic)) m_static = strToBool(text(kStatic));
  if (changed(kMouseAutoRepeat)) m_mouseAutoRepeat = strToBool(text(kMouseAutoRepeat));
  if (changed(kAutoRepeatDelay)) m_autoRepeatDelay = strToFloat(text(kAutoRepeatDelay));
  if (changed(kAutoRepeatRate)) m_autoRepeatRate = strToFloat(text(kAutoRepeatRate));
  if (changed(kFadeInTime)) m_fadeInTime = strToFloat(text(kFadeInTime));
  if (changed(kFadeOutTime)) m_fadeOutTime = strToFloat(text(kFadeOutTime));
  // GetX reads 1 as centre and 2 as right; any other value leaves x unshifted.
  if (changed(kHorizontalAlign)) m_horzAlign = ParseHorzAlign(text(kHorizontalAlign));
  if (changed(kVerticalAlign)) m_vertAlign = ParseVertAlign(text(kVerticalAlign));
  if (changed(kAlwaysOnTop)) m_alwaysOnTop = strToBool(text(kAlwaysOnTop));
  if (changed(kRiseOnClick)) m_riseOnClick = strToBool(text(kRiseOnClick));
  if (changed(kNotifyRender)) m_notifyRender = strToBool(text(kNotifyRender));
  if (changed(kMultiClick)) m_multiClick = strToBool(text(kMultiClick));
  // Replaces the system time set in the constructor; seconds, compared with m_clock.
  if (changed(kMultiClickTime)) m_multiClickTime = strToFloat(text(kMultiClickTime));
  if (changed(kModal)) m_modal = strToBool(text(kModal));
  if (changed(kCursor)) m_cursor = text(kCursor);
  if (changed(kClipByParent)) m_clipByParent = strToBool(text(kClipByParent));
  if (changed(kTag)) m_tag = strToInt(text(kTag));
  if (changed(kClickDelay)) m_clickDelay = strToFloat(text(kClickDelay));
}

const char* Widget::GetType() const { return "Widget"; }

// The base answers false for every name.
bool Widget::IsA(const std::string&) const { return false; }

void Widget::Initialize() {}

void Widget::Update(float seconds) {
  // The -1 left by SetVisible(true) becomes 0 here, so the frame of showing adds nothing; with
  // 0.1-second updates after it the value goes 0, 0.1, 0.2. A widget never hidden counts from its
  // first update.
  m_shownFor = m_shownFor < 0.0f ? 0.0f : m_shownFor + seconds;
  OnUpdate(seconds);
  // By index: an update may add children.
  for (size_t i = 0; i < m_children.size(); ++i) m_children[i]->Update(seconds);
}

void Widget::Draw() {
  // IsVisible(false) also checks every ancestor, so nothing under a hidden widget draws.
  if (!IsVisible(false)) return;
  aGraphServer* graphics = GraphServer();
  // Saved so the viewport can be restored after children; clipping uses its intersection with this
  // widget, so nested clipping only narrows.
  const aRect remembered = graphics ? graphics->getViewport() : aRect{};
  const aRect screen = ScreenRect(*this);
  // A handler, here or in a child, may delete this widget: drawing stops with it.
  const std::shared_ptr<const bool> alive = LifeToken();
  WidgetEventArgs args(this);
  OnBeginRender(args);
  if (!*alive) return;
  // The widget's own drawing is not clipped to it; only its children are.
  Render();
  if (!*alive) return;
  bool clipping = false;
  // By index: a render may change the tree.
  for (size_t i = 0; i < m_drawOrder.size(); ++i) {
    Widget* child = m_drawOrder[i];
    // The viewport changes only when a child's flag differs from the current state: flags [clip,
    // clip, no clip] set the clip once before the first and restore before the third.
    if (graphics && child->m_clipByParent && !clipping) {
      graphics->setViewport(remembered.intersect(screen));
      clipping = true;
    } else if (graphics && !child->m_clipByParent && clipping) {
      graphics->setViewport(remembered);
      clipping = false;
    }
    child->Draw();
    if (!*alive) break;
  }
  // Restored so siblings drawn after this widget are not clipped to it.
  if (clipping) graphics->setViewport(remembered);
  if (*alive) OnEndRender(args);
}

void Widget::Render() {}

void Widget::CancelPress() {}

void Widget::OnUpdate(float seconds) {
  if (m_mouseOver) {
    // With a fade-in time of 0.5 and 0.1-second frames the factor rises 0.2 per frame, capped at
    // 1; a zero time jumps straight to the end and divides by nothing.
    m_hoverFactor = m_fadeInTime == 0.0f ? 1.0f : std::min(1.0f, m_hoverFactor + seconds / m_fadeInTime);
  } else {
    m_hoverFactor = m_fadeOutTime == 0.0f ? 0.0f : std::max(0.0f, m_hoverFactor - seconds / m_fadeOutTime);
  }
  // OnMouseDown compares this clock with the multi-click time; leave, move and left press set it
  // back to 0.
  m_clock += seconds;
}

bool Widget::IsFocusable() const { return false; }

void Widget::OnMouseEnter(WidgetEventArgs& args) {
  m_mouseOver = true;
  LaunchEvent(Events::MouseEnter, args);
}

void Widget::OnMouseLeave(WidgetEventArgs& args) {
  m_clock = 0.0f;
  m_mouseOver = false;
  LaunchEvent(Events::MouseLeave, args);
}

void Widget::OnMouseMove(MouseEventArgs& args) {
  m_clock = 0.0f;
  // An empty cursor leaves the host's cursor as it is.
  if (!m_cursor.empty()) {
    if (WidgetHost* host = WidgetHost::Current()) host->SetMouseCursor(m_cursor);
  }
  LaunchEvent(Events::MouseMove, args);
}

void Widget::OnMouseDown(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  // Only the left button counts into click series.
  if (args.button == 0) {
    // A clock equal to the multi-click time is still in time.
    if (!m_multiClick || m_clickCount >= 3 || m_clock > m_multiClickTime) m_clickCount = 0;
    // With multi-click on and a time of 0.5, presses 0.2 and 0.3 seconds apart give counts 1, 2
    // (DoubleClick) and 3 (TripleClick); a fourth starts again at 1. With multi-click off the
    // count is always 1.
    ++m_clickCount;
    m_clock = 0.0f;
    if (m_clickCount == 2) OnDoubleClick(args);
    if (!*alive) return;
    if (m_clickCount == 3) OnTripleClick(args);
    if (!*alive) return;
  }
  // MouseDown launches after the double or triple click, and focus is asked for last, only if the
  // widget still lives.
  LaunchEvent(Events::MouseDown, args);
  if (!*alive) return;
  if (WidgetHost* host = WidgetHost::Current()) host->SetFocus(this);
}

void Widget::OnMouseUp(MouseEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  LaunchEvent(Events::MouseUp, args);
  if (!*alive) return;
  // Only the release of a series' first press clicks; args.x and args.y go to HitTest, which reads
  // them relative to this widget.
  if (args.button == 0 && m_clickCount == 1 && HitTest(args.x, args.y)) OnClick(args);
}

void Widget::OnMouseWheel(MouseEventArgs& args) { LaunchEvent(Events::MouseWheel, args); }

void Widget::OnClick(MouseEventArgs& args) {
  // The sound plays before any subscriber runs.
  if (m_clickSound) m_clickSound->play();
  LaunchEvent(Events::Click, args);
}

void Widget::OnDoubleClick(MouseEventArgs& args) { LaunchEvent(Events::DoubleClick, args); }

void Widget::OnTripleClick(MouseEventArgs& args) { LaunchEvent(Events::TripleClick, args); }

void Widget::OnFocusGain(WidgetEventArgs& args) {
  m_hasFocus = true;
  LaunchEvent(Events::FocusGain, args);
}

void Widget::OnFocusLost(WidgetEventArgs& args) {
  m_hasFocus = false;
  LaunchEvent(Events::FocusLost, args);
}

void Widget::OnKeyDown(KeybEventArgs& args) { LaunchEvent(Events::KeyDown, args); }

void Widget::OnKeyUp(KeybEventArgs& args) { LaunchEvent(Events::KeyUp, args); }

void Widget::OnKeyPress(KeybEventArgs& args) { LaunchEvent(Events::KeyPress, args); }

void Widget::OnEnabled(WidgetEventArgs& args) { LaunchEvent(Events::Enabled, args); }

void Widget::OnDisabled(WidgetEventArgs& args) { LaunchEvent(Events::Disabled, args); }

void Widget::OnShow(WidgetEventArgs& args) { LaunchEvent(Events::Show, args); }

void Widget::OnHide(WidgetEventArgs& args) { LaunchEvent(Events::Hide, args); }

void Widget::OnTextChanged(WidgetEventArgs& args) { LaunchEvent(Events::TextChanged, args); }

void Widget::OnFontChanged(WidgetEventArgs& args) { LaunchEvent(Events::FontChanged, args); }

void Widget::OnMoved(WidgetEventArgs& args) { LaunchEvent(Events::Moved, args); }

void Widget::OnSized(WidgetEventArgs& args) { LaunchEvent(Events::Sized, args); }

void Widget::OnBeginRender(WidgetEventArgs& args) {
  if (m_notifyRender) LaunchEvent(Events::BeginRender, args);
}

void Widget::OnEndRender(WidgetEventArgs& args) {
  if (m_notifyRender) LaunchEvent(Events::EndRender, args);
}

// ---- Area ----

void Widget::SetArea(const aRect& area) {
  const aRect previous = m_area;
  m_area = area;
  // The minimum is checked first, so it wins over a smaller maximum: minimum 100, maximum 50 and
  // width 80 give 100. A maximum of 0 sets no limit.
  if (m_area.width < m_minWidth) {
    m_area.width = m_minWidth;
  } else if (m_maxWidth != 0 && m_area.width > m_maxWidth) {
    m_area.width = m_maxWidth;
  }
  if (m_area.height < m_minHeight) {
    m_area.height = m_minHeight;
  } else if (m_maxHeight != 0 && m_area.height > m_maxHeight) {
    m_area.height = m_maxHeight;
  }
  const aRect now = m_area;
  const std::shared_ptr<const bool> alive = LifeToken();
  // Compares the stored x and y, so an aligned child shifted by its parent's resize gets no Moved
  // here.
  if (now.x != previous.x || now.y != previous.y) {
    WidgetEventArgs args(this);
    OnMoved(args);
    // A Moved handler may have deleted the widget.
    if (!*alive) return;
  }
  // Compared after clamping: a size clamped back to the old one fires no Sized.
  if (now.width != previous.width || now.height != previous.height) {
    WidgetEventArgs args(this);
    OnSized(args);
  }
}

// Goes through the clamp, so a size outside limits set since the last SetArea is corrected and
// fires Sized as well.
void Widget::SetPosition(int16_t x, int16_t y) { SetArea(aRect{x, y, m_area.width, m_area.height}); }

void Widget::SetSize(uint16_t width, uint16_t height) { SetArea(aRect{m_area.x, m_area.y, width, height}); }

void Widget::SetMinSize(uint16_t width, uint16_t height) {
  // Limits take effect on the next SetArea; the current area is not changed.
  m_minWidth = width;
  m_minHeight = height;
}

void Widget::SetMaxSize(uint16_t width, uint16_t height) {
  m_maxWidth = width;
  m_maxHeight = height;
}

int Widget::GetX() const {
  if (!m_parent) return m_area.x;
  // Parent width 200 and x -30 give 70; the integer halving turns 201 into 100.
  if (m_horzAlign == 1) return m_area.x + m_parent->m_area.width / 2;
  if (m_horzAlign == 2) return m_area.x + m_parent->m_area.width;
  return m_area.x;
}

int Widget::GetY() const {
  if (!m_parent) return m_area.y;
  if (m_vertAlign == 1) return m_area.y + m_parent->m_area.height / 2;
  if (m_vertAlign == 2) return m_area.y + m_parent->m_area.height;
  return m_area.y;
}

// Adds each ancestor's aligned offset up to the root, whose own x is its screen x.
int Widget::GetAbsoluteX() const { return GetX() + (m_parent ? m_parent->GetAbsoluteX() : 0); }

int Widget::GetAbsoluteY() const { return GetY() + (m_parent ? m_parent->GetAbsoluteY() : 0); }

// ---- Inherited state ----

void Widget::SetEnabled(bool enabled) {
  // Setting the current value fires nothing.
  if (enabled == m_enabled) return;
  m_enabled = enabled;
  const std::shared_ptr<const bool> alive = LifeToken();
  if (!enabled) {
    // The release goes to no disabled widget, nor to its children: presses and drags of the whole
    // subtree end here. Their handlers may change the tree.
    std::vector<std::pair<Widget*, std::shared_ptr<const bool>>> subtree;
    std::vector<Widget*> pending{this};
    while (!pending.empty()) {
      Widget* widget = pending.back();
      pending.pop_back();
      subtree.emplace_back(widget, widget->LifeToken());
      pending.insert(pending.end(), widget->m_children.begin(), widget->m_children.end());
    }
    for (const auto& entry : subtree) {
      if (*entry.second) entry.first->CancelPress();
    }
    // A widget deleted during cancellation launches no Disabled.
    if (!*alive) return;
  }
  WidgetEventArgs args(this);
  if (enabled) {
    OnEnabled(args);
  } else {
    OnDisabled(args);
  }
}

void Widget::SetVisible(bool visible) {
  if (visible == m_visible) return;
  m_visible = visible;
  if (visible) m_shownFor = -1.0f;
  WidgetEventArgs args(this);
  if (visible) {
    OnShow(args);
  } else {
    OnHide(args);
  }
}

bool Widget::TakesPresses() const {
  for (const Widget* widget = this; widget; widget = widget->m_parent) {
    // A click delay of 1.5 with 0.4 seconds shown gives false; a delay of 0 never blocks.
    if (widget->m_clickDelay > 0.0f && widget->m_shownFor < widget->m_clickDelay) return false;
  }
  return true;
}

bool Widget::IsEnabled(bool ownOnly) const {
  if (!m_enabled) return false;
  return ownOnly || !m_parent || m_parent->IsEnabled(false);
}

bool Widget::IsVisible(bool ownOnly) const {
  if (!m_visible) return false;
  return ownOnly || !m_parent || m_parent->IsVisible(false);
}

float Widget::GetAlpha(bool ownOnly) const {
  if (ownOnly || !m_inheritsAlpha || !m_parent) return m_alpha;
  // Own 0.5 under a parent whose alpha is 0.8 gives 0.4; the parent's value already includes its
  // own parent's if it inherits.
  return m_alpha * m_parent->GetAlpha(false);
}

void Widget::SetFont(aFont* font) {
  m_font = font;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

void Widget::SetFontSize(float size) {
  // An exact float comparison: only an identical size is skipped.
  if (size == m_fontSize) return;
  m_fontSize = size;
  WidgetEventArgs args(this);
  OnFontChanged(args);
}

aFont* Widget::GetFont(bool ownOnly) const {
  if (m_font || ownOnly) return m_font;
  for (const Widget* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
    if (ancestor->m_font) return ancestor->m_font;
  }
  return nullptr;
}

float Widget::GetFontSize(bool ownOnly) const {
  if (m_fontSize != 0.0f || ownOnly) return m_fontSize;
  for (const Widget* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent) {
    if (ancestor->m_fontSize != 0.0f) return ancestor->m_fontSize;
  }
  return 0.0f;
}

// ---- Text ----

void Widget::SetText(const std::wstring& text) {
  m_text = text;
  WidgetEventArgs args(this);
  OnTextChanged(args);
}

void Widget::SetTextFormatArgs(const std::wstring& format, const aFormatArg* args, size_t count) {
  std::wstring text = formatText(format, args, count);
  // A result longer than 1023 characters is cut to 1023 and logged, and SetText still runs with
  // it.
  if (text.size() > kTextFormatCapacity) {
    writeLog("Widget::SetTextFormat - text of '%s' cut to %d characters", m_name.c_str(), static_cast<int>(kTextFormatCapacity));
    text.resize(kTextFormatCapacity);
  }
  SetText(text);
}

// ---- Tree ----

bool Widget::IsAncestorOf(const Widget* widget) const {
  // Starts from the widget's parent, so no widget is its own ancestor, and null gives false.
  for (const Widget* above = widget ? widget->m_parent : nullptr; above; above = above->m_parent) {
    if (above == this) return true;
  }
  return false;
}

void Widget::AddChild(Widget* child) {
  if (!child) return;
  // A child above this widget would close a loop in the tree; it is refused with a logged
  // assertion.
  if (child == this || child->IsAncestorOf(this)) {
    writeLogAssert("GUI::Widget::AddChild", "child is not this widget nor above it", "a_guiwidget", __LINE__);
    return;
  }
  // Re-adding a child of this widget removes it, tells the host to forget it, and moves it to the
  // end of both lists.
  if (child->m_parent) child->m_parent->RemoveChild(child);
  child->m_parent = this;
  m_children.push_back(child);
  insertInDrawOrder(m_drawOrder, child);
}

void Widget::RemoveChild(Widget* child) {
  // A null child, or a widget that is not a child of this one, is ignored.
  if (!child || child->m_parent != this) return;
  if (WidgetHost* host = WidgetHost::Current()) host->ForgetWidget(child);
  eraseFrom(m_drawOrder, child);
  eraseFrom(m_children, child);
  child->m_parent = nullptr;
}

void Widget::SetParent(Widget* parent) {
  if (parent == m_parent) return;
  if (parent) {
    parent->AddChild(this);
  } else {
    // Reached only with a parent set, since equal values returned above.
    m_parent->RemoveChild(this);
  }
}

void Widget::DeleteChildren() {
  while (!m_children.empty()) {
    // Reading the front each time is needed: both branches take the child out of m_children, so
    // the loop ends.
    Widget* child = m_children.front();
    if (child->m_deletedWithParent) {
      // Its destructor takes it out of this widget and tells the host.
      delete child;
    } else {
      RemoveChild(child);
    }
  }
}

// Depth-first; the first match wins, so of two widgets of one name the earlier in children order
// is returned.
Widget* Widget::FindChild(const std::string& name, bool recursive) const {
  for (Widget* child : m_children) {
    if (child->m_name == name) return child;
    if (recursive) {
      if (Widget* found = child->FindChild(name, true)) return found;
    }
  }
  return nullptr;
}

Widget* Widget::AdoptCompanion(const char* suffix) {
  WidgetHost* host = WidgetHost::Current();
  Widget* root = host ? host->GetRootWidget() : nullptr;
  // The search covers the whole tree from the root, this widget's own subtree included.
  Widget* companion = root ? root->FindChild(m_name + suffix, true) : nullptr;
  if (!companion) return nullptr;
  // Another owner blocks only while its token lives; the same owner may adopt again, as on a
  // second Initialize.
  if (companion->m_owner != this && companion->m_ownerAlive && *companion->m_ownerAlive) {
    writeLog("Widget '%s': '%s' belongs to another widget already", m_name.c_str(), companion->m_name.c_str());
    return nullptr;
  }
  AddChild(companion);
  // AddChild refuses this widget's own ancestors.
  if (companion->m_parent != this) return nullptr;
  companion->m_owner = this;
  companion->m_ownerAlive = m_alive;
  return companion;
}

void Widget::SubscribeCompanion(Widget* companion, const std::string& event, SubscriberInterface* subscriber) {
  auto& subscriptions = m_companionSubscriptions;
  // Drops entries whose companion has died, and unsubscribes and drops an earlier subscription to
  // the same event of the same companion.
  for (auto it = subscriptions.begin(); it != subscriptions.end();) {
    if (!*it->companionAlive) {
      it = subscriptions.erase(it);
    } else if (it->companion == companion && it->event == event) {
      companion->UnsubscribeEvent(it->connection);
      it = subscriptions.erase(it);
    } else {
      ++it;
    }
  }
  EventConnection connection = companion->SubscribeEvent(event, subscriber);
  subscriptions.push_back(CompanionSubscription{companion, companion->LifeToken(), event, connection});
}

void Widget::BringToFront() {
  if (!m_parent) return;
  // Taken out and inserted again, so an ordinary widget ends just behind its always-on-top
  // siblings.
  eraseFrom(m_parent->m_drawOrder, this);
  insertInDrawOrder(m_parent->m_drawOrder, this);
}

void Widget::RiseToFront() {
  for (Widget* widget = this; widget; widget = widget->m_parent) {
    // Each flagged widget moves only within its own parent; ancestors without the flag stay where
    // they are.
    if (widget->m_riseOnClick) widget->BringToFront();
  }
}

// ---- Hits ----

bool Widget::HitTest(int x, int y) const {
  // Also keeps a zero-sized widget with a region from dividing by its size.
  if (x < 0 || y < 0 || x >= m_area.width || y >= m_area.height) return false;
  // Without a region the whole rectangle counts.
  if (!m_region) return true;
  // Area width 200, region width 100 and x 150 give 75; the 64-bit product cannot overflow.
  const uint64_t regionX = static_cast<uint64_t>(x) * m_region->GetWidth() / m_area.width;
  const uint64_t regionY = static_cast<uint64_t>(y) * m_region->GetHeight() / m_area.height;
  return m_region->HitTest(static_cast<uint32_t>(regionX), static_cast<uint32_t>(regionY));
}

Widget* Widget::GetWidgetAt(int x, int y, bool recursive, bool skipStatic) const {
  // Reverse draw order runs front to back, so the first hit is the frontmost.
  for (auto it = m_drawOrder.rbegin(); it != m_drawOrder.rend(); ++it) {
    Widget* child = *it;
    if (!child->IsVisible(false) || (skipStatic && child->m_static)) continue;
    // Subtracting the child's aligned position gives the point in the child's own coordinates.
    const int childX = x - child->GetX();
    const int childY = y - child->GetY();
    if (recursive) {
      // Descendants are tried before the child itself and are not limited to its rectangle, so an
      // inner widget wins over its parent.
      if (Widget* hit = child->GetWidgetAt(childX, childY, true, skipStatic)) return hit;
    }
    if (child->HitTest(childX, childY)) return child;
    // The modal child's own descendants were already tried above; only the siblings behind it are
    // hidden.
    if (child->m_modal) return nullptr;
  }
  return nullptr;
}

void Widget::ResetInputState() {
  // Clears the click series and the focus flag without launching FocusLost.
  m_clickCount = 0;
  m_hasFocus = false;
}

}  // namespace GUI

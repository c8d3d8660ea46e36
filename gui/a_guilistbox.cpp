/*
 * Keeps a vector of caller-owned items and derives everything visual from their sizes. The content
 * height, each item's height plus the gap, sizes the scroll bars. FollowScroll turns the scroll
 * position into the first visible item and its offset, which Render, GetItemAt and the key
 * scrolling all start from. Every content change goes through ContentsChanged, which resets the
 * click anchors, resizes the bars, clamps the scroll and launches ListContentsChanged. Handlers
 * that may launch events hold a life token and stop touching members once it reads false.
 */
#include "gui/a_guilistbox.h"

#include "engine/gfx/a_gdi.h"
#include "engine/gfx/a_graphserver.h"
#include "engine/util/a_log.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guikeys.h"
#include "gui/a_guiscrollbar.h"
#include "platform/crt.h"
#include "platform/dinput8.h"

#include <algorithm>
#include <cmath>

namespace GUI {

ListboxItem::~ListboxItem() = default;

// Items that do not animate need no override.
void ListboxItem::Update(float) {}

Listbox::Listbox(const std::string& name) : ScrollContainer(name) {
  AddProperty("Sorting", &m_sortingProperty);
  AddProperty("Multiselect", &m_multiselectProperty);
  for (const char* event : {Events::ListContentsChanged, Events::SelectionChanged, Events::SortingModeChanged,
                            Events::MultiselectModeChanged}) {
    AddEvent(event);
  }
}

Listbox::~Listbox() = default;

void Listbox::EndFillProperties() {
  ScrollContainer::EndFillProperties();
  if (m_sortingProperty.changed) {
    const char* word = m_sortingProperty.text.c_str();
    // Any word besides ascend or descend, compared without case, means unsorted.
    SetSorting(stricmp(word, "ascend") == 0 ? kAscending : stricmp(word, "descend") == 0 ? kDescending : kUnsorted);
  }
  // Parsed as a number; any nonzero value turns multiselect on.
  if (m_multiselectProperty.changed) SetMultiselect(strToInt(m_multiselectProperty.text) != 0);
}

const char* Listbox::GetType() const { return "Listbox"; }

bool Listbox::IsA(const std::string& type) const { return type == "Listbox" || ScrollContainer::IsA(type); }

void Listbox::Initialize() {
  ScrollContainer::Initialize();
  if (m_horzBar) m_horzBar->SetPageSize(m_area.width);
  if (m_vertBar) m_vertBar->SetPageSize(m_area.height);
  SizeBars();
}

void Listbox::Render() {
  aGraphServer* graphics = GraphServer();
  const aRect box = ScreenRect(*this);
  const aRect remembered = graphics ? graphics->getViewport() : aRect{};
  // Drawing is clipped to the part of the box inside the current viewport, and the saved viewport
  // is put back after the loop.
  if (graphics) graphics->setViewport(remembered.intersect(box));
  // Items shift left by the horizontal scroll. Vertically they start at the first visible item's
  // offset, which is 0 or negative, so a partly scrolled-off item starts above the box and is
  // clipped.
  const float left = static_cast<float>(box.x) - m_scrollX;
  const float bottom = static_cast<float>(box.y) + box.height;
  float top = static_cast<float>(box.y) + static_cast<float>(m_firstItemOffset);
  // By index and checked each time: an item's drawing may change the list.
  for (size_t i = static_cast<size_t>(std::max(0, m_firstVisible)); i < m_items.size() && top < bottom; ++i) {
    const float height = ItemHeight(i);
    // Row coordinates are clamped to the 16-bit ranges of aRect so a far offset or a tall item
    // cannot wrap.
    const aRect row{box.x, static_cast<int16_t>(std::clamp(top, -32768.0f, 32767.0f)), box.width,
                    static_cast<uint16_t>(std::clamp(height, 0.0f, 65535.0f))};
    DrawItemHighlight(row, m_items[i]->selected);
    m_items[i]->Draw(left, top);
    top += height + static_cast<float>(m_itemGap);
  }
  if (graphics) graphics->setViewport(remembered);
}

void Listbox::OnUpdate(float seconds) {
  // By index: an item's update may change the list.
  for (size_t i = 0; i < m_items.size(); ++i) m_items[i]->Update(seconds);
  ScrollContainer::OnUpdate(seconds);
}

bool Listbox::IsFocusable() const { return true; }

void Listbox::OnMouseDown(MouseEventArgs& args) {
  // Only the left button over an item selects; anything else goes straight to the container.
  const int32_t index = args.button == 0 ? GetItemAt(args.x, args.y) : -1;
  if (index < 0) {
    ScrollContainer::OnMouseDown(args);
    return;
  }
  // Selection changes below may launch events whose handlers destroy this box; the token tells
  // whether members may still be touched.
  const std::shared_ptr<const bool> alive = LifeToken();
  const int32_t count = static_cast<int32_t>(m_items.size());
  if ((args.modifiers & ModShift) && m_lastClicked >= 0 && m_lastClicked < count) {
    // The anchor survives successive Shift+clicks, so each one selects from the same item.
    // Example: last clicked 2, Shift+click 5 selects 2 to 5; a further Shift+click on 0 selects 0
    // to 2.
    if (m_rangeAnchor < 0 || m_rangeAnchor >= count) m_rangeAnchor = m_lastClicked;
    const int32_t first = std::min(m_rangeAnchor, index);
    const int32_t last = std::max(m_rangeAnchor, index);
    for (int32_t i = 0; i < count; ++i) m_items[i]->selected = i >= first && i <= last;
  } else if (args.modifiers & ModAlt) {
    // The last selected item stays selected.
    if (!m_items[index]->selected) {
      SetItemSelected(index, true);
    } else if (GetSelectedCount() > 1) {
      SetItemSelected(index, false);
    }
    m_rangeAnchor = -1;
  } else {
    // No event for the clearing; the clicked item is then selected directly.
    ClearSelection(false);
    m_items[index]->selected = true;
    m_rangeAnchor = -1;
  }
  if (!*alive) return;
  // Recorded after the branch, since ClearSelection resets it.
  m_lastClicked = index;
  ScrollContainer::OnMouseDown(args);
}

void Listbox::OnKeyDown(KeybEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  const size_t count = m_items.size();
  const size_t first = static_cast<size_t>(std::max(0, m_firstVisible));
  float y = m_scrollY;
  bool scroll = false;
  if (args.key == DIK_UP) {
    // A nonzero offset means the first visible item is cut off at the top; adding the negative
    // offset scrolls back to its top, so an offset of -8 moves up 8 pixels.
    if (m_firstItemOffset != 0) {
      y += static_cast<float>(m_firstItemOffset);
    } else if (first > 0 && first <= count) {
      y -= ItemHeight(first - 1) + static_cast<float>(m_itemGap);
    }
    scroll = true;
  } else if (args.key == DIK_RIGHT && first < count) {
    // Scrolls to the top of the next item: with a first item 20 high, a gap of 5 and an offset of
    // -8, the position grows by 17.
    y += ItemHeight(first) + static_cast<float>(m_firstItemOffset + m_itemGap);
    scroll = true;
  }
  if (scroll) {
    // Never past the last item's page, nor above the first item.
    const float lowest = std::max(0.0f, GetContentHeight() - static_cast<float>(m_area.height));
    SetScrollPosition(m_scrollX, std::clamp(y, 0.0f, lowest));
  }
  if (*alive) ScrollContainer::OnKeyDown(args);
}

void Listbox::OnSized(WidgetEventArgs& args) {
  const std::shared_ptr<const bool> alive = LifeToken();
  ClampScroll();
  if (*alive) ScrollContainer::OnSized(args);
}

void Listbox::OnPositionChanged(WidgetEventArgs& args) {
  FollowScroll();
  ScrollContainer::OnPositionChanged(args);
}

void Listbox::DrawItemHighlight(const aRect& rect, bool selected) {
  aGDI& gdi = m_gdi.Get();
  gdi.setColor((selected ? m_selectedColor : m_unselectedColor).Pack());
  gdi.drawRect(rect, true);
}

void Listbox::OnListContentsChanged(WidgetEventArgs& args) { LaunchEvent(Events::ListContentsChanged, args); }

void Listbox::OnSelectionChanged(WidgetEventArgs& args) { LaunchEvent(Events::SelectionChanged, args); }

void Listbox::OnSortingModeChanged(WidgetEventArgs& args) { LaunchEvent(Events::SortingModeChanged, args); }

void Listbox::OnMultiselectModeChanged(WidgetEventArgs& args) { LaunchEvent(Events::MultiselectModeChanged, args); }

// ---- Contents ----

void Listbox::AddItem(ListboxItem* item) { InsertItem(m_items.size(), item); }

void Listbox::InsertItem(size_t index, ListboxItem* item) {
  // A null item is ignored and launches nothing.
  if (!item) return;
  m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_items.size())), item);
  ContentsChanged();
}

void Listbox::RemoveItem(size_t index) {
  if (index >= m_items.size()) return;
  // Only the pointer leaves the vector; the item is not deleted here.
  m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
  ContentsChanged();
}

void Listbox::RemoveAllItems() {
  m_items.clear();
  ContentsChanged();
}

ListboxItem* Listbox::GetItem(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < m_items.size() ? m_items[index] : nullptr;
}

void Listbox::ContentsChanged() {
  // Indices into the old list mean nothing in the new one.
  m_lastClicked = -1;
  m_rangeAnchor = -1;
  SizeBars();
  // ClampScroll may call SetScrollPosition; if the token then reads false, nothing further is
  // touched.
  const std::shared_ptr<const bool> alive = LifeToken();
  ClampScroll();
  if (!*alive) return;
  FollowScroll();
  WidgetEventArgs args(this);
  OnListContentsChanged(args);
}

void Listbox::SizeBars() {
  if (m_vertBar) m_vertBar->SetDocumentSize(GetContentHeight());
  if (m_horzBar) m_horzBar->SetDocumentSize(GetContentWidth());
}

void Listbox::ClampScroll() {
  // The largest position is the content size minus the view, never below 0: content 100 high in a
  // box 60 high allows 0 to 40.
  const float x = std::clamp(m_scrollX, 0.0f, std::max(0.0f, GetContentWidth() - static_cast<float>(m_area.width)));
  const float y = std::clamp(m_scrollY, 0.0f, std::max(0.0f, GetContentHeight() - static_cast<float>(m_area.height)));
  // SetScrollPosition is called only when a value actually moved.
  if (x != m_scrollX || y != m_scrollY) SetScrollPosition(x, y);
}

void Listbox::FollowScroll() {
  float top = 0.0f;
  size_t index = 0;
  for (; index < m_items.size(); ++index) {
    // An item's gap counts as part of it; the walk stops at the first item whose bottom, gap
    // included, lies below the scroll position. Example: heights 20, gap 5, scroll 30 gives item 1
    // with top 25 and offset -5.
    const float below = top + ItemHeight(index) + static_cast<float>(m_itemGap);
    if (below > m_scrollY) break;
    top = below;
  }
  m_firstVisible = static_cast<int32_t>(index);
  // Scrolled past every item, the offset is 0 and Render's loop starts at the end, drawing
  // nothing.
  m_firstItemOffset = index < m_items.size() ? static_cast<int32_t>(std::lround(top - m_scrollY)) : 0;
}

float Listbox::GetContentWidth() const {
  float widest = 0.0f;
  for (const ListboxItem* item : m_items) widest = std::max(widest, item->GetSize().x);
  return widest;
}

float Listbox::GetContentHeight() const {
  float height = 0.0f;
  for (size_t i = 0; i < m_items.size(); ++i) height += ItemHeight(i) + static_cast<float>(m_itemGap);
  return height;
}

// ---- Selection ----

void Listbox::SetItemSelected(int32_t index, bool selected) {
  if (index < 0 || static_cast<size_t>(index) >= m_items.size()) {
    writeLog("Listbox::SetItemSelected - item index %i is out of range", index);
    return;
  }
  // Setting a flag to its current value launches nothing.
  if (m_items[index]->selected == selected) return;
  m_items[index]->selected = selected;
  WidgetEventArgs args(this);
  OnSelectionChanged(args);
}

bool Listbox::IsItemSelected(int32_t index) const {
  const ListboxItem* item = GetItem(index);
  return item && item->selected;
}

void Listbox::ClearSelection(bool notify) {
  bool cleared = false;
  for (ListboxItem* item : m_items) {
    // Remembers whether any item was selected, so clearing an already empty selection launches
    // nothing.
    cleared = cleared || item->selected;
    item->selected = false;
  }
  m_lastClicked = -1;
  if (cleared && notify) {
    WidgetEventArgs args(this);
    OnSelectionChanged(args);
  }
}

int32_t Listbox::GetSelectedCount() const {
  return static_cast<int32_t>(
      std::count_if(m_items.begin(), m_items.end(), [](const ListboxItem* item) { return item->selected; }));
}

int32_t Listbox::GetItemAt(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= m_area.width || y >= m_area.height) return -1;
  // The same walk as Render from the first visible item, so a point in an item's gap picks that
  // item; a point below the last item gives -1.
  float bottom = static_cast<float>(m_firstItemOffset);
  for (size_t i = static_cast<size_t>(std::max(0, m_firstVisible)); i < m_items.size(); ++i) {
    bottom += ItemHeight(i) + static_cast<float>(m_itemGap);
    if (static_cast<float>(y) < bottom) return static_cast<int32_t>(i);
  }
  return -1;
}

void Listbox::SetSorting(SortMode mode) {
  if (mode == m_sorting) return;
  // A stable sort stays inside the list even when an item's comparison is inconsistent.
  if (mode == kAscending) {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const ListboxItem* a, const ListboxItem* b) { return a->IsLess(*b); });
  } else if (mode == kDescending) {
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const ListboxItem* a, const ListboxItem* b) { return a->IsGreater(*b); });
  }
  // Choosing kUnsorted reorders nothing; only the mode is recorded and the event launched.
  m_sorting = mode;
  WidgetEventArgs args(this);
  OnSortingModeChanged(args);
}

void Listbox::SetMultiselect(bool on) {
  if (on == m_multiselect) return;
  m_multiselect = on;
  WidgetEventArgs args(this);
  OnMultiselectModeChanged(args);
}

void Listbox::SetHighlightColors(uint32_t selected, uint32_t unselected) {
  // Stored unpacked; DrawItemHighlight packs the colour again for each row it fills.
  m_selectedColor = Color::FromPacked(selected);
  m_unselectedColor = Color::FromPacked(unselected);
}

}  // namespace GUI

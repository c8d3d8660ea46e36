// A scrolled, focusable list of items that code puts in: the list box orders, measures, updates,
// draws and selects them, the items themselves (ListboxItem) belong to the code that made them. A
// click selects one item, Shift+click the run from the last clicked item, Alt+click toggles one;
// Up and Right scroll by an item. The optional scroll bars "<name>_auto_hscroll" and
// "<name>_auto_vscroll" come from the scroll container and are sized to the list.
#pragma once

#include "engine/gfx/a_rect.h"
#include "engine/util/a_convert.h"
#include "gui/a_guicolor.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiscrollcontainer.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace GUI {

// One entry of a list box; the list box never creates or deletes one.
class ListboxItem {
 public:
  virtual ~ListboxItem();
  // Width, then height, in pixels.
  virtual aFloatPair GetSize() const = 0;
  // The item with its top-left corner at the screen point, inside the list box's frame.
  virtual void Draw(float x, float y) = 0;
  virtual void Update(float seconds);
  virtual bool IsGreater(const ListboxItem& other) const = 0;
  virtual bool IsLess(const ListboxItem& other) const = 0;

  // Read and written by the list box.
  bool selected = false;
};

class Listbox : public ScrollContainer {
 public:
  enum SortMode : int32_t { kAscending = 0, kDescending = 1, kUnsorted = 2 };

  explicit Listbox(const std::string& name);

  ~Listbox() override;
  void EndFillProperties() override;
  const char* GetType() const override;
  // "Listbox" and "ScrollContainer", compared exactly.
  bool IsA(const std::string& type) const override;
  // The bars' page sizes become the box's width and height, their document sizes the list's.
  void Initialize() override;
  // Each visible item over its highlight, clipped to the box.
  void Render() override;
  // Every item's Update, in list order.
  void OnUpdate(float seconds) override;
  bool IsFocusable() const override;
  // Selection by the left button: plain, Shift (a run) or Alt (a toggle).
  void OnMouseDown(MouseEventArgs& args) override;
  // Up scrolls to the item above, Right to the item below.
  void OnKeyDown(KeybEventArgs& args) override;
  void OnSized(WidgetEventArgs& args) override;
  // The first visible item follows the scroll position.
  void OnPositionChanged(WidgetEventArgs& args) override;

  // Fills the rectangle (screen pixels) in the selected or the other highlight colour.
  virtual void DrawItemHighlight(const aRect& rect, bool selected);
  virtual void OnListContentsChanged(WidgetEventArgs& args);
  virtual void OnSelectionChanged(WidgetEventArgs& args);
  virtual void OnSortingModeChanged(WidgetEventArgs& args);
  virtual void OnMultiselectModeChanged(WidgetEventArgs& args);

  // ---- Contents: each change launches "ListContentsChanged"; the order stays as given ----
  void AddItem(ListboxItem* item);
  // An index past the end appends.
  void InsertItem(size_t index, ListboxItem* item);
  // An index out of range changes nothing.
  void RemoveItem(size_t index);
  void RemoveAllItems();
  size_t GetItemCount() const { return m_items.size(); }
  // Null out of range.
  ListboxItem* GetItem(int32_t index) const;

  // ---- Selection ----
  // An index out of range is logged and changes nothing; a changed flag launches "SelectionChanged".
  void SetItemSelected(int32_t index, bool selected);
  bool IsItemSelected(int32_t index) const;
  // Forgets the last clicked item; "SelectionChanged" only when an item was selected and notify is set.
  void ClearSelection(bool notify);
  int32_t GetSelectedCount() const;
  // The item under a point relative to the box, or -1.
  int32_t GetItemAt(int32_t x, int32_t y) const;

  // A new mode sorts the list once; the same mode does nothing.
  void SetSorting(SortMode mode);
  void SetMultiselect(bool on);
  // Packed 0xAARRGGBB colours of the highlights of selected and other items (transparent at first).
  void SetHighlightColors(uint32_t selected, uint32_t unselected);

  SortMode GetSorting() const { return m_sorting; }
  bool IsMultiselect() const { return m_multiselect; }
  int32_t GetItemGap() const { return m_itemGap; }
  int32_t GetLastClicked() const { return m_lastClicked; }
  int32_t GetRangeAnchor() const { return m_rangeAnchor; }
  int32_t GetFirstVisible() const { return m_firstVisible; }
  int32_t GetFirstItemOffset() const { return m_firstItemOffset; }
  // The items' heights and gaps together.
  float GetContentHeight() const;
  // The widest item.
  float GetContentWidth() const;

 protected:
  float ItemHeight(size_t index) const { return m_items[index]->GetSize().y; }
  // After a change of the list: anchors forgotten, bars and first visible item brought up to date.
  void ContentsChanged();
  // The scroll bars' document sizes from the list.
  void SizeBars();
  // The first visible item and its offset from the scroll position.
  void FollowScroll();
  // The view never rests past the content: a list that lost items, or a box that grew, shows the
  // last page there is.
  void ClampScroll();

  std::vector<ListboxItem*> m_items;
  SortMode m_sorting = kUnsorted;
  bool m_multiselect = false;
  // Pixels below every item.
  int32_t m_itemGap = 5;
  int32_t m_lastClicked = -1;
  int32_t m_rangeAnchor = -1;
  int32_t m_firstVisible = 0;
  // Where the first visible item's top lies below the box's top (0 or less).
  int32_t m_firstItemOffset = 0;
  Color m_selectedColor{0.0f, 0.0f, 0.0f, 0.0f};
  Color m_unselectedColor{0.0f, 0.0f, 0.0f, 0.0f};

 private:
  Property m_sortingProperty;
  Property m_multiselectProperty;
  SharedGdi m_gdi;
};

}  // namespace GUI

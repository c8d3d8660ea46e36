// The search room: a room whose picture is made of hidden objects and whose task is a list of items
// to find. Each level chooses the items to find among those the level allows; every frame the room
// hit-tests the mouse, finds objects, lets composite parts be carried onto their containers, counts
// random clicking against the player, shows hints and messages, and reports what was found to the
// game. The salon derives from it.
#pragma once

#include "engine/gfx/a_rect.h"
#include "game/objects/spy_object_host.h"
#include "game/rooms/ship_room.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class aImage;
class aSound;
class CrossButton;
class SpyObject;

// A box shown after a find: no box unless enabled; the picture decides the box's style.
struct ItemMessage {
  aImage* image = nullptr;
  std::string textKey;
  bool enabled = false;
  bool secondStyle = false;
};

// A named group of objects to find (one section of items.ini). Composite parts go onto their
// containers; a part whose container is null is found by a click and not counted in remaining.
struct SpyItem {
  std::string name;
  std::vector<SpyObject*> objects;
  std::vector<SpyObject*> containers;
  int32_t difficulty = 1;
  // Label k - 1 is shown while k objects remain.
  std::vector<std::wstring> labels;
  int32_t remaining = 0;
  // 0 after the item is complete, 1 after the first of several objects.
  ItemMessage messages[2];
  bool clue = false;
  bool hasTip = false;
  bool mustBe = false;
  bool findOnce = false;
  int32_t stateIndex = 0;

  bool IsComplete() const { return remaining == 0; }
  // Some part of it is carried to a place of its own (a container other than itself).
  bool GoesToAPlace() const;
  // The object is one of the item's objects or containers (never for null).
  bool Holds(const SpyObject* object) const;
  // Both items use one object of the picture (as object or container).
  bool SharesObjectWith(const SpyItem& other) const;
};

// The level's choice of items. candidates are the items the level allows, states their state bytes
// (by stateIndex), itemsCount the items wanted of difficulty 0, 1 and 2. random gives numbers
// 0 .. 0x7FFF. The indices of the chosen candidates, in choice order.
std::vector<size_t> ChooseActiveItems(const std::vector<const SpyItem*>& candidates, const std::vector<uint8_t>& states,
                                      const int32_t itemsCount[3], int32_t compositeLimit,
                                      const std::function<int()>& random);

class SpyRoom : public ShipRoom, public SpyObjectHost {
 public:
  // An item's state byte: not shown lately, chosen in the latest level, found for good.
  static constexpr uint8_t kItemFresh = 0;
  static constexpr uint8_t kItemShown = 1;
  static constexpr uint8_t kItemFoundForGood = 2;

  // Reads the room's texts, objects and items.
  explicit SpyRoom(const std::string& name);
  ~SpyRoom() override;

  // Counters, active items with their objects left, state bytes, then the visit count. The objects
  // follow as entities of their own.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  void AfterSave(SaveLoadSystem& system) override;
  void AfterLoad(SaveLoadSystem& system) override;
  bool IsKind(int kind) const override;
  // The level's objects out of play, the items it forces or forbids, how many of each difficulty;
  // then a new choice of items.
  void Init(aOptionsFile& levelOptions) override;
  void Release() override;
  void Reset() override;
  // The picture, its things, and where a part in hand was taken from, a faint copy of it; the part
  // itself under a box or a balloon the game shows.
  void Draw() override;
  // The part in hand, held up at the pointer with its shadow, over the panels and the list.
  void DrawOverPanels() override;
  void Update(float seconds) override;
  void Enter(aSound* fallback) override;
  void Leave(aSound* fallback) override;
  int CanGiveHint() override;
  void ShowHint() override;
  bool IsCompleted() override;
  void OnLevelClosed() override;
  bool ShowRoomTip() override;
  // A click on the object under the mouse (or on none). True when the click counts for the cheater
  // rule: a find, or a miss.
  virtual bool OnClick(SpyObject* hovered);

  const std::string& GetRoomName() const override { return m_name; }
  SpyObject* FindObjectByName(const std::string& name, bool quiet) override;

  // The third quick miss in a row sets it; the game takes it to deduct time.
  bool TakeCheaterFlag();
  // The names of the active items still to find, separated by ",".
  void AppendActiveItemNames(std::wstring& names) const;
  // A test aid: marks the item of that name (active first) and its objects.
  void SelectItemByName(const std::string& name);

  // ---- Read by the game every frame ----
  // The item completed in this frame, else null.
  const SpyItem* GetLastCompleted() const { return m_lastCompleted; }
  int32_t GetItemsFound() const { return m_itemsFound; }
  int32_t GetItemsTotal() const { return m_itemsTotal; }
  int32_t GetCluesFound() const { return m_cluesFound; }
  int32_t GetCluesTotal() const { return m_cluesTotal; }

  const std::vector<SpyObject*>& GetObjects() const { return m_objects; }
  const std::vector<SpyItem>& GetItems() const { return m_items; }
  const std::vector<SpyItem>& GetActiveItems() const { return m_activeItems; }
  const std::vector<uint8_t>& GetItemStates() const { return m_itemStates; }
  const SpyItem* GetSelectedItem() const { return m_selectedItem; }
  SpyObject* GetHovered() const { return m_hovered; }
  // The thing at a point of the screen as a player reads the picture (the hover takes it at the
  // mouse): a thing hit where it shows; with a part in hand, the place it goes; the thing whose own
  // pixels are nearest within a few pixels of the screen; else the thing whose outline holds the
  // point (between the arms of tongs).
  SpyObject* ThingAt(int x, int y) const;
  // A click on the thing now opens it: it shuts something in (a drawer, a lid, a cloth over it) and
  // opens to any click, or its item is on the list still to find. The pointer shows the hand there.
  bool OpensOnClick(const SpyObject* object) const;
  // The circle the hint's stars turn on, on the screen, while a hint shows a thing: about the thing,
  // at least kStarMinRadius across or as its size asks; a thing that shuts another in, tight round
  // what is drawn of it, so that the hint lights it alone.
  void GetHintCircle(float centre[2], float& radius) const;
  SpyObject* GetCarried() const { return m_carried; }
  SpyObject* GetHintObject() const { return m_hintObject; }
  int32_t GetPendingItem() const { return m_pendingItem; }
  int32_t GetMissCount() const { return m_missCount; }
  float GetHintAge() const { return m_hintAge; }
  static float GetIdleHintTimer() { return s_idleHintTimer; }

 protected:
  // The item of the active items that holds the object, or -1.
  int ActiveItemOf(const SpyObject* object) const;
  // The last object of the list (of the layer asked for) hit at the point of the screen, or a point
  // beside it; one hit only in its hole gives way to a thing beneath seen through the hole.
  SpyObject* HitAt(const std::vector<SpyObject*>& list, bool topLayer, int x, int y) const;
  // A click on the object means something: a thing of the lists or a place, or one a click opens
  // or sets going; not a piece of the room's furniture.
  bool TakesClicks(const SpyObject& object) const;
  // The object draws at the point (of the screen) below its hit alpha, yet it is the thing there: half
  // opaque or more, or fainter but a player sees it change the colour of what lies beneath it there
  // (the room's picture and the things drawn before it).
  bool DrawsVisiblyAt(const SpyObject& object, int x, int y) const;
  // Over both layers, top first, each from its last object: the candidates of the hover.
  template <class Visit>
  void ForEachHoverable(Visit visit) const;
  // The scale the room's picture is shown at: 1 in a window, the screen's in full screen.
  static float ShownScale();
  // How many of the item's objects have been found.
  int FoundCount(const SpyItem& item) const;
  // The panel's lines follow the active items; set crosses marks complete items at once.
  void RefreshPanel(bool setCrosses);
  // The find of the pending item: counted, its line struck through, its box shown.
  void ProcessFind();
  // The mouse is over a thing still vanishing.
  bool VanishingAtMouse() const;
  // The things of the items found for good that leave the picture when found.
  std::vector<SpyObject*> ThingsGoneForGood() const;
  // Those things leave the picture and stay out of it.
  void KeepFoundForGood();
  void ShowMessage(const ItemMessage& message);
  // The carried object goes back to where it was picked up.
  void DropCarried();
  // The click with a part in hand: onto its place, back where it was taken from, or, anywhere else,
  // the wrong place's box with the part kept in hand.
  bool ClickCarrying(SpyObject* hovered);
  // The mouse is where the part in hand was taken from, read as the part would be there: on its
  // pixels, a few pixels beside them, or within its outline.
  bool AtCarriedHome() const;
  // The square of the distance from the point (relative to the object's corner) to its nearest own
  // pixel within `steps`, when less than `limit`; else `limit`.
  static int NearestOwnPixel(SpyObject& object, int localX, int localY, int steps, int limit);
  // A few pixels of the screen, in the room's picture.
  static float NearReach();
  // A box or a balloon is on the screen: the game is speaking to the player.
  bool IsSpeaking() const;
  // The player's clicks are for a box, or, on it, for a balloon the player has had a moment to see.
  bool HoldsClicks() const;
  // At the part's place now, over its shadow; where it was taken from, a faint copy.
  void DrawCarried();
  void DrawCarriedGhost();
  void ShowContainerError(const SpyItem* item);
  // Things a hint may show: each shown in the picture, never one shut away or out of play.
  std::vector<SpyObject*> HintCandidates() const;
  // What a hint on the object shows: the object where it is in the picture, else what it is shut
  // in (the globe, the drawer), else nothing.
  SpyObject* ShownFor(SpyObject* object) const;
  // A tip beside a thing of the screen (on the tip's side of it); true when the balloon shows.
  static bool OfferTip(const std::string& tip, const aRect& thing, const std::wstring& text);
  static bool OfferTip(const std::string& tip, const SpyObject& thing, const std::wstring& text);
  // The tip of a part just picked up, beside the place it goes.
  void OfferCarryTip(const SpyItem& item);
  static bool IsTipOpen();
  const std::wstring& LabelOf(const SpyItem& item) const;
  void LiftToTopLayer(SpyObject* object);
  void DropFromTopLayer(SpyObject* object);
  void DrawStars() const;
  // Over the picture, where no widget lies and nothing speaks, the pointer the thing under it asks.
  void ShowPointer() const;

  std::vector<uint8_t> m_itemStates;
  std::vector<SpyObject*> m_objects;
  // Where each object's section is in objects.ini (sections of unknown kinds make no object).
  std::vector<size_t> m_objectSections;
  std::vector<SpyObject*> m_topLayer;
  std::vector<SpyObject*> m_hiddenObjects;
  std::vector<SpyItem> m_items;
  std::vector<SpyItem*> m_candidates;
  std::vector<SpyItem> m_activeItems;
  std::vector<CrossButton*> m_crossButtons;
  int32_t m_itemsCount[3] = {0, 0, 0};
  int32_t m_compositeLimit = 0;
  int32_t m_cluesTotal = 0;
  int32_t m_cluesFound = 0;
  int32_t m_itemsTotal = 0;
  int32_t m_itemsFound = 0;
  SpyObject* m_hovered = nullptr;
  SpyObject* m_carried = nullptr;
  float m_carriedHome[2] = {0.0f, 0.0f};
  // The mouse's offset from the carried object's corner when it was picked up.
  float m_grabOffset[2] = {0.0f, 0.0f};
  int32_t m_mouseX = 0;
  int32_t m_mouseY = 0;
  SpyObject* m_expectedContainer = nullptr;
  const SpyItem* m_lastCompleted = nullptr;
  int32_t m_pendingItem = -1;
  int32_t m_tipCursor = 0;
  aSound* m_clickBad = nullptr;
  aSound* m_clickGood = nullptr;
  aSound* m_foundClue = nullptr;
  float m_missTimer = 0.0f;
  int32_t m_missCount = 0;
  bool m_cheater = false;
  aImage* m_background = nullptr;
  aImage* m_star = nullptr;
  SpyObject* m_hintObject = nullptr;
  const SpyItem* m_selectedItem = nullptr;
  float m_hintAge = 0.0f;
  float m_hintClock = 0.0f;

  // Time toward the "use_hint" tip, shared by every search room.
  static float s_idleHintTimer;
};

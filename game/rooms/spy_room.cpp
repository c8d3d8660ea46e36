/*
 * Runs a room where the player searches a picture for listed items: the constructor reads the
 * room's object and item files once, and each level's Init picks the active items, copying them
 * into m_activeItems. Those copies shrink as parts are found, while m_items keeps the full lists,
 * and m_itemStates (fresh, shown or found for good, one byte per item) carries choices from level
 * to level and into saves. Each frame Update reads the cursor, finds the thing under it through
 * ThingAt, and sends a press to OnClick or ClickCarrying. A part is either found with one click or
 * carried to its container, and the find is counted later in ProcessFind. Draw lays the picture,
 * the lower layer, the top layer, the hint stars and the carried part. The expected order is
 * construct, Init, Enter, Update and Draw each frame, Leave, then OnLevelClosed; Save is followed
 * by AfterSave, and Load by AfterLoad.
 */
#include "game/rooms/spy_room.h"

#include "engine/gfx/a_graphserver.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/input/a_inputserver.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_sound.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_log.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/game_context.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "game/core/save_load_system.h"
#include "game/objects/spy_object.h"
#include "game/objects/spy_object_factory.h"
#include "game/services/cross_button.h"
#include "game/services/lookup_helpers.h"
#include "game/services/tip_manager.h"
#include "gui/a_guidrawing.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgethost.h"
#include "platform/crt.h"
#include "platform/win32/kernel.h"
#include "platform/win32/window.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <iterator>

// Shared by every SpyRoom rather than kept per room; Init and each counted find set it back to
// zero, and Update adds frame time to it until the tip about the hint button is offered.
float SpyRoom::s_idleHintTimer = 0.0f;

namespace {

// Two buckets per difficulty 0..2 (items shown last level and fresh ones) plus bucket 6 for items
// the level insists on, as ChooseActiveItems lays them out.
const int kNoDifficultyBuckets = 7;
const int kMustBeBucket = 6;
const uint32_t kWhite = 0xFFFFFFFFu;
const int32_t kAdditiveBlend = 1;
const int32_t kNormalBlend = 0;

// Each char goes through unsigned char first, so bytes above 127 do not reach tolower as negative
// values.
std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Every lookup of an object or item name in this room goes through this case-insensitive
// comparison.
bool sameName(const std::string& a, const std::string& b) { return stricmp(a.c_str(), b.c_str()) == 0; }

bool listHolds(const std::vector<std::string>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return sameName(entry, name); });
}

// Keeps bucket index 2d + 1 at most 5, below the must-be bucket, whatever difficulty the item
// carries.
int clampDifficulty(int32_t difficulty) { return std::clamp(difficulty, 0, 2); }

GUI::Widget* guiWidget(const char* name) { return guiutil::inside(guiutil::root(), name); }

// Each byte becomes one wide char of the same value; no multibyte decoding is done.
std::wstring widen(const std::string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Items

bool SpyItem::Holds(const SpyObject* object) const {
  // Null is rejected first because containers may hold null entries, which would otherwise match a
  // null object. Both the parts still to find and their places count as held.
  if (!object) return false;
  return std::find(objects.begin(), objects.end(), object) != objects.end() ||
         std::find(containers.begin(), containers.end(), object) != containers.end();
}

// True when some part must be carried to a place other than itself. Only indexes present in both
// lists are checked.
bool SpyItem::GoesToAPlace() const {
  for (size_t k = 0; k < objects.size() && k < containers.size(); ++k) {
    if (containers[k] && containers[k] != objects[k]) return true;
  }
  return false;
}

// Checks this item's parts and containers against the other item. Null containers never match,
// because Holds rejects null.
bool SpyItem::SharesObjectWith(const SpyItem& other) const {
  for (const auto* list : {&objects, &containers}) {
    for (const SpyObject* object : *list) {
      if (other.Holds(object)) return true;
    }
  }
  return false;
}

// Returns indexes into candidates. The walk starts at the must-be bucket and steps down through
// difficulty 2, 1 and 0, fresh before shown, and stops once difficulty 0 needs nothing more.
// Example with itemsCount {1,2,0}: buckets 5 and 4 are skipped because nothing of difficulty 2 is
// wanted. Bucket 3 is drawn from twice; if it runs dry after one draw, bucket 2 is tried, then the
// leftover 1 moves to difficulty 0.
std::vector<size_t> ChooseActiveItems(const std::vector<const SpyItem*>& candidates, const std::vector<uint8_t>& states,
                                      const int32_t itemsCount[3], int32_t compositeLimit,
                                      const std::function<int()>& random) {
  int32_t wanted[3] = {itemsCount[0], itemsCount[1], itemsCount[2]};
  // Bucket 2d + 1 holds fresh items of difficulty d, 2d those shown in the previous level, 6 the
  // items the level insists on.
  std::vector<size_t> buckets[kNoDifficultyBuckets];
  for (size_t i = 0; i < candidates.size(); ++i) {
    const SpyItem& item = *candidates[i];
    if (item.mustBe) {
      buckets[kMustBeBucket].push_back(i);
      continue;
    }
    const size_t index = static_cast<size_t>(item.stateIndex);
    const uint8_t state = index < states.size() ? states[index] : SpyRoom::kItemFresh;
    buckets[2 * clampDifficulty(item.difficulty) + (state == SpyRoom::kItemFresh ? 1 : 0)].push_back(i);
  }
  // A drawn item, and every item that uses one of its objects, can be drawn no more.
  auto takeOut = [&](size_t drawn) {
    for (std::vector<size_t>& bucket : buckets) {
      bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                  [&](size_t other) {
                                    return other == drawn || candidates[other]->SharesObjectWith(*candidates[drawn]);
                                  }),
                   bucket.end());
    }
  };

  std::vector<size_t> chosen;
  int32_t compositeSum = 0;
  int b = kMustBeBucket;
  while (b >= 0) {
    const int d = b / 2;
    if (d < 3 && wanted[d] < 1) {
      if (d == 0) break;
      --b;
      continue;
    }
    std::vector<size_t>& bucket = buckets[b];
    if (!bucket.empty()) {
      // random() is cast to unsigned before the modulo, so a negative value still yields an index
      // inside the bucket.
      const size_t drawn = bucket[static_cast<size_t>(static_cast<unsigned>(random())) % bucket.size()];
      const SpyItem& item = *candidates[drawn];
      // An item with several parts to place (remaining > 1) is taken only while the running sum of
      // such remainders is below compositeLimit. Example with limit 3: a first item with remaining
      // 2 gives sum 2 and is taken; a second with remaining 4 is still taken (2 < 3) and the sum
      // becomes 6; later multi-part items are refused. Items with remaining 0 face the same check
      // but add nothing.
      if (item.mustBe || item.remaining == 1 || compositeSum < compositeLimit) {
        if (item.remaining > 1) compositeSum += item.remaining;
        chosen.push_back(drawn);
        // The item normally uses up one of the wishes for its own difficulty.
        const int own = clampDifficulty(item.difficulty);
        if (wanted[own] > 0 || !item.mustBe) {
          --wanted[own];
        } else {
          // A forced item of a difficulty nobody asked for takes the place of the largest wish.
          int largest = -1;
          for (int e = 0; e < 3; ++e) {
            if (wanted[e] > 0 && (largest < 0 || wanted[e] > wanted[largest])) largest = e;
          }
          if (largest >= 0) --wanted[largest];
        }
      }
      // Runs even when the item was refused, so a refused item leaves its bucket and the loop
      // cannot draw it forever.
      takeOut(drawn);
      continue;
    }
    // An empty must-be or fresh bucket hands over to the next lower bucket, which for a fresh
    // bucket is the shown items of the same difficulty.
    if (b == kMustBeBucket || b % 2 == 1) {
      --b;
    } else if (d >= 1) {
      // Too few items of this difficulty: the rest is asked of the next easier one.
      wanted[d - 1] += wanted[d];
      wanted[d] = 0;
      --b;
    } else {
      // Too few easy items: the rest goes to the easiest harder difficulty that has items left.
      int next = -1;
      for (int e = 1; e <= 2 && next < 0; ++e) {
        if (!buckets[2 * e + 1].empty()) {
          next = 2 * e + 1;
        } else if (!buckets[2 * e].empty()) {
          next = 2 * e;
        }
      }
      if (next < 0) break;
      wanted[next / 2] += wanted[0];
      wanted[0] = 0;
      b = next;
    }
  }
  return chosen;
}

// ---------------------------------------------------------------------------------------------
// Construction: texts, objects and items

SpyRoom::SpyRoom(const std::string& name) : ShipRoom(name) {
  // Every text key this room looks up (labels, messages, item, carry and container tips, container
  // errors) is built on this lowercased prefix.
  m_textPrefix = lowerCase(name) + ".";
  aLocaleServer* locale = aLocaleServer::lpSingleton;
  if (locale) locale->loadFile(names::kRoomTextFilePrefix + name + names::kRoomTextFileSuffix, m_textPrefix);

  // Objects the factory cannot make are skipped, but the section counter still advances, so
  // m_objectSections records each kept object's true position. Init relies on that to find the
  // object's keys again.
  aOptionsFile objects(m_folder + names::kSpyObjectsFile);
  size_t section = 0;
  for (objects.firstSection(); !objects.isSectionEnd(); objects.nextSection(), ++section) {
    const std::string kind = objectkeys::String(objects, names::kObjectClassKey);
    SpyObject* object = SpyObjectFactory::GetInstance().NewObject(kind, this, objects.getSectionName());
    if (!object) continue;
    m_objects.push_back(object);
    m_objectSections.push_back(section);
  }

  // Without an image manager no message image is loaded, and such messages fall back to the plain
  // text box.
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  aOptionsFile items(m_folder + names::kSpyItemsFile);
  int32_t index = 0;
  // An item's section position is also its index in m_items and in m_itemStates, which stateIndex,
  // FoundCount and OnLevelClosed rely on.
  for (items.firstSection(); !items.isSectionEnd(); items.nextSection(), ++index) {
    SpyItem item;
    item.name = items.getSectionName();
    item.stateIndex = index;
    // Unknown object names are logged by FindObjectByName and left out of the item.
    for (const std::string& objectName : objectkeys::Words(items, names::kItemObjectKey)) {
      if (SpyObject* object = FindObjectByName(objectName, false)) item.objects.push_back(object);
    }
    // Without a containers key each part is its own container, so every part counts in remaining
    // and is found with a single click.
    if (!items.hasKey(names::kItemContainersKey)) {
      item.containers = item.objects;
      item.remaining = static_cast<int32_t>(item.objects.size());
    } else {
      // One container name serves all parts, or there is one per part. Example: objects "a b" with
      // containers "box" give both parts the box and remaining 2. kNoContainer leaves that part's
      // container null and uncounted. Any other count logs a warning and leaves every container
      // null with remaining 0.
      const std::vector<std::string> containers = objectkeys::Words(items, names::kItemContainersKey);
      item.containers.assign(item.objects.size(), nullptr);
      if (containers.size() == 1 || containers.size() == item.objects.size()) {
        for (size_t k = 0; k < item.objects.size(); ++k) {
          const std::string& containerName = containers.size() == 1 ? containers[0] : containers[k];
          if (containerName == names::kNoContainer) continue;
          item.containers[k] = FindObjectByName(containerName, false);
          if (item.containers[k]) ++item.remaining;
        }
      } else {
        writeLog("WARNING! Object count != container count for item '%s'", item.name.c_str());
      }
    }

    const std::string textKey = m_textPrefix + item.name;
    // If the plain key has a text, every label is that text; otherwise key_1 .. key_N are looked
    // up. Example with remaining 3: labels come from _1, _2 and _3, and LabelOf shows
    // labels[remaining - 1], so the text can follow how many are left.
    const std::wstring* single = locale ? locale->findString(textKey) : nullptr;
    for (int32_t k = 1; k <= item.remaining; ++k) {
      item.labels.push_back(single ? *single : locale ? locale->getString(textKey + "_" + std::to_string(k)) : std::wstring());
    }
    // Happens when remaining is 0; LabelOf then always has at least one label to return.
    if (item.labels.empty()) {
      // Nothing of the item can be found: the panel shows its name rather than nothing.
      writeLog("SpyRoom: item '%s' of room '%s' has no object to find", item.name.c_str(), m_name.c_str());
      item.labels.push_back(widen(item.name));
    }

    // Message 0 is shown when the item is completed and message 1 after its first part is found
    // (see ProcessFind). A leading kSecondStyleMark on the picture name picks the second box style
    // and is stripped before the image is looked up.
    for (int k = 0; k < 2; ++k) {
      const std::string key = names::kItemMessageKey + std::to_string(k);
      if (!items.hasKey(key)) continue;
      ItemMessage& message = item.messages[k];
      message.enabled = true;
      message.textKey = names::kItemMessagePrefix + std::to_string(k) + "." + textKey;
      std::string picture = lowerCase(items.getString(key));
      if (picture.compare(0, 1, names::kSecondStyleMark) == 0) {
        message.secondStyle = true;
        picture.erase(0, 1);
      }
      if (picture != names::kNoMessageImage && images) message.image = images->getImage(picture, "");
    }
    item.clue = objectkeys::Int(items, names::kItemClueKey, 0) != 0;
    // A clue is always find-once, whatever the find-once key says.
    item.findOnce = item.clue || objectkeys::Flag(items, names::kItemFindOnceKey, false);
    item.hasTip = objectkeys::Int(items, names::kItemHasTipKey, 0) != 0;
    // The default is 1; any value outside 0..2, negative ones included, is stored as 2.
    const int32_t difficulty = objectkeys::Int(items, names::kItemDiffLevelKey, 1);
    if (difficulty < 0 || difficulty > 2) {
      writeLog("WARNING! DiffLevel limited to %d for item '%s'", 2, item.name.c_str());
      item.difficulty = 2;
    } else {
      item.difficulty = difficulty;
    }
    m_items.push_back(std::move(item));
  }
  // Every item starts fresh. Load accepts a saved state array only if it has exactly this many
  // entries.
  m_itemStates.assign(m_items.size(), kItemFresh);

  aSoundManager* sounds = m_app ? m_app->GetSoundManager() : nullptr;
  if (sounds) {
    m_clickBad = sounds->getSound(names::kObjectClickBadSound, "");
    m_clickGood = sounds->getSound(names::kObjectClickGoodSound, "");
    m_foundClue = sounds->getSound(names::kFoundClueSound, "");
  }
}

// The explicit qualification runs this class's Release. The room then deletes every object the
// factory made for it in the constructor.
SpyRoom::~SpyRoom() {
  SpyRoom::Release();
  for (SpyObject* object : m_objects) delete object;
}

// A linear, case-insensitive search where the first match wins when names repeat; quiet only
// suppresses the log line.
SpyObject* SpyRoom::FindObjectByName(const std::string& name, bool quiet) {
  for (SpyObject* object : m_objects) {
    if (sameName(object->GetName(), name)) return object;
  }
  if (!quiet) writeLog("SpyRoom::FindObjectByName - object '%s' not found", name.c_str());
  return nullptr;
}

bool SpyRoom::IsKind(int kind) const { return kind == kSpyRoom; }

// ---------------------------------------------------------------------------------------------
// A level

void SpyRoom::Init(aOptionsFile& levelOptions) {
  ShipRoom::Init(levelOptions);
  aImageManager* images = m_app ? m_app->GetImageManager() : nullptr;
  m_background = images ? images->getImage(names::kRoomBackgroundImage, m_name) : nullptr;
  // Taken afresh every level: the image manager may have been made again since.
  m_star = images ? images->getImage(names::kStarImage, "") : nullptr;
  // A new level starts its idle wait for the hint tip from zero.
  s_idleHintTimer = 0.0f;

  // Each object reads its own section, found by its place in the file.
  aOptionsFile objects(m_folder + names::kSpyObjectsFile);
  objects.firstSection();
  size_t at = 0;
  for (size_t i = 0; i < m_objects.size(); ++i) {
    // Section positions were recorded in ascending order, so one forward pass over the file
    // reaches each object's section. A shorter file stops the loading, and an object whose section
    // name no longer matches keeps its previous keys.
    while (at < m_objectSections[i] && !objects.isSectionEnd()) {
      objects.nextSection();
      ++at;
    }
    if (objects.isSectionEnd()) break;
    if (objects.getSectionName() != m_objects[i]->GetName()) {
      writeLog("SpyRoom: objects of room '%s' changed since it was made; '%s' keeps its keys", m_name.c_str(),
               m_objects[i]->GetName().c_str());
      continue;
    }
    m_objects[i]->LoadProperties(objects);
  }

  // Without the level's section for this room every list stays empty and counts stays empty. That
  // zeroes m_itemsCount with a warning, so ChooseActiveItems picks nothing and IsCompleted is true
  // at once (0 found of 0).
  std::vector<std::string> hidden, mustBe, mustNotBe;
  std::vector<int32_t> counts;
  m_compositeLimit = 0;
  const std::string section = names::kRoomSectionPrefix + m_name;
  if (levelOptions.selectSection(section)) {
    hidden = objectkeys::Words(levelOptions, names::kHiddenObjectsKey);
    mustBe = objectkeys::Words(levelOptions, names::kMustBeItemsKey);
    mustNotBe = objectkeys::Words(levelOptions, names::kMustNotBeItemsKey);
    if (levelOptions.hasKey(names::kItemsCountKey)) levelOptions.getIntList(counts, section, names::kItemsCountKey);
    m_compositeLimit = objectkeys::Int(levelOptions, names::kCompositeLimitKey, 0);
  }
  m_hiddenObjects.clear();
  for (const std::string& name : hidden) {
    if (SpyObject* object = FindObjectByName(name, false)) m_hiddenObjects.push_back(object);
  }
  // An item that needs a thing gone for good (one it shares with an item found for good) cannot be
  // found: it is not asked.
  const std::vector<SpyObject*> gone = ThingsGoneForGood();
  // Candidates leave out items found for good, items that need a vanished thing, and items the
  // level forbids. mustBe is set on every item, candidate or not.
  m_candidates.clear();
  for (SpyItem& item : m_items) {
    item.mustBe = listHolds(mustBe, item.name);
    const bool needsGone = std::any_of(gone.begin(), gone.end(), [&](SpyObject* object) { return item.Holds(object); });
    if (m_itemStates[item.stateIndex] != kItemFoundForGood && !needsGone && !listHolds(mustNotBe, item.name)) {
      m_candidates.push_back(&item);
    }
  }
  // ItemsCount must list exactly three numbers, for difficulties 0, 1 and 2.
  if (counts.size() == 3) {
    std::copy(counts.begin(), counts.end(), m_itemsCount);
  } else {
    std::fill(std::begin(m_itemsCount), std::end(m_itemsCount), 0);
    writeLog("WARNING! ItemsCount size != %d", 3);
  }

  // The info panel's CrossButton children, in child order, become the list lines, one per active
  // item.
  m_crossButtons.clear();
  if (GUI::Widget* panel = guiWidget(names::kInfoSpyRoom)) {
    for (GUI::Widget* child : panel->GetChildren()) {
      if (auto* line = dynamic_cast<CrossButton*>(child)) m_crossButtons.push_back(line);
    }
  }

  // Every object loses layer, selection and state from the previous level; the level's hidden
  // objects are then put out of the picture as found.
  for (SpyObject* object : m_objects) {
    object->SetInTopLayer(false);
    object->SetSelected(false);
    object->ResetState();
  }
  for (SpyObject* object : m_hiddenObjects) object->SetState(SpyObject::kFound, true);

  // Items found for good in an earlier level are found again at once, their vanish played out.
  for (const SpyItem& item : m_items) {
    if (m_itemStates[item.stateIndex] != kItemFoundForGood) continue;
    for (size_t k = 0; k < item.objects.size(); ++k) {
      SpyObject* object = item.objects[k];
      SpyObject* container = item.containers[k];
      if (container && container != object) {
        object->Click(true, container);
        container->Click(true, object);
        container->Update(names::kFinishVanishStep);
      } else {
        object->Click(true, nullptr);
      }
      object->Update(names::kFinishVanishStep);
    }
  }
  // Runs after the replay so the objects that vanished are marked found for good and kept out of
  // the picture.
  KeepFoundForGood();

  // Nothing held, hovered, hinted, selected or pending survives into the new level.
  m_topLayer.clear();
  m_hovered = m_carried = m_expectedContainer = nullptr;
  m_hintObject = nullptr;
  m_lastCompleted = m_selectedItem = nullptr;
  m_cheater = false;
  m_missCount = 0;
  m_tipCursor = 0;
  m_pendingItem = -1;

  // Seeds crtRand from the tick count, so ChooseActiveItems and ShowHint draw differently each
  // level.
  crtSrand(GetTickCount());
  m_activeItems.clear();
  m_cluesTotal = m_cluesFound = m_itemsTotal = m_itemsFound = 0;
  // The selector takes const pointers, and the indexes it returns refer to this copy.
  const std::vector<const SpyItem*> candidates(m_candidates.begin(), m_candidates.end());
  for (size_t chosen : ChooseActiveItems(candidates, m_itemStates, m_itemsCount, m_compositeLimit, [] { return crtRand(); })) {
    // Active items are copies: their part lists shrink as parts are found, while m_items keeps the
    // full lists that FoundCount compares against.
    m_activeItems.push_back(*candidates[chosen]);
    ++m_itemsTotal;
    if (m_activeItems.back().clue) ++m_cluesTotal;
  }
  // Candidates not drawn become fresh again and the drawn ones become shown, so the next level's
  // draw prefers other items. Items found for good or excluded keep their state.
  for (const SpyItem* item : m_candidates) m_itemStates[item->stateIndex] = kItemFresh;
  for (const SpyItem& item : m_activeItems) m_itemStates[item.stateIndex] = kItemShown;
}

// Objects release their resources only when the room was loaded; the room's image pointers are
// cleared in either case before the base releases.
void SpyRoom::Release() {
  if (m_loaded) {
    for (SpyObject* object : m_objects) object->ReleaseResources();
  }
  m_background = m_star = nullptr;
  ShipRoom::Release();
}

// A new game gives found-for-good items back to the draw; items marked shown stay shown.
void SpyRoom::Reset() {
  ShipRoom::Reset();
  for (SpyObject* object : m_objects) object->Reset();
  for (uint8_t& state : m_itemStates) {
    if (state == kItemFoundForGood) state = kItemFresh;
  }
}

// The room's own item is looked up by stateIndex because the active copy has erased its found
// parts and cannot tell whether the item goes to a place.
void SpyRoom::OnLevelClosed() {
  for (const SpyItem& item : m_activeItems) {
    // A thing put in its place stays there: later levels show it placed and never ask for it again.
    // The active copy has lost its found parts; the room's own item still knows where they went.
    const bool placed = m_items[static_cast<size_t>(item.stateIndex)].GoesToAPlace();
    // What the level insisted on is a thing of the story: the player keeps it, as a clue is kept.
    if ((item.findOnce || item.mustBe || placed) && item.IsComplete()) m_itemStates[item.stateIndex] = kItemFoundForGood;
  }
}

// Only parts with the vanish flag are gone; parts that stay in place are left out of the list.
std::vector<SpyObject*> SpyRoom::ThingsGoneForGood() const {
  std::vector<SpyObject*> gone;
  for (const SpyItem& item : m_items) {
    if (m_itemStates[item.stateIndex] != kItemFoundForGood) continue;
    // A thing found where it stays (it does not vanish) keeps its place in the picture.
    std::copy_if(item.objects.begin(), item.objects.end(), std::back_inserter(gone),
                 [](const SpyObject* object) { return object->GetVanishFlag(); });
  }
  return gone;
}

void SpyRoom::KeepFoundForGood() {
  // Every flag is cleared first, so a mark from an earlier level or an older load does not linger
  // on an object that is back in play.
  for (SpyObject* object : m_objects) object->SetFoundForGood(false);
  for (SpyObject* object : ThingsGoneForGood()) {
    object->SetState(SpyObject::kFound, true);
    object->SetFoundForGood(true);
  }
}

// A find clicked this frame stays pending until ProcessFind runs, so the room is not completed
// before the find is counted.
bool SpyRoom::IsCompleted() { return m_pendingItem == -1 && m_itemsFound == m_itemsTotal; }

// ---------------------------------------------------------------------------------------------
// Visits

void SpyRoom::Enter(aSound* fallback) {
  ShipRoom::Enter(fallback);
  if (GUI::Widget* panel = guiWidget(names::kInfoSpyRoom)) panel->SetVisible(true);
  for (SpyObject* object : m_objects) object->Enter();
  // Clears the previous selection before the panel is shown.
  SelectItemByName(std::string());
  RefreshPanel(true);
  // Only as many lines as there are both active items and list buttons are laid out and explained.
  const size_t lines = std::min(m_activeItems.size(), m_crossButtons.size());
  // The list the tip explains, from its first line to its last; other balloons leave it to be read.
  aRect list;
  if (lines > 0) {
    const aRect first = guiutil::screenRect(*m_crossButtons.front());
    const aRect last = guiutil::screenRect(*m_crossButtons[lines - 1]);
    // The height runs from the first line's top to the last line's bottom and is clamped at zero.
    list = aRect{first.x, first.y, first.width, static_cast<uint16_t>(std::max(0, last.y + last.height - first.y))};
  }
  if (TipManager* tips = TipManager::getSingleton()) tips->SetKeepClear(list);
  if (lines > 0) OfferTip(names::kTipRoomFirstTime, list, std::wstring());
  // Misses from an earlier visit do not carry into this one.
  m_missCount = 0;
  m_hintObject = nullptr;
}

void SpyRoom::Leave(aSound* fallback) {
  ShipRoom::Leave(fallback);
  if (GUI::Widget* panel = guiWidget(names::kInfoSpyRoom)) panel->SetVisible(false);
  // Clears the kept-clear rectangle set by Enter, puts a held part back and ends every vanish, so
  // no object is left half-gone when the room is entered again.
  if (TipManager* tips = TipManager::getSingleton()) tips->SetKeepClear(aRect{});
  DropCarried();
  for (SpyObject* object : m_objects) object->FinishVanish();
}

// The first line keeps its position and each later line is placed just under the previous one.
// With setCrosses, completed lines get their cross without animation; ProcessFind passes false and
// animates its own cross.
void SpyRoom::RefreshPanel(bool setCrosses) {
  size_t line = 0;
  int nextY = 0;
  for (; line < m_activeItems.size() && line < m_crossButtons.size(); ++line) {
    CrossButton* button = m_crossButtons[line];
    const SpyItem& item = m_activeItems[line];
    button->SetVisible(true);
    if (line > 0) button->SetPosition(static_cast<int16_t>(button->GetX()), static_cast<int16_t>(nextY));
    button->SetText(LabelOf(item));
    if (setCrosses) button->SetAnimated(item.IsComplete(), false);
    nextY = button->GetY() + button->GetHeight();
  }
  for (; line < m_crossButtons.size(); ++line) m_crossButtons[line]->SetVisible(false);
}

// Labels are never empty (the constructor ensures one). Example with 3 labels: remaining 2 shows
// labels[1], and a saved remaining of 5 is capped to labels[2].
const std::wstring& SpyRoom::LabelOf(const SpyItem& item) const {
  // A finished item is struck through under the name it was asked for by, not the last count's.
  if (item.IsComplete()) return item.labels.back();
  // Loaded games may hold more objects left than the item has labels.
  const size_t index = item.remaining > 0 ? static_cast<size_t>(item.remaining) - 1 : 0;
  return item.labels[std::min(index, item.labels.size() - 1)];
}

// ---------------------------------------------------------------------------------------------
// The frame

void SpyRoom::Update(float seconds) {
  ShipRoom::Update(seconds);

  // Without an input server the cursor stays at -1, which fails the area test, so nothing is
  // hovered or clicked.
  int32_t x = -1, y = -1;
  aInputServer* input = appInputServer();
  if (input) input->getCursorPos(x, y);
  m_mouseX = static_cast<int16_t>(x);
  m_mouseY = static_cast<int16_t>(y);
  const bool inArea = m_mouseX >= names::kClickAreaLeft && m_mouseX < names::kClickAreaRight && m_mouseY >= 0 &&
                      m_mouseY < names::kClickAreaBottom;

  // m_hintAge drives the stars' fade, and m_hintClock their turning and pulsing; both stop when
  // the hint ends.
  if (m_hintObject) {
    m_hintAge += seconds;
    // A hint ends with its time, or with the find of what it shows.
    if (m_hintAge >= names::kHintDuration || m_hintObject->IsVanishing() || m_hintObject->GetState() != SpyObject::kInPicture) {
      m_hintObject->SetHighlight(false);
      m_hintObject = nullptr;
      m_hintClock = 0.0f;
    } else {
      m_hintClock += seconds;
    }
  } else {
    m_hintClock = 0.0f;
  }

  // Objects are updated from the last to the first.
  for (size_t i = m_objects.size(); i-- > 0;) m_objects[i]->Update(seconds);

  // Nothing is hovered outside the click area, and the pointer shape is only set inside it.
  m_hovered = inArea ? ThingAt(m_mouseX, m_mouseY) : nullptr;
  if (inArea) ShowPointer();

  // The part in hand stays on the pointer while a box or a balloon speaks too: the player sees it
  // is still held.
  if (m_carried) m_carried->SetPosition(m_mouseX - m_grabOffset[0], m_mouseY - m_grabOffset[1]);
  if (!HoldsClicks()) {
    // The miss timer runs only while there is a miss to time.
    if (m_missCount > 0) m_missTimer += seconds;
    // Every click is taken while finds vanish and hints shine; one on a thing still vanishing (a
    // second click on a find) is neither a find nor a miss.
    const bool pressed = input && input->getButtonState(0) == aInputServer::kPressed;
    if (inArea && pressed && m_pendingItem < 0 && (m_hovered || !VanishingAtMouse())) {
      // OnClick returns false when the click is neither a find nor a miss (an opening, a part
      // picked up, a tip). True with a pending item is a find. True without one is a miss. The
      // cheater flag is set by kCheatMisses misses, each within kCheatMissWindow of the click
      // before, since the timer restarts at every handled click. TakeCheaterFlag reads and clears
      // it.
      if (!OnClick(m_hovered)) {
        m_missCount = 0;
      } else if (m_pendingItem >= 0) {
        s_idleHintTimer = 0.0f;
        m_missCount = 0;
      } else {
        if (m_missTimer > names::kCheatMissWindow) m_missCount = 0;
        if (++m_missCount >= names::kCheatMisses) {
          m_cheater = true;
          m_missCount = 0;
        }
      }
      m_missTimer = 0.0f;
    }
  }

  // The idle wait counts only while items remain and hints are left. When TipMayFollow says no,
  // the timer keeps growing, and the tip comes in the first frame it says yes.
  const bool itemsLeft = m_pendingItem >= 0 || m_itemsFound < m_itemsTotal;
  if (itemsLeft && m_app && m_app->GetHintsLeft() > 0) {
    s_idleHintTimer += seconds;
    if (s_idleHintTimer >= names::kIdleHintDelay && TipMayFollow()) {
      if (GUI::Widget* hint = guiWidget(names::kBtnHint)) OfferTip(names::kTipUseHint, guiutil::screenRect(*hint), std::wstring());
      s_idleHintTimer = 0.0f;
    }
  }

  // A find is counted, and its box shown, in the frame of its click: the thing vanishes meanwhile.
  m_lastCompleted = nullptr;
  if (m_pendingItem >= 0) ProcessFind();
}

// Uses the same half-open rectangle test as HoldsClicks.
bool SpyRoom::VanishingAtMouse() const {
  for (const SpyObject* object : m_objects) {
    if (!object->IsVanishing()) continue;
    const aRect shown = object->GetScreenRect();
    if (m_mouseX >= shown.x && m_mouseY >= shown.y && m_mouseX < shown.x + shown.width && m_mouseY < shown.y + shown.height) {
      return true;
    }
  }
  return false;
}

// The list is walked from its end, so the thing drawn last (on top) is tried first. The first pass
// tests the pixel itself and the second its four neighbours. Objects of the other layer, out of
// the picture or held are skipped.
SpyObject* SpyRoom::HitAt(const std::vector<SpyObject*>& list, bool topLayer, int x, int y) const {
  static const int kNeighbours[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
  // A thing hit at the point itself, wherever it lies in the layer, before one hit a pixel beside it:
  // a pixel where a thing shows is that thing's, not the one drawn over its edge beside it.
  // A thing seen through the hole of one above it is hit before the one with the hole.
  SpyObject* throughHole = nullptr;
  for (const bool beside : {false, true}) {
    for (size_t i = list.size(); i-- > 0;) {
      SpyObject* object = list[i];
      if (object->IsInTopLayer() != topLayer || object->GetState() != SpyObject::kInPicture || object == m_carried) continue;
      const int localX = x - static_cast<int>(object->GetX());
      const int localY = y - static_cast<int>(object->GetY());
      const int width = static_cast<int>(object->GetWidth());
      const int height = static_cast<int>(object->GetHeight());
      auto inside = [&](int px, int py) { return px >= 0 && py >= 0 && px < width && py < height; };
      if (!inside(localX, localY)) continue;
      if (!beside) {
        const bool hit = object->HitTest(localX, localY);
        const bool hole = hit && object->IsInHole(localX, localY);
        if (hit && !hole) return object;
        // A thing a click means something for takes its faint pixels where a player sees them; what
        // shows through its hole is what lies beneath.
        if (!hole && TakesClicks(*object) && DrawsVisiblyAt(*object, x, y)) return object;
        // Only the first thing with a hole at the point is kept, and it is returned only if
        // neither pass hit anything else.
        if (hole && !throughHole) throughHole = object;
        continue;
      }
      for (const auto& step : kNeighbours) {
        const int px = localX + step[0], py = localY + step[1];
        if (inside(px, py) && object->HitTest(px, py)) return object;
      }
    }
  }
  return throughHole;
}

// An item-click-only object counts when any of the room's items holds it, active or not.
bool SpyRoom::TakesClicks(const SpyObject& object) const {
  return !object.IsItemClickOnly() || std::any_of(m_items.begin(), m_items.end(), [&](const SpyItem& item) { return item.Holds(&object); });
}

// Example: with alpha 128, own red 200 and red 100 beneath, the red step is 100 × 128 / 255 ≈ 50,
// compared with kDrawnVisibleStep.
bool SpyRoom::DrawsVisiblyAt(const SpyObject& object, int x, int y) const {
  const uint32_t own = object.ColourAt(x - static_cast<int>(object.GetX()), y - static_cast<int>(object.GetY()));
  const int alpha = static_cast<int>(own >> 24);
  const int ink = static_cast<int>(std::max({(own >> 16) & 0xFFu, (own >> 8) & 0xFFu, own & 0xFFu}));
  if (alpha == 0 || (alpha < names::kShadowAlpha && ink < names::kShadowInk)) return false;
  // Drawn this opaque, it is the thing there, whatever lies beneath.
  if (alpha >= names::kShadowAlpha) return true;
  // What lies beneath it: the room's picture, then every thing drawn before it, as Draw lays them.
  float beneath[3] = {0.0f, 0.0f, 0.0f};
  if (m_background) {
    // The picture is drawn at kRoomPictureLeft, so x is shifted by it. Channel c takes red, green,
    // then blue from the packed colour.
    const uint32_t back = m_background->getPixel(x - static_cast<int>(names::kRoomPictureLeft), y);
    for (int c = 0; c < 3; ++c) beneath[c] = static_cast<float>((back >> (16 - 8 * c)) & 0xFF);
  }
  // Lays one thing's pixel over what lies beneath by its own alpha.
  auto layOn = [&](const SpyObject* under) {
    const uint32_t colour = under->ColourAt(x - static_cast<int>(under->GetX()), y - static_cast<int>(under->GetY()));
    const float a = static_cast<float>(colour >> 24) / 255.0f;
    for (int c = 0; c < 3; ++c) beneath[c] += (static_cast<float>((colour >> (16 - 8 * c)) & 0xFF) - beneath[c]) * a;
  };
  bool reached = false;
  // Follows Draw's order, the lower layer in m_objects and then m_topLayer, and stops at the
  // object itself so only what lies beneath it is laid.
  for (const auto* list : {&m_objects, &m_topLayer}) {
    const bool topLayer = list == &m_topLayer;
    for (const SpyObject* under : *list) {
      if (under == &object && object.IsInTopLayer() == topLayer) {
        reached = true;
        break;
      }
      if (under->IsInTopLayer() == topLayer && under->GetState() == SpyObject::kInPicture && under != m_carried) layOn(under);
    }
    if (reached) break;
  }
  for (int c = 0; c < 3; ++c) {
    const float step = std::fabs(static_cast<float>((own >> (16 - 8 * c)) & 0xFF) - beneath[c]) * static_cast<float>(alpha) / 255.0f;
    if (step >= static_cast<float>(names::kDrawnVisibleStep)) return true;
  }
  return false;
}

// Visits the top layer first, then the lower one, each from top to bottom, skipping what cannot be
// hovered. The visitor returns false to stop.
template <class Visit>
void SpyRoom::ForEachHoverable(Visit visit) const {
  for (const auto* list : {&m_topLayer, &m_objects}) {
    const bool topLayer = list == &m_topLayer;
    for (size_t i = list->size(); i-- > 0;) {
      SpyObject* object = (*list)[i];
      if (object->IsInTopLayer() != topLayer || object->GetState() != SpyObject::kInPicture || object == m_carried) continue;
      if (!visit(object)) return;
    }
  }
}

// Tries an exact hit in the top layer, then the lower layer, then the held part's place, then the
// nearest thing within reach, and finally an outline.
SpyObject* SpyRoom::ThingAt(int x, int y) const {
  if (SpyObject* hit = HitAt(m_topLayer, true, x, y)) return hit;
  if (SpyObject* hit = HitAt(m_objects, false, x, y)) return hit;

  // A part in hand goes onto all of its place, and a place never smaller than the part.
  if (m_carried && m_expectedContainer && m_expectedContainer->GetState() == SpyObject::kInPicture) {
    const aRect drawn = m_expectedContainer->GetPlaceRect();
    const int width = std::max<int>(drawn.width, static_cast<int>(m_carried->GetWidth()));
    const int height = std::max<int>(drawn.height, static_cast<int>(m_carried->GetHeight()));
    // Example: a place 10 wide and a part 30 wide give a width of 30 with left = x - 10, so the
    // enlarged area stays centred on the place.
    const int left = drawn.x + (drawn.width - width) / 2, top = drawn.y + (drawn.height - height) / 2;
    if (x >= left && x < left + width && y >= top && y < top + height) return m_expectedContainer;
  }

  // A few pixels of the screen beside a thing: the thing whose own pixels are nearest.
  const float reach = NearReach();
  const int steps = static_cast<int>(reach);
  SpyObject* nearest = nullptr;
  int best = static_cast<int>(reach * reach) + 1;
  ForEachHoverable([&](SpyObject* object) {
    const int distance = NearestOwnPixel(*object, x - static_cast<int>(object->GetX()),
                                         y - static_cast<int>(object->GetY()), steps, best);
    if (distance < best) {
      best = distance;
      nearest = object;
    }
    return true;
  });
  if (nearest) return nearest;

  // The first thing, top layer first, whose outline holds the point.
  SpyObject* outlined = nullptr;
  ForEachHoverable([&](SpyObject* object) {
    const int localX = x - static_cast<int>(object->GetX());
    const int localY = y - static_cast<int>(object->GetY());
    if (object->IsInOutline(localX, localY)) outlined = object;
    return outlined == nullptr;
  });
  return outlined;
}

bool SpyRoom::OpensOnClick(const SpyObject* object) const {
  // A part in hand goes somewhere: a click opens nothing then. One opening already runs.
  if (!object || m_carried || object->IsVanishing()) return false;
  // Only a thing that hides another opens. An item-click-only opener opens only while it is an
  // unfinished active item's part, not its container.
  const bool shuts = std::any_of(m_objects.begin(), m_objects.end(), [&](const SpyObject* other) { return other != object && object->Hides(other); });
  if (!shuts) return false;
  if (!object->IsItemClickOnly()) return true;
  const int index = ActiveItemOf(object);
  if (index < 0 || m_activeItems[index].IsComplete()) return false;
  const std::vector<SpyObject*>& objects = m_activeItems[index].objects;
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

void SpyRoom::ShowPointer() const {
  // The pointer is left alone while a box or tip speaks, or while the cursor is over a GUI widget.
  if (IsSpeaking()) return;
  GUI::Widget* root = guiutil::root();
  if (root && root->GetWidgetAt(m_mouseX - root->GetX(), m_mouseY - root->GetY(), true, true)) return;
  if (GUI::WidgetHost* host = GUI::WidgetHost::Current()) {
    host->SetMouseCursor(OpensOnClick(m_hovered) ? names::kOpensCursor : names::kDefaultCursor);
  }
}

// Returns limit unchanged when the point is more than steps outside the thing's bounds. Otherwise
// it returns the smallest squared distance, below limit, to one of the thing's own pixels within
// the square around the point.
int SpyRoom::NearestOwnPixel(SpyObject& object, int localX, int localY, int steps, int limit) {
  const int width = static_cast<int>(object.GetWidth());
  const int height = static_cast<int>(object.GetHeight());
  if (localX < -steps || localY < -steps || localX >= width + steps || localY >= height + steps) return limit;
  int best = limit;
  for (int dy = -steps; dy <= steps; ++dy) {
    for (int dx = -steps; dx <= steps; ++dx) {
      const int distance = dx * dx + dy * dy;
      const int px = localX + dx, py = localY + dy;
      if (distance >= best || px < 0 || py < 0 || px >= width || py >= height) continue;
      if (object.HitTest(px, py)) best = distance;
    }
  }
  return best;
}

// Converts the screen pixels of kNearClickPixels into picture pixels at the window's scale, never
// less than 1: at scale 2 the reach halves.
float SpyRoom::NearReach() { return std::max(1.0f, names::kNearClickPixels / ShownScale()); }

// Tests the cursor against the held part as if it still lay at its home position: near its pixels
// or inside its outline.
bool SpyRoom::AtCarriedHome() const {
  if (!m_carried) return false;
  const int localX = m_mouseX - static_cast<int>(m_carriedHome[0]);
  const int localY = m_mouseY - static_cast<int>(m_carriedHome[1]);
  const float reach = NearReach();
  const int beyond = static_cast<int>(reach * reach) + 1;
  return NearestOwnPixel(*m_carried, localX, localY, static_cast<int>(reach), beyond) < beyond ||
         m_carried->IsInOutline(localX, localY);
}

// Takes the smaller of the client area's ratios to the picture size. Example: a client twice as
// wide and 1.5 times as high gives 1.5. A missing window or empty client gives 1, and the result
// is never below 0.25.
float SpyRoom::ShownScale() {
  HWND window = aApplication::lpSingleton ? aApplication::lpSingleton->getWindow() : nullptr;
  RECT client{};
  if (!window || !GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return 1.0f;
  const float scale = std::min(static_cast<float>(client.right) / static_cast<float>(names::kScreenWidth),
                               static_cast<float>(client.bottom) / static_cast<float>(names::kScreenHeight));
  return std::max(scale, 0.25f);
}

// The item's full part count minus the parts its active copy still lists; an index outside m_items
// gives 0.
int SpyRoom::FoundCount(const SpyItem& item) const {
  const size_t index = static_cast<size_t>(item.stateIndex);
  if (index >= m_items.size()) return 0;
  return static_cast<int>(m_items[index].objects.size()) - static_cast<int>(item.objects.size());
}

void SpyRoom::ProcessFind() {
  // Refreshes the labels so the line shows the new count; the cross of a completed item is
  // animated below instead.
  RefreshPanel(false);
  SpyItem& item = m_activeItems[m_pendingItem];
  if (item.IsComplete()) {
    ++m_itemsFound;
    m_lastCompleted = &item;
    if (item.clue) {
      ++m_cluesFound;
      playCentred(m_foundClue);
    }
    if (static_cast<size_t>(m_pendingItem) < m_crossButtons.size()) m_crossButtons[m_pendingItem]->SetAnimated(true, true);
    ShowMessage(item.messages[0]);
    if (m_app) m_app->UpdateMapProgress();
  } else if (FoundCount(item) == 1) {
    ShowMessage(item.messages[1]);
  }
  m_pendingItem = -1;
}

void SpyRoom::ShowMessage(const ItemMessage& message) {
  if (!message.enabled || !m_app) return;
  // Without an image the plain text box is used; with one, the clue box or its second style.
  const char* box = !message.image ? names::kMsgText : message.secondStyle ? names::kMsgClue2 : names::kMsgClue;
  m_app->ShowMessageBox(box, 0, message.textKey, message.image, nullptr);
}

// The first active item holding the object, or -1; null is never held.
int SpyRoom::ActiveItemOf(const SpyObject* object) const {
  for (size_t i = 0; i < m_activeItems.size(); ++i) {
    if (m_activeItems[i].Holds(object)) return static_cast<int>(i);
  }
  return -1;
}

// The return follows Update's meaning: false means neither a find nor a miss, and true is a find
// when m_pendingItem is set, otherwise a miss.
bool SpyRoom::OnClick(SpyObject* hovered) {
  if (m_carried) return ClickCarrying(hovered);
  const int index = ActiveItemOf(hovered);
  if (index < 0 || m_activeItems[index].IsComplete()) {
    // For an object that belongs to no unfinished item, the object's own click gets the first
    // chance; if it handles the click, nothing is missed.
    if (hovered && !hovered->IsItemClickOnly() && hovered->Click(false, nullptr)) return false;
    playCentred(m_clickBad);
    return true;
  }

  SpyItem& item = m_activeItems[index];
  const auto at = std::find(item.objects.begin(), item.objects.end(), hovered);
  const int k = at != item.objects.end() ? static_cast<int>(at - item.objects.begin())
                : std::find(item.containers.begin(), item.containers.end(), hovered) != item.containers.end() ? -1
                                                                                                              : -2;
  if (k == -2) return false;
  if (k == -1) {
    const std::string key = names::kContainerTipPrefix + m_textPrefix + item.name;
    const std::wstring* text = aLocaleServer::lpSingleton ? aLocaleServer::lpSingleton->findString(key) : nullptr;
    // An empty container gets its own tip when the room has text for it; otherwise clicking a
    // container before its part is a miss.
    if (hovered->IsEmpty() && text && OfferTip(names::kTipContainer, *hovered, *text)) return false;
    playCentred(m_clickBad);
    return true;
  }
  // The part is lifted to the top layer, so it is drawn over the others while it vanishes or is
  // carried.
  LiftToTopLayer(hovered);
  m_expectedContainer = item.containers[k];
  if (m_expectedContainer && m_expectedContainer != hovered) {
    m_carried = hovered;
    m_carriedHome[0] = hovered->GetX();
    m_carriedHome[1] = hovered->GetY();
    // Held up on the pointer's tip: where it was grabbed, the cursor would cover a small part.
    m_grabOffset[0] = hovered->GetWidth() / 2.0f;
    m_grabOffset[1] = hovered->GetHeight() + names::kCarryLift;
    hovered->SetPosition(m_mouseX - m_grabOffset[0], m_mouseY - m_grabOffset[1]);
    OfferCarryTip(item);
    return false;
  }
  // A part found in place: remaining drops only if the part had a container, and the part and its
  // container leave the active copy in step.
  hovered->Click(true, nullptr);
  hovered->PlayPickupSound(m_clickGood);
  if (item.containers[k]) --item.remaining;
  item.objects.erase(item.objects.begin() + k);
  item.containers.erase(item.containers.begin() + k);
  m_pendingItem = index;
  return true;
}

// A click on anything but the expected place returns false, so wrong places are not counted as
// misses, and the part stays in hand unless it is at home.
bool SpyRoom::ClickCarrying(SpyObject* hovered) {
  const int index = ActiveItemOf(m_carried);
  if (index < 0 || hovered != m_expectedContainer) {
    // Back where it was taken from: put down as it lay, nothing said.
    if (AtCarriedHome()) {
      DropCarried();
      return false;
    }
    const int other = ActiveItemOf(hovered);
    // The error box names the clicked item only when that item is active and unfinished.
    ShowContainerError(other >= 0 && !m_activeItems[other].IsComplete() ? &m_activeItems[other] : nullptr);
    return false;
  }
  SpyItem& item = m_activeItems[index];
  SpyObject* carried = m_carried;
  // Part and place are clicked with each other, then the part is removed from the active copy as
  // in a direct find; the part stays in the top layer.
  hovered->Click(true, carried);
  carried->PlayPickupSound(m_clickGood);
  carried->Click(true, hovered);
  const auto part = std::find(item.objects.begin(), item.objects.end(), carried);
  if (part != item.objects.end()) {
    const size_t partIndex = static_cast<size_t>(part - item.objects.begin());
    if (item.containers[partIndex]) --item.remaining;
    item.objects.erase(part);
    item.containers.erase(item.containers.begin() + static_cast<std::ptrdiff_t>(partIndex));
  }
  m_carried = nullptr;
  m_pendingItem = index;
  return true;
}

void SpyRoom::OfferCarryTip(const SpyItem& item) {
  const std::wstring* own =
      aLocaleServer::lpSingleton ? aLocaleServer::lpSingleton->findString(names::kCarryTipPrefix + m_textPrefix + item.name) : nullptr;
  // Uses the room's own carry text for the item when it has one, else an empty text.
  OfferTip(names::kTipCarry, *m_expectedContainer, own ? *own : std::wstring());
}

void SpyRoom::DropCarried() {
  if (!m_carried) return;
  m_carried->SetPosition(m_carriedHome[0], m_carriedHome[1]);
  DropFromTopLayer(m_carried);
  m_carried = nullptr;
}

// The generic error key is used unless the room has an error text for this item.
void SpyRoom::ShowContainerError(const SpyItem* item) {
  if (!m_app) return;
  std::string key = names::kContainerErrorKey;
  if (item) {
    const std::string own = names::kContainerErrorPrefix + m_textPrefix + item->name;
    if (aLocaleServer::lpSingleton && aLocaleServer::lpSingleton->findString(own)) key = own;
  }
  m_app->ShowMessageBox(names::kMsgContainerError, 0, key, nullptr, m_clickBad);
}

void SpyRoom::LiftToTopLayer(SpyObject* object) {
  object->SetInTopLayer(true);
  // The object is added at most once, so a second lift does not draw it twice.
  if (std::find(m_topLayer.begin(), m_topLayer.end(), object) == m_topLayer.end()) m_topLayer.push_back(object);
}

void SpyRoom::DropFromTopLayer(SpyObject* object) {
  object->SetInTopLayer(false);
  m_topLayer.erase(std::remove(m_topLayer.begin(), m_topLayer.end(), object), m_topLayer.end());
}

bool SpyRoom::OfferTip(const std::string& tip, const aRect& thing, const std::wstring& text) {
  TipManager* tips = TipManager::getSingleton();
  // True only if the manager took the tip and a tip is now on screen.
  return tips && tips->ShowTip(tip, thing, text) && tips->IsTipShown();
}

bool SpyRoom::OfferTip(const std::string& tip, const SpyObject& thing, const std::wstring& text) {
  return OfferTip(tip, thing.GetScreenRect(), text);
}

bool SpyRoom::IsTipOpen() {
  TipManager* tips = TipManager::getSingleton();
  return tips && tips->IsTipShown();
}

// Reads the flag and clears it.
bool SpyRoom::TakeCheaterFlag() {
  const bool cheater = m_cheater;
  m_cheater = false;
  return cheater;
}

// ---------------------------------------------------------------------------------------------
// Tips, hints and the test aid

bool SpyRoom::ShowRoomTip() {
  // Returns false (ask again) while a box or tip is open. Otherwise it moves the cursor past
  // finished or tipless items and offers at most one tip. The cursor persists and is saved, so
  // each item's tip is offered once per level, and true is returned even when no tip is left.
  if ((m_app && m_app->IsModalShown()) || IsTipOpen()) return false;
  while (m_tipCursor >= 0 && static_cast<size_t>(m_tipCursor) < m_activeItems.size()) {
    const SpyItem& item = m_activeItems[m_tipCursor++];
    if (item.IsComplete() || !item.hasTip || item.objects.empty()) continue;
    // The tip points at the first place a part must be carried to, else at the first part.
    const SpyObject* at = item.objects[0];
    for (size_t k = 0; k < item.objects.size(); ++k) {
      if (item.containers[k] && item.containers[k] != item.objects[k]) {
        at = item.containers[k];
        break;
      }
    }
    OfferTip(names::kTipItem, *at, localeText(names::kItemTipPrefix + m_textPrefix + item.name));
    break;
  }
  return true;
}

// Otherwise the thing the player can see for each part of an unfinished item, which is the part
// itself or what hides it, each listed once.
std::vector<SpyObject*> SpyRoom::HintCandidates() const {
  // A part in hand: the hint shows where it goes.
  if (m_carried && m_expectedContainer) {
    SpyObject* place = ShownFor(m_expectedContainer);
    return place ? std::vector<SpyObject*>{place} : std::vector<SpyObject*>{};
  }
  std::vector<SpyObject*> shown;
  for (const SpyItem& item : m_activeItems) {
    if (item.IsComplete()) continue;
    for (SpyObject* object : item.objects) {
      SpyObject* thing = ShownFor(object);
      if (thing && std::find(shown.begin(), shown.end(), thing) == shown.end()) shown.push_back(thing);
    }
  }
  return shown;
}

SpyObject* SpyRoom::ShownFor(SpyObject* object) const {
  // Each step goes out one wrapping (a box in a drawer); a room's objects bound the walk.
  for (size_t step = 0; object && step <= m_objects.size(); ++step) {
    // A visible thing that is already vanishing gives no hint.
    if (object->GetState() == SpyObject::kInPicture) return object->IsVanishing() ? nullptr : object;
    SpyObject* wrapping = nullptr;
    for (SpyObject* other : m_objects) {
      if (other != object && other->Hides(object)) {
        wrapping = other;
        break;
      }
    }
    object = wrapping;
  }
  return nullptr;
}

// The same set that a hint draws from, so a hint is never spent on nothing.
int SpyRoom::CanGiveHint() { return HintCandidates().empty() ? 0 : 1; }

// A random candidate is chosen; a different one moves the highlight and restarts the hint's age.
void SpyRoom::ShowHint() {
  const std::vector<SpyObject*> candidates = HintCandidates();
  if (candidates.empty()) return;
  SpyObject* object = candidates[static_cast<size_t>(crtRand()) % candidates.size()];
  if (object == m_hintObject) {
    // Back to full strength; a hint already fading comes back from where it had faded to.
    m_hintAge = m_hintAge < names::kHintFadeTurn ? names::kHintFadeIn : names::kHintDuration - m_hintAge;
    return;
  }
  if (m_hintObject) m_hintObject->SetHighlight(false);
  object->SetHighlight(true);
  m_hintObject = object;
  m_hintAge = 0.0f;
}

// Adds the names of unfinished active items to the text, with a comma before each one unless the
// text is still empty.
void SpyRoom::AppendActiveItemNames(std::wstring& names) const {
  for (const SpyItem& item : m_activeItems) {
    if (item.IsComplete()) continue;
    if (!names.empty()) names += L",";
    names += widen(item.name);
  }
}

// Active copies are searched before the room's items, so an active match selects only its
// remaining parts and places. m_selectedItem may point into m_activeItems, which Init and Load
// clear it for.
void SpyRoom::SelectItemByName(const std::string& name) {
  if (m_selectedItem) {
    for (const auto* list : {&m_selectedItem->objects, &m_selectedItem->containers}) {
      for (SpyObject* object : *list) {
        if (object) object->SetSelected(false);
      }
    }
  }
  m_selectedItem = nullptr;
  for (const auto* items : {&m_activeItems, &m_items}) {
    for (const SpyItem& item : *items) {
      if (!m_selectedItem && sameName(item.name, name)) m_selectedItem = &item;
    }
  }
  if (!m_selectedItem) return;
  for (const auto* list : {&m_selectedItem->objects, &m_selectedItem->containers}) {
    for (SpyObject* object : *list) {
      if (object) object->SetSelected(true);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Drawing

void SpyRoom::Draw() {
  if (m_background) m_background->drawAt(names::kRoomPictureLeft, 0.0f, kWhite);
  for (SpyObject* object : m_objects) {
    // The copy lies among the things as the part lay, over those it lay on.
    if (object == m_carried) {
      DrawCarriedGhost();
    } else if (!object->IsInTopLayer()) {
      object->DrawHighlighted();
    }
  }
  for (SpyObject* object : m_topLayer) {
    if (object != m_carried) object->DrawHighlighted();
  }
  if (m_hintObject) DrawStars();
  if (m_carried && IsSpeaking()) DrawCarried();
}

void SpyRoom::DrawOverPanels() {
  if (m_carried && !IsSpeaking()) DrawCarried();
}

// A shadow at an offset first, then the part itself at its real place, which is restored so hit
// tests see it there.
void SpyRoom::DrawCarried() {
  const float x = m_carried->GetX(), y = m_carried->GetY();
  m_carried->SetPosition(x + names::kCarryShadowOffset[0], y + names::kCarryShadowOffset[1]);
  m_carried->Draw(names::kCarryShadowColour);
  m_carried->SetPosition(x, y);
  m_carried->Draw(kWhite);
}

// Draws the ghost at the part's home position, then puts the part back on the pointer.
void SpyRoom::DrawCarriedGhost() {
  const float x = m_carried->GetX(), y = m_carried->GetY();
  m_carried->SetPosition(m_carriedHome[0], m_carriedHome[1]);
  m_carried->Draw(names::kCarryGhostColour);
  m_carried->SetPosition(x, y);
}

bool SpyRoom::IsSpeaking() const { return (m_app && m_app->IsModalShown()) || IsTipOpen(); }

// A modal box holds every click. A tip that takes clicks holds them only while the cursor is over
// its balloon, or everywhere if no balloon widget is found.
bool SpyRoom::HoldsClicks() const {
  if (m_app && m_app->IsModalShown()) return true;
  const TipManager* tips = TipManager::getSingleton();
  if (!tips || !tips->TakesClicks()) return false;
  // A balloon keeps the clicks on itself; a click anywhere else in the picture is the room's, so a
  // thing the player has spotted is taken though a tip has come up elsewhere meanwhile.
  GUI::Widget* tip = guiWidget(names::kGameTip);
  GUI::Widget* balloon = tip ? tip->FindChild(names::kBalloon, true) : nullptr;
  if (!balloon) return true;
  const aRect shown = guiutil::screenRect(*balloon);
  return m_mouseX >= shown.x && m_mouseY >= shown.y && m_mouseX < shown.x + shown.width && m_mouseY < shown.y + shown.height;
}

// Zeroes are returned without a hint. An opener whose drawn circle is known gets that radius plus
// a margin, with a minimum. Anything else gets its centre and a radius in proportion to its larger
// side, also with a minimum.
void SpyRoom::GetHintCircle(float centre[2], float& radius) const {
  centre[0] = centre[1] = radius = 0.0f;
  if (!m_hintObject) return;
  const bool shuts = std::any_of(m_objects.begin(), m_objects.end(), [&](const SpyObject* other) {
    return other != m_hintObject && m_hintObject->Hides(other);
  });
  if (shuts && m_hintObject->GetDrawnCircle(centre, radius)) {
    radius = std::max(names::kOpenerStarMinRadius, radius + names::kOpenerStarMargin);
    return;
  }
  m_hintObject->GetCentre(centre, true);
  radius = std::max(names::kStarMinRadius, names::kStarRadiusFactor * std::max(m_hintObject->GetWidth(), m_hintObject->GetHeight()));
}

void SpyRoom::DrawStars() const {
  if (!m_star || m_star->getWidth() == 0) return;
  float centre[2], radius;
  GetHintCircle(centre, radius);
  // The alpha rises over kHintFadeIn, stays full until kHintFadeTurn and then falls to zero at
  // kHintDuration. Example: alpha 0.5 puts 128 in the colour's top byte with the other bytes full.
  float alpha = 1.0f;
  if (m_hintAge < names::kHintFadeIn) {
    alpha = m_hintAge / names::kHintFadeIn;
  } else if (m_hintAge > names::kHintFadeTurn) {
    alpha = (names::kHintDuration - m_hintAge) / (names::kHintDuration - names::kHintFadeTurn);
  }
  alpha = std::clamp(alpha, 0.0f, 1.0f);
  const uint32_t colour = static_cast<uint32_t>(std::lround(alpha * 255.0f)) << 24 | 0x00FFFFFFu;
  // More stars for a larger circle, spaced evenly around it. They turn with m_hintClock, and each
  // one's size pulses with its own phase i.
  const int count = 9 + static_cast<int>(radius / names::kStarSpacing);
  const float step = 6.2831853f / static_cast<float>(count);
  const float turn = m_hintClock * names::kStarTurnSpeed;
  aGraphServer* server = GUI::GraphServer();
  // The additive mode set for the stars is put back to normal afterwards.
  if (server) server->setBlendMode(kAdditiveBlend);
  for (int i = 0; i < count; ++i) {
    const float angle = turn + step * static_cast<float>(i);
    const float size = 1.0f + names::kStarPulse * std::sin(m_hintClock * names::kStarPulseSpeed + static_cast<float>(i));
    const float scale[2] = {size, size};
    const float x = centre[0] + radius * std::cos(angle) - m_star->getWidth() * size / 2.0f;
    const float y = centre[1] + radius * std::sin(angle) - m_star->getHeight() * size / 2.0f;
    m_star->drawAt(x, y, colour, scale, angle);
  }
  if (server) server->setBlendMode(kNormalBlend);
}

// ---------------------------------------------------------------------------------------------
// The record

void SpyRoom::Save(SaveLoadSystem& system, SaveWriter& out) {
  // The record holds six counters, the active items (name, part count, part and container name
  // pairs with an empty name for no container, remaining), the item states, then the base's visit
  // count. The objects are saved afterwards by AfterSave as records of their own.
  out.PutI32(m_cluesTotal);
  out.PutI32(m_cluesFound);
  out.PutI32(m_itemsTotal);
  out.PutI32(m_itemsFound);
  out.PutI32(m_tipCursor);
  out.PutI32(m_pendingItem);
  out.PutI32(static_cast<int32_t>(m_activeItems.size()));
  for (const SpyItem& item : m_activeItems) {
    out.PutString(item.name);
    out.PutI32(static_cast<int32_t>(item.objects.size()));
    for (size_t k = 0; k < item.objects.size(); ++k) {
      out.PutString(item.objects[k]->GetName());
      out.PutString(item.containers[k] ? item.containers[k]->GetName() : std::string());
    }
    out.PutI32(item.remaining);
  }
  out.PutI32(static_cast<int32_t>(m_itemStates.size()));
  if (!m_itemStates.empty()) out.PutBytes(m_itemStates.data(), m_itemStates.size());
  ShipRoom::Save(system, out);
}

bool SpyRoom::Load(SaveLoadSystem& system, SaveReader& record) {
  // Everything is read into locals first; the room's fields are assigned only after the record and
  // the base's part have both been read without failure.
  const int32_t cluesTotal = record.GetI32();
  const int32_t cluesFound = record.GetI32();
  const int32_t itemsTotal = record.GetI32();
  const int32_t itemsFound = record.GetI32();
  const int32_t tipCursor = record.GetI32();
  const int32_t pendingItem = record.GetI32();
  // An item takes at least its name's NUL, its object count and its remaining count.
  const uint32_t count = record.GetCount(9);
  std::vector<SpyItem> active;
  int32_t pending = -1;
  for (uint32_t i = 0; i < count && record.Ok(); ++i) {
    const std::string name = record.GetString();
    // A pair takes at least two NULs.
    const uint32_t pairs = record.GetCount(2);
    std::vector<std::pair<std::string, std::string>> parts;
    for (uint32_t p = 0; p < pairs && record.Ok(); ++p) {
      std::string object = record.GetString();
      std::string container = record.GetString();
      parts.emplace_back(std::move(object), std::move(container));
    }
    const int32_t remaining = record.GetI32();
    // A truncated item ends the loop. An unknown item is skipped, and if it was the pending one,
    // no find stays pending.
    if (!record.Ok()) break;
    // The item is still kept here, but the failed record makes the load return false below.
    if (remaining < 0) record.Fail();
    const auto known = std::find_if(m_items.begin(), m_items.end(), [&](const SpyItem& item) { return sameName(item.name, name); });
    if (known == m_items.end()) {
      writeLog("ERROR! Item '%s' not found", name.c_str());
      continue;
    }
    // The room's own item supplies the flags, labels and messages, and the saved parts replace its
    // part lists.
    SpyItem item = *known;
    item.objects.clear();
    item.containers.clear();
    int32_t countable = 0;
    for (const auto& part : parts) {
      // An object the room no longer has is dropped with its container.
      SpyObject* object = FindObjectByName(part.first, false);
      if (!object) continue;
      SpyObject* container = part.second.empty() ? nullptr : FindObjectByName(part.second, false);
      item.objects.push_back(object);
      item.containers.push_back(container);
      if (container) ++countable;
    }
    // Example: a saved remaining of 3 with only two containers still known gives 2.
    item.remaining = std::min(remaining, countable);
    if (static_cast<int32_t>(i) == pendingItem) pending = static_cast<int32_t>(active.size());
    active.push_back(std::move(item));
  }
  const uint32_t stateCount = record.GetCount(1);
  // States are read only while the record is sound. An array of another size is ignored, and the
  // current states stay.
  std::vector<uint8_t> states(record.Ok() ? stateCount : 0);
  if (!states.empty()) record.GetBytes(states.data(), states.size());
  const bool countsSound = cluesTotal >= 0 && cluesFound >= 0 && itemsTotal >= 0 && itemsFound >= 0;
  if (!record.Ok() || !countsSound) return false;
  // The visit count ends the record; the base refuses anything left over.
  if (!ShipRoom::Load(system, record)) return false;

  m_cluesTotal = cluesTotal;
  m_cluesFound = cluesFound;
  m_itemsTotal = itemsTotal;
  m_itemsFound = itemsFound;
  // The tip cursor is kept within the loaded list.
  m_tipCursor = std::clamp(tipCursor, 0, static_cast<int32_t>(active.size()));
  m_pendingItem = pending;
  m_activeItems = std::move(active);
  if (states.size() == m_itemStates.size()) {
    m_itemStates = std::move(states);
  }
  // Pointers into the old lists and the held part are dropped, and every object leaves the top
  // layer.
  m_hovered = m_carried = m_expectedContainer = m_hintObject = nullptr;
  m_lastCompleted = m_selectedItem = nullptr;
  m_topLayer.clear();
  for (SpyObject* object : m_objects) object->SetInTopLayer(false);
  return true;
}

// Each object's record follows the room's own record.
void SpyRoom::AfterSave(SaveLoadSystem& system) {
  for (SpyObject* object : m_objects) system.SaveEntity(*object);
}

void SpyRoom::AfterLoad(SaveLoadSystem& system) {
  // A room out of tonight's level has read no keys for its objects (a heap would refuse its cells),
  // and the level that opens it again makes them afresh from its items' states: its objects' records
  // wait for nothing.
  if (!m_loaded) return;
  for (SpyObject* object : m_objects) system.LoadEntity(*object);
  // The states loaded decide what is gone for good; a save may hold such a thing back in the picture
  // (shown again by what hid it, before it was kept out).
  KeepFoundForGood();
}

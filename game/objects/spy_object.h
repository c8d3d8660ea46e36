// A spy object: one thing of a search room's picture (a hidden object, its silhouette in the item
// panel, a container, an animated decoration). The room makes each through SpyObjectFactory from
// its section of objects.ini, lets it read its keys, then updates, hit-tests, clicks, highlights
// and draws it every frame. Every object saves one record of its own.
#pragma once

#include "engine/gfx/a_rect.h"
#include "game/core/save_load_entity.h"

#include <cstdint>
#include <string>
#include <vector>

class aOptionsFile;
class aSprite;
class aSound;
class GameContext;
class SpyObjectHost;

class SpyObject : public SaveLoadEntity {
 public:
  // Where an object is: in the picture, found (no longer drawn), or put out of play by the room.
  static constexpr int kInPicture = 0;
  static constexpr int kFound = 1;
  static constexpr int kOutOfPlay = 2;

  SpyObject(SpyObjectHost* room, const std::string& name);
  ~SpyObject() override;
  SpyObject(const SpyObject&) = delete;
  SpyObject& operator=(const SpyObject&) = delete;

  // The record: x, y, state, position in container, vanishing, timer (21 bytes).
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;

  // Reads the keys of the object's section; the file's section cursor is on it.
  virtual void LoadProperties(aOptionsFile& file);
  // Lets go of what the kind made for itself; the room calls it when it releases its resources.
  virtual void ReleaseResources();
  // Stops the vanish and the highlight; kinds rewind their own play. The room calls it when it
  // restarts its objects.
  virtual void ResetState();
  // The factory key of the object's class or of one of its bases (compared exactly).
  virtual bool IsKindOf(const std::string& key) const;
  virtual void Update(float dt);
  // At a point relative to the object's top-left corner.
  virtual bool HitTest(int x, int y);
  // The point is hit only as part of a hole the object's own pixels close in (see through it).
  virtual bool IsInHole(int x, int y) const;
  // The colour (ARGB, its alpha as drawn) the thing puts at a point relative to its corner as it
  // shows now; 0 where it draws nothing or the kind cannot tell.
  virtual uint32_t ColourAt(int x, int y) const;
  // The point lies within the thing's outline though not on its pixels: between the arms of tongs,
  // the legs of stockings. Such a point is the thing's where no other thing is hit or near.
  virtual bool IsInOutline(int x, int y) const;
  // The object is shut inside this one (a globe, a drawer, a cloth over it) and shows only once
  // this one is opened.
  virtual bool Hides(const SpyObject* object) const;
  // Where a part carried to this thing is put, on the screen: all that a player reads as the place
  // as it shows now, its soft shadow too.
  virtual aRect GetPlaceRect() const;
  // A new game.
  virtual void Reset();
  // propagate: the silhouette takes the same state. A thing found for good stays found.
  virtual void SetState(int state, bool propagate);
  virtual bool IsVanishing() const;
  // picked: the click finds the object; partner: the container it goes into, or the object that
  // goes into it. True when the click was taken.
  virtual bool Click(bool picked, SpyObject* partner);
  // Containers: nothing has been put in.
  virtual bool IsEmpty() const;
  // The player enters the room.
  virtual void Enter();
  // Ends a running vanish at once and switches the highlight off.
  virtual void FinishVanish();
  virtual void SetHighlight(bool on);
  virtual float GetWidth() const = 0;
  virtual float GetHeight() const = 0;
  virtual void Draw(uint32_t colour) = 0;

  // Drawn plainly, then, while a hint highlights it, once more added on in a pulsing white.
  void DrawHighlighted();
  // The middle of the object, relative to its corner or on the screen.
  void GetCentre(float out[2], bool absolute) const;
  // On the screen, the circle about the middle of what is drawn of the thing as it shows now (its
  // soft shadow too) that holds all of it; false when the kind cannot tell.
  virtual bool GetDrawnCircle(float centre[2], float& radius) const;
  // Where the object lies on the screen, in whole pixels.
  aRect GetScreenRect() const;
  // The object's own pick-up sound, else the fallback; once each.
  void PlayPickupSound(aSound* fallback);
  // 1 .. 1.5 over the vanish: the size of a found object as it grows.
  float PulseScale() const;

  const std::string& GetName() const { return m_name; }
  SpyObjectHost* GetRoom() const { return m_room; }
  SpyObject* GetLinked() const { return m_linked; }
  int GetState() const { return m_state; }
  float GetX() const { return m_x; }
  float GetY() const { return m_y; }
  void SetPosition(float x, float y) {
    m_x = x;
    m_y = y;
  }
  int GetAlphaThreshold() const { return m_alphaThreshold; }
  bool GetVanishFlag() const { return m_vanishFlag; }
  bool IsHighlighted() const { return m_highlighted; }
  float GetTimer() const { return m_timer; }
  aSound* GetPickupSound() const { return m_pickupSound; }
  int GetPosInContainer() const { return m_posInContainer; }
  bool IsItemClickOnly() const { return m_itemClickOnly; }
  bool IsSilhouette() const { return m_silhouette; }
  // Two marks the room keeps on its objects (the object never reads them): chosen through the
  // select-by-name aid, and lifted into the room's top layer.
  bool IsSelected() const { return m_itemFlag; }
  void SetSelected(bool on) { m_itemFlag = on; }
  bool IsInTopLayer() const { return m_listFlag; }
  void SetInTopLayer(bool on) { m_listFlag = on; }
  // Found in an earlier level for the rest of the game (the room keeps it from its items' states):
  // whatever hid it may open again, but it never comes back into the picture.
  bool IsFoundForGood() const { return m_foundForGood; }
  void SetFoundForGood(bool on) { m_foundForGood = on; }

 protected:
  // The fields of the common record, read whole before any is applied.
  struct Record {
    float x = 0.0f;
    float y = 0.0f;
    int32_t state = kInPicture;
    int32_t posInContainer = 0;
    bool vanishing = false;
    float timer = 0.0f;
  };
  void WriteRecord(SaveWriter& out) const;
  static Record ReadRecord(SaveReader& in);
  void ApplyRecord(const Record& record);
  // The reader read a whole record and nothing is left over.
  static bool RecordComplete(const SaveReader& in) { return in.Ok() && in.Remaining() == 0; }

  // The object's pixel test: its alpha against the threshold.
  bool IsOpaque(uint32_t argb) const { return static_cast<int>(argb >> 24) >= m_alphaThreshold; }
  // The hit test of kinds drawn from frames: the current frame's pixel at the point, never while
  // vanishing or for a silhouette.
  bool FrameHit(const aSprite& frames, int x, int y) const;
  // Where a vanishing object is drawn, grown about its centre, and the scale it is drawn at.
  void GrowthPlacement(float at[2], float scale[2]) const;
  // A value drawn evenly from min .. max.
  static float RandomBetween(float min, float max);
  // The room's name: the group of the object's pictures and sounds.
  const std::string& Group() const;

  GameContext* m_app = nullptr;
  SpyObjectHost* m_room = nullptr;
  SpyObject* m_linked = nullptr;
  std::string m_name;
  int32_t m_alphaThreshold;
  float m_x = 0.0f;
  float m_y = 0.0f;
  int32_t m_state = kInPicture;
  bool m_vanishFlag = true;
  bool m_vanishing = false;
  bool m_highlighted = false;
  float m_timer = 0.0f;
  aSound* m_pickupSound = nullptr;
  int32_t m_posInContainer = 0;
  bool m_itemClickOnly = true;
  bool m_silhouette = false;
  bool m_itemFlag = false;
  bool m_listFlag = false;
  bool m_foundForGood = false;
};

// Quiet readers of the current section of an options file: absent keys give the default.
namespace objectkeys {
std::string String(const aOptionsFile& file, const char* key);
int Int(const aOptionsFile& file, const char* key, int fallback);
float Float(const aOptionsFile& file, const char* key, float fallback);
// Absent: the fallback; present: the value is not 0.
bool Flag(const aOptionsFile& file, const char* key, bool fallback);
// The value's words, split at runs of ',' and blanks; none when absent.
std::vector<std::string> Words(const aOptionsFile& file, const char* key);
}  // namespace objectkeys

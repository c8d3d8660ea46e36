// A suspect of the salon: a portrait the player clicks to question the person, and the questions
// the person can be asked. Clues found elsewhere open questions or withdraw them; an open question
// not yet asked is a new one, shown by a sign over the portrait.
#pragma once

#include "game/objects/spy_obj_image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One line of a talk.
struct Replica {
  std::wstring text;
  // 0: the suspect speaks; otherwise the detective.
  uint8_t speaker = 0;
};

struct SuspectQuestion {
  // The question's text key.
  std::string key;
  // The clue that opens the question, or withdraws it when it is open from the start; empty for none.
  std::string condition;
  std::wstring text;
  bool open = false;
  bool asked = false;
  std::vector<Replica> replicas;
};

class Suspect : public SpyObjImage {
 public:
  Suspect(SpyObjectHost* room, const std::string& name);
  ~Suspect() override;

  // The questions with their talks, then the common record of every object.
  bool Load(SaveLoadSystem& system, SaveReader& record) override;
  void Save(SaveLoadSystem& system, SaveWriter& out) override;
  void ResetState() override;
  bool IsKindOf(const std::string& key) const override;
  void Update(float dt) override;
  void SetState(int state, bool propagate) override;
  // The picture's keys and the face; the closing talk goes until the level's topics give one.
  void LoadProperties(aOptionsFile& file) override;
  float GetWidth() const override;
  void Draw(uint32_t colour) override;

  // Questions open and not asked.
  int CountNewQuestions() const;
  // A clue was found: open questions waiting for it are withdrawn (counted as asked), locked ones
  // open and go to the end of the list. True when a question changed.
  bool CheckClue(const std::string& clue);
  // One entry of the level's topics for this suspect: a question under the text key, or with the
  // value kClosingTalkValue the suspect's closing talk.
  void ApplyTopicEntry(const std::string& textKey, const std::string& value);
  // A new game: no questions.
  void Reset() override;
  // immediately: the highlight jumps to the target instead of fading to it.
  void SetHighlightTarget(bool on, bool immediately);
  // Shows or hides a suspect that takes clicks. A suspect hidden this way comes back when shown.
  void SetClickable(bool flag);

  const std::vector<std::unique_ptr<SuspectQuestion>>& GetQuestions() const { return m_questions; }
  const std::vector<Replica>& GetClosingReplicas() const { return m_closingReplicas; }
  int32_t GetFaceIndex() const { return m_faceIndex; }
  float GetHighlight() const { return m_highlight; }
  // The sign over the portrait: read from the questions as they are now, so that it goes in the
  // frame the last of them is asked.
  bool HasNewQuestions() const { return CountNewQuestions() > 0; }
  bool IsClickable() const { return m_clickable; }
  bool GetHighlightTarget() const { return m_highlightTarget; }

 protected:
  // A portrait is clicked on the figure only: its strip's outline would take its whole column.
  std::vector<aRect> OutlineAreas() const override { return {}; }

 private:
  // Texts key_1, key_2 ... (or key_<n>p, spoken by the detective) up to the first number with neither.
  static void LoadReplicas(const std::string& key, std::vector<Replica>& replicas);
  aRect Column(int column) const;

  std::vector<std::unique_ptr<SuspectQuestion>> m_questions;
  std::vector<Replica> m_closingReplicas;
  int32_t m_faceIndex = 0;
  float m_highlight = 0.0f;
  bool m_clickable = true;
  bool m_highlightTarget = false;
  // Hidden by SetClickable rather than by the level or the room.
  bool m_hiddenByChoice = false;
};

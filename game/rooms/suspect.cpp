/*
 * Implements a suspect portrait and the questions the person can be asked. The portrait is a strip
 * of three cells: a normal face, a highlighted face and a sign. Draw cross-fades the two faces by
 * m_highlight, which Update moves toward its target each frame, and shows the sign while a new
 * question waits. ApplyTopicEntry builds questions and their talks from locale texts, and
 * CheckClue later opens or withdraws them. SetState and SetClickable share m_clickable and
 * m_hiddenByChoice, so a hide by choice is recorded only after the state change. Save writes the
 * question list ahead of the common object record, and Load reads them back in that order.
 */
#include "game/rooms/suspect.h"

#include "engine/gfx/a_image.h"
#include "engine/locale/a_localeserver.h"
#include "engine/util/a_optionsfile.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/objects/spy_object_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Registers the class with the object factory during static initialisation, so objects named with
// the suspect class can be created from room data; the flag itself is never read.
const bool s_registered = SpyObjectFactory::GetInstance().RegisterClass(names::kSuspectClass, &SpyObjectFactory::Create<Suspect>);

// The portrait's columns.
const int kColumns = 3;
// Cells of the strip from left to right, as passed through Column to Cell.
const int kHighlightedColumn = 0;
const int kNormalColumn = 1;
const int kSignColumn = 2;

// The least bytes of a saved question (four empty texts, two flags, no replicas) and replica.
const size_t kSavedQuestionSize = 1 + 1 + 2 + 1 + 1 + 4;
// An empty wide text (2) and a speaker byte (1); both minimum sizes go to GetCount with the saved
// counts.
const size_t kSavedReplicaSize = 2 + 1;

}  // namespace

Suspect::Suspect(SpyObjectHost* room, const std::string& name) : SpyObjImage(room, name) {}

Suspect::~Suspect() = default;

bool Suspect::IsKindOf(const std::string& key) const { return key == names::kSuspectClass || SpyObjImage::IsKindOf(key); }

void Suspect::LoadProperties(aOptionsFile& file) {
  SpyObjImage::LoadProperties(file);
  m_faceIndex = objectkeys::Int(file, names::kSuspectFaceIndexKey, 0);
  // LoadReplicas only appends, so the closing talk is emptied here before the level's topics fill
  // it.
  m_clickable = true;
  m_hiddenByChoice = false;
  m_closingReplicas.clear();
  // Moves the position set by the base up and left by the glow margin on both axes.
  m_x -= names::kSuspectGlowMargin;
  m_y -= names::kSuspectGlowMargin;
}

void Suspect::ResetState() {
  SpyObjImage::ResetState();
  // Only the current highlight drops to 0; if the target is still on, Update fades it back in.
  m_highlight = 0.0f;
}

void Suspect::SetState(int state, bool propagate) {
  // Any state change ends a hide by choice; SetClickable sets the flag again after calling this.
  m_clickable = state == kInPicture;
  m_hiddenByChoice = false;
  SpyObjImage::SetState(state, propagate);
}

void Suspect::SetClickable(bool flag) {
  // A clickable suspect switches between kInPicture and kFound. The flag is set after SetState
  // because SetState clears it. A suspect that some other change took out of the picture has the
  // flag false, so showing it again does nothing.
  if (m_clickable) {
    SetState(flag ? kInPicture : kFound, true);
    m_hiddenByChoice = !flag;
  } else if (flag && m_hiddenByChoice) {
    // Another suspect's questioning hid this one; it comes back once that is over.
    SetState(kInPicture, true);
  }
}

void Suspect::SetHighlightTarget(bool on, bool immediately) {
  m_highlightTarget = on;
  if (immediately) m_highlight = on ? 1.0f : 0.0f;
}

void Suspect::Update(float dt) {
  SpyObjImage::Update(dt);
  const float step = names::kSuspectHighlightSpeed * dt;
  // The highlight moves by speed times dt and is clamped to 0..1. With a step of 0.2 a frame, it
  // goes from off to full in five frames.
  m_highlight = std::clamp(m_highlightTarget ? m_highlight + step : m_highlight - step, 0.0f, 1.0f);
}

// One cell's width; integer division drops the remainder, so a 301-pixel strip gives 100.
float Suspect::GetWidth() const { return static_cast<float>(m_source.width / kColumns); }

aRect Suspect::Column(int column) const { return Cell(kColumns, column); }

void Suspect::Draw(uint32_t colour) {
  if (m_state != kInPicture) return;
  // Draw order is sign, then normal face, then highlighted face on top.
  if (HasNewQuestions()) DrawPart(Column(kSignColumn), 0.0f, 0.0f, colour);
  if (m_highlight != 1.0f) DrawPart(Column(kNormalColumn), 0.0f, 0.0f, colour);
  if (m_highlight != 0.0f) {
    // The colour's alpha is scaled by the highlight: alpha 0xFF at highlight 0.5 gives
    // lround(127.5) = 128. The normal face stays at full alpha underneath until the highlight is
    // exactly 1.
    const uint32_t alpha = static_cast<uint32_t>(std::lround(m_highlight * static_cast<float>(colour >> 24)));
    DrawPart(Column(kHighlightedColumn), 0.0f, 0.0f, alpha << 24 | (colour & 0xFFFFFFu));
  }
}

int Suspect::CountNewQuestions() const {
  return static_cast<int>(std::count_if(m_questions.begin(), m_questions.end(),
                                        [](const std::unique_ptr<SuspectQuestion>& q) { return q->open && !q->asked; }));
}

bool Suspect::CheckClue(const std::string& clue) {
  bool changed = false;
  std::vector<std::unique_ptr<SuspectQuestion>> opened;
  for (auto it = m_questions.begin(); it != m_questions.end();) {
    SuspectQuestion& question = **it;
    if (question.condition != clue) {
      ++it;
      continue;
    }
    changed = true;
    // An open question whose clue arrives is withdrawn: it is closed and marked asked, so it never
    // counts as new.
    if (question.open) {
      question.open = false;
      question.asked = true;
      ++it;
    } else {
      // Opened questions go to the end, in the order they had.
      question.open = true;
      // With A (locked on c), B (open on c) and C (locked on c), clue c withdraws B and leaves the
      // order B, A, C.
      opened.push_back(std::move(*it));
      it = m_questions.erase(it);
    }
  }
  for (auto& question : opened) m_questions.push_back(std::move(question));
  return changed;
}

void Suspect::ApplyTopicEntry(const std::string& textKey, const std::string& value) {
  // The closing talk only loads replicas and creates no question.
  if (value == names::kClosingTalkValue) {
    LoadReplicas(textKey, m_closingReplicas);
    return;
  }
  // The first entry for a text key wins, and later ones are ignored.
  for (const auto& question : m_questions) {
    if (question->key == textKey) return;
  }
  auto question = std::make_unique<SuspectQuestion>();
  question->key = textKey;
  aLocaleServer* locale = aLocaleServer::lpSingleton;
  if (locale) question->text = locale->getString(textKey);
  const std::string withdrawn = names::kWithdrawnMark;
  // An empty value makes the question open with no condition. The withdrawn mark makes it open
  // until the clue after the mark arrives. Any other value locks it until that clue arrives.
  if (value.empty()) {
    question->open = true;
  } else if (value.compare(0, withdrawn.size(), withdrawn) == 0) {
    question->open = true;
    question->condition = value.substr(withdrawn.size());
  } else {
    question->condition = value;
  }
  // "topic:<suspect>.<entry>" names a question of this level as asking it reports it.
  const size_t colon = std::char_traits<char>::length(names::kTopicCluePrefix) - 1;
  // Only the character at prefix length less one is tested for ':'. When it is one, the dialog
  // prefix, the player's current level and a dot are inserted right after it.
  if (question->condition.size() > colon && question->condition[colon] == ':') {
    question->condition.insert(colon + 1, names::kDialogPrefix + std::to_string(g_player.level) + ".");
  }
  LoadReplicas(textKey, question->replicas);
  m_questions.push_back(std::move(question));
}

void Suspect::LoadReplicas(const std::string& key, std::vector<Replica>& replicas) {
  aLocaleServer* locale = aLocaleServer::lpSingleton;
  if (!locale) return;
  // Replicas are appended to the given vector, numbered from 1.
  for (int n = 1;; ++n) {
    const std::string numbered = key + "_" + std::to_string(n);
    Replica replica;
    const std::wstring* text = locale->findString(numbered);
    if (!text) {
      text = locale->findString(numbered + names::kReplicaPartySuffix);
      // The speaker is set before the second lookup; if that lookup fails too, the replica is
      // dropped.
      replica.speaker = 1;
    }
    // Loading stops at the first gap, so with key_1, key_2 and key_4, only two replicas load.
    if (!text) return;
    replica.text = *text;
    replicas.push_back(std::move(replica));
  }
}

void Suspect::Reset() {
  SpyObjImage::Reset();
  m_questions.clear();
}

void Suspect::Save(SaveLoadSystem& /*system*/, SaveWriter& out) {
  // Field order must match Load exactly.
  out.PutI32(static_cast<int32_t>(m_questions.size()));
  for (const auto& question : m_questions) {
    out.PutString(question->key);
    out.PutString(question->condition);
    out.PutWideString(question->text);
    out.PutBool(question->open);
    out.PutBool(question->asked);
    out.PutI32(static_cast<int32_t>(question->replicas.size()));
    for (const Replica& replica : question->replicas) {
      out.PutWideString(replica.text);
      out.PutU8(replica.speaker);
    }
  }
  WriteRecord(out);
}

bool Suspect::Load(SaveLoadSystem& /*system*/, SaveReader& record) {
  // Reads into a local list, so a failed read leaves the current questions untouched.
  std::vector<std::unique_ptr<SuspectQuestion>> questions;
  const uint32_t count = record.GetCount(kSavedQuestionSize);
  for (uint32_t i = 0; i < count && record.Ok(); ++i) {
    auto question = std::make_unique<SuspectQuestion>();
    question->key = record.GetString();
    question->condition = record.GetString();
    question->text = record.GetWideString();
    question->open = record.GetBool();
    question->asked = record.GetBool();
    const uint32_t replicas = record.GetCount(kSavedReplicaSize);
    for (uint32_t r = 0; r < replicas && record.Ok(); ++r) {
      Replica replica;
      replica.text = record.GetWideString();
      replica.speaker = record.GetU8();
      question->replicas.push_back(std::move(replica));
    }
    questions.push_back(std::move(question));
  }
  const Record common = ReadRecord(record);
  // When the record is incomplete, it returns false before anything is assigned.
  if (!RecordComplete(record)) return false;
  // The saved questions replace those the level's topics made before the save was read.
  m_questions = std::move(questions);
  ApplyRecord(common);
  // A loaded suspect starts with no hide by choice pending.
  m_hiddenByChoice = false;
  return true;
}

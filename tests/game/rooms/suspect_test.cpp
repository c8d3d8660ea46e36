// Suspects: the level's topic entries in their four forms, talks read from the texts, clues that
// open and withdraw questions, the portrait's columns and highlight, hiding and showing, and the
// record with its texts.
#include "game/rooms/suspect.h"

#include "engine/locale/a_localeserver.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "tests/game/objects/object_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gametest {
namespace {

constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kClear = 0x00000000;

class SuspectTest : public ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    room.name = names::kSalonRoom;
    g_player.level = 2;
    // Columns of 4 x 4: the highlighted face red, the normal face green, both below a clear top
    // row where the new-question sign (blue) is.
    std::vector<uint32_t> pixels(12 * 4, kClear);
    for (uint32_t y = 0; y < 4; ++y) {
      for (uint32_t x = 0; x < 12; ++x) {
        const uint32_t column = x / 4;
        if (column == 2) pixels[y * 12 + x] = y == 0 ? kBlue : kClear;
        else if (y > 0) pixels[y * 12 + x] = column == 0 ? kRed : kGreen;
      }
    }
    picture("portrait", 12, 4, pixels);
  }
  void TearDown() override {
    g_player = PlayerProfile();
    ObjectTest::TearDown();
  }

  // Texts of the locale server, as a talks file gives them.
  void texts(const std::string& lines) {
    const std::string path = folder + "talks" + std::to_string(++m_textFiles) + ".txt";
    qp2dtest::writeFile(path, lines);
    locale.loadFile(path, "");
  }
  Suspect* suspect(const std::string& name = "venn", const std::string& keys = "X = 100\nY = 50\nFaceIndex = 3\n") {
    Suspect* made = make<Suspect>(names::kSuspectClass, name);
    load("[" + name + "]\nClass = Suspect\nImage = portrait\n" + keys);
    return made;
  }
  static const SuspectQuestion* question(const Suspect& s, const std::string& key) {
    for (const auto& q : s.GetQuestions()) {
      if (q->key == key) return q.get();
    }
    return nullptr;
  }
  static std::vector<std::string> keys(const Suspect& s) {
    std::vector<std::string> list;
    for (const auto& q : s.GetQuestions()) list.push_back(q->key);
    return list;
  }
  uint32_t shown(Suspect& s, int x, int y) {
    return at(drawFrame([&] { s.Draw(0xFFFFFFFF); }), x, y);
  }

  aLocaleServer locale;

 private:
  int m_textFiles = 0;
};

TEST_F(SuspectTest, TopicEntriesGiveOpenWithdrawableAndLockedQuestionsAndTheClosingTalk) {
  texts("dlg2.venn.a \"Your name\"\ndlg2.venn.b \"The cocoa\"\ndlg2.venn.c \"The pen\"\ndlg2.venn.d \"Your father\"\n"
        "dlg2.venn.e \"Madame Ferrant\"\ndlg2.venn.bye_1 \"Good night.\"\n");
  Suspect* venn = suspect();
  struct Entry {
    const char* key;
    const char* value;
    const char* condition;
    bool open;
  };
  const std::vector<Entry> entries = {
      {"dlg2.venn.a", "", "", true},
      {"dlg2.venn.b", "!item:galley.cup", "item:galley.cup", true},
      {"dlg2.venn.c", "item:library.pen", "item:library.pen", false},
      // A question of the level is named without the level; asking it reports the key with it.
      {"dlg2.venn.d", "topic:venn.a", "topic:dlg2.venn.a", false},
      {"dlg2.venn.e", "!topic:ferrant.x", "topic:dlg2.ferrant.x", true},
  };
  for (const Entry& entry : entries) venn->ApplyTopicEntry(entry.key, entry.value);
  venn->ApplyTopicEntry("dlg2.venn.bye", names::kClosingTalkValue);
  // A second entry of a key there already changes nothing.
  venn->ApplyTopicEntry("dlg2.venn.a", "item:galley.cup");

  ASSERT_EQ(keys(*venn), std::vector<std::string>({"dlg2.venn.a", "dlg2.venn.b", "dlg2.venn.c", "dlg2.venn.d", "dlg2.venn.e"}));
  for (const Entry& entry : entries) {
    const SuspectQuestion* q = question(*venn, entry.key);
    EXPECT_EQ(q->condition, entry.condition) << entry.key;
    EXPECT_EQ(q->open, entry.open) << entry.key;
    EXPECT_FALSE(q->asked) << entry.key;
  }
  EXPECT_EQ(question(*venn, "dlg2.venn.b")->text, L"The cocoa");
  EXPECT_EQ(venn->CountNewQuestions(), 3);
  // The closing talk is no question.
  ASSERT_EQ(venn->GetClosingReplicas().size(), 1u);
  EXPECT_EQ(venn->GetClosingReplicas()[0].text, L"Good night.");
}

TEST_F(SuspectTest, RepliesStopAtTheFirstMissingNumberAndThePFormIsTheDetectiveSpeaking) {
  texts("dlg3.ashcombe.clock \"The clocks\"\n"
        "dlg3.ashcombe.clock_1p \"You keep the firm's books?\"\n"
        "dlg3.ashcombe.clock_2 \"I keep its clocks, sir.\"\n"
        "dlg3.ashcombe.clock_3 \"Aubrey kept the books.\"\ndlg3.ashcombe.clock_3p \"Not this one.\"\n"
        "dlg3.ashcombe.clock_5 \"Never read.\"\n");
  g_player.level = 3;
  Suspect* ashcombe = suspect("ashcombe");
  ashcombe->ApplyTopicEntry("dlg3.ashcombe.clock", "");
  const std::vector<Replica>& replicas = question(*ashcombe, "dlg3.ashcombe.clock")->replicas;
  ASSERT_EQ(replicas.size(), 3u);
  EXPECT_EQ(replicas[0].text, L"You keep the firm's books?");
  EXPECT_EQ(replicas[0].speaker, 1);
  EXPECT_EQ(replicas[1].speaker, 0);
  // The plain form wins over the detective's.
  EXPECT_EQ(replicas[2].text, L"Aubrey kept the books.");
  EXPECT_EQ(replicas[2].speaker, 0);

  // A question without a text of its own is logged; one without replicas has an empty talk.
  ashcombe->ApplyTopicEntry("dlg3.ashcombe.none", "");
  EXPECT_TRUE(question(*ashcombe, "dlg3.ashcombe.none")->replicas.empty());
  EXPECT_TRUE(log->contains("dlg3.ashcombe.none"));
}

TEST_F(SuspectTest, AWithdrawnQuestionCountsAsAskedAndALockedOneOpensAtTheEnd) {
  Suspect* venn = suspect();
  venn->ApplyTopicEntry("q.first", "");
  venn->ApplyTopicEntry("q.pen", "item:library.pen");
  venn->ApplyTopicEntry("q.cup", "!item:galley.cup");
  venn->ApplyTopicEntry("q.asked", "!item:galley.cup");
  venn->ApplyTopicEntry("q.pen_too", "item:library.pen");
  venn->ApplyTopicEntry("q.last", "");
  EXPECT_EQ(venn->CountNewQuestions(), 4);

  EXPECT_FALSE(venn->CheckClue("item:galley.spoon"));
  EXPECT_FALSE(venn->CheckClue("item:galley"));

  ASSERT_TRUE(venn->CheckClue("item:galley.cup"));
  for (const char* key : {"q.cup", "q.asked"}) {
    EXPECT_FALSE(question(*venn, key)->open) << key;
    EXPECT_TRUE(question(*venn, key)->asked) << key;
  }
  EXPECT_EQ(venn->CountNewQuestions(), 2);

  // Both questions the pen opens go to the end, in the order they had.
  ASSERT_TRUE(venn->CheckClue("item:library.pen"));
  EXPECT_EQ(keys(*venn), std::vector<std::string>({"q.first", "q.cup", "q.asked", "q.last", "q.pen", "q.pen_too"}));
  EXPECT_TRUE(question(*venn, "q.pen")->open);
  EXPECT_FALSE(question(*venn, "q.pen")->asked);
  EXPECT_EQ(venn->CountNewQuestions(), 4);

  venn->Reset();
  EXPECT_TRUE(venn->GetQuestions().empty());
}

TEST_F(SuspectTest, ThePortraitShowsItsColumnsByHighlightAndNewQuestions) {
  Suspect* venn = suspect();
  // A third of the picture wide, drawn the glow's margin up and left of its place.
  EXPECT_FLOAT_EQ(venn->GetWidth(), 4.0f);
  EXPECT_FLOAT_EQ(venn->GetHeight(), 4.0f);
  EXPECT_FLOAT_EQ(venn->GetX(), 100.0f + names::kRoomPictureLeft - names::kSuspectGlowMargin);
  EXPECT_FLOAT_EQ(venn->GetY(), 50.0f - names::kSuspectGlowMargin);
  EXPECT_EQ(venn->GetFaceIndex(), 3);
  EXPECT_TRUE(venn->IsKindOf(names::kSuspectClass));
  EXPECT_TRUE(venn->IsKindOf(names::kSpyObjImageClass));
  EXPECT_FALSE(venn->IsKindOf("suspect"));

  const int x = static_cast<int>(venn->GetX()), y = static_cast<int>(venn->GetY());
  EXPECT_EQ(shown(*venn, x + 1, y + 2), kGreen);
  EXPECT_EQ(shown(*venn, x + 1, y), 0xFF000000u);

  venn->ApplyTopicEntry("q.a", "");
  venn->Update(0.0f);
  EXPECT_TRUE(venn->HasNewQuestions());
  EXPECT_EQ(shown(*venn, x + 1, y), kBlue);
  // Asked, the sign goes in the very drawing that follows: a talk ends after the frame's update.
  venn->GetQuestions().front()->asked = true;
  EXPECT_FALSE(venn->HasNewQuestions());
  EXPECT_NE(shown(*venn, x + 1, y), kBlue);
  venn->GetQuestions().front()->asked = false;

  // At full highlight only the highlighted face (and the sign).
  venn->SetHighlightTarget(true, true);
  auto frame = drawFrame([&] { venn->Draw(0xFFFFFFFF); });
  EXPECT_EQ(lit(frame, kGreen).left, -1);
  EXPECT_EQ(at(frame, x + 1, y + 2), kRed);
  EXPECT_EQ(at(frame, x + 1, y), kBlue);

  // The highlight fades at two levels a second, both ways, and stays within 0 .. 1.
  venn->SetHighlightTarget(false, false);
  venn->Update(0.25f);
  EXPECT_FLOAT_EQ(venn->GetHighlight(), 0.5f);
  const uint32_t half = shown(*venn, x + 1, y + 2);
  EXPECT_NEAR(static_cast<int>(half >> 16 & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(half >> 8 & 0xFF), 127, 2);
  venn->Update(1.0f);
  EXPECT_FLOAT_EQ(venn->GetHighlight(), 0.0f);
  venn->SetHighlightTarget(true, false);
  venn->Update(0.75f);
  EXPECT_FLOAT_EQ(venn->GetHighlight(), 1.0f);
  venn->ResetState();
  EXPECT_FLOAT_EQ(venn->GetHighlight(), 0.0f);

  // Nothing at all while not in the picture.
  venn->SetState(SpyObject::kFound, false);
  EXPECT_EQ(lit(drawFrame([&] { venn->Draw(0xFFFFFFFF); }), kBlue).left, -1);
}

TEST_F(SuspectTest, SuspectsHiddenByAChoiceComeBackButNotThoseTheLevelHid) {
  Suspect* chosen = suspect("venn");
  Suspect* other = suspect("ferrant");
  Suspect* hiddenByLevel = suspect("ashcombe");
  hiddenByLevel->SetState(SpyObject::kFound, true);
  EXPECT_FALSE(hiddenByLevel->IsClickable());

  for (Suspect* s : {chosen, other, hiddenByLevel}) s->SetClickable(s == chosen);
  EXPECT_EQ(chosen->GetState(), SpyObject::kInPicture);
  EXPECT_EQ(other->GetState(), SpyObject::kFound);
  EXPECT_FALSE(other->IsClickable());

  for (Suspect* s : {chosen, other, hiddenByLevel}) s->SetClickable(true);
  EXPECT_EQ(other->GetState(), SpyObject::kInPicture);
  EXPECT_TRUE(other->IsClickable());
  EXPECT_EQ(hiddenByLevel->GetState(), SpyObject::kFound);

  // Put out of play after being hidden: stays out.
  other->SetClickable(false);
  other->SetState(SpyObject::kOutOfPlay, false);
  other->SetClickable(true);
  EXPECT_EQ(other->GetState(), SpyObject::kOutOfPlay);
}

TEST_F(SuspectTest, TheRecordKeepsQuestionsTalksAndTheObjectAndRefusesADamagedOne) {
  texts("dlg2.venn.a \"Caf\xC3\xA9 \xE2\x80\x9C" "Azur\xE2\x80\x9D\"\ndlg2.venn.a_1 \"Oui.\"\ndlg2.venn.a_2p \"Thank you.\"\n"
        "dlg2.venn.b \"The cocoa\"\n");
  Suspect* venn = suspect();
  venn->ApplyTopicEntry("dlg2.venn.a", "");
  venn->ApplyTopicEntry("dlg2.venn.b", "!item:galley.cup");
  venn->CheckClue("item:galley.cup");
  venn->SetPosition(12.5f, 7.0f);
  const std::vector<uint8_t> bytes = record(*venn);

  // Count, then the first question: key, condition, text in UTF-16, open, asked, its replicas.
  ASSERT_GE(bytes.size(), 4u + 12u + 1u + 2u * 15u);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 4), std::vector<uint8_t>({2, 0, 0, 0}));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 4), "dlg2.venn.a");
  EXPECT_EQ(bytes[4 + 12], 0);  // no condition
  EXPECT_EQ(bytes[4 + 12 + 1 + 6], 0xE9);  // the fourth unit, e acute, low byte first
  EXPECT_EQ(bytes[4 + 12 + 1 + 6 + 1], 0x00);

  // The level's topics made other questions before the save is read: the save's replace them.
  Suspect* loaded = suspect("venn2");
  loaded->ApplyTopicEntry("dlg2.venn.a", "");
  loaded->ApplyTopicEntry("dlg2.venn.c", "");
  ASSERT_TRUE(restore(*loaded, bytes));
  ASSERT_EQ(keys(*loaded), keys(*venn));
  for (size_t i = 0; i < venn->GetQuestions().size(); ++i) {
    const SuspectQuestion& a = *venn->GetQuestions()[i];
    const SuspectQuestion& b = *loaded->GetQuestions()[i];
    EXPECT_EQ(a.condition, b.condition);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.open, b.open);
    EXPECT_EQ(a.asked, b.asked);
    ASSERT_EQ(a.replicas.size(), b.replicas.size());
    for (size_t r = 0; r < a.replicas.size(); ++r) {
      EXPECT_EQ(a.replicas[r].text, b.replicas[r].text);
      EXPECT_EQ(a.replicas[r].speaker, b.replicas[r].speaker);
    }
  }
  EXPECT_EQ(question(*loaded, "dlg2.venn.a")->text, L"Caf\u00E9 \u201CAzur\u201D");
  EXPECT_FLOAT_EQ(loaded->GetX(), 12.5f);
  EXPECT_EQ(loaded->CountNewQuestions(), 1);
  EXPECT_EQ(record(*loaded), bytes);

  // Cut anywhere, or with a byte too many, the record is refused and nothing changes.
  Suspect* kept = suspect("venn3");
  kept->ApplyTopicEntry("q.own", "");
  for (size_t size = 0; size < bytes.size(); ++size) {
    EXPECT_FALSE(restore(*kept, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))))
        << size;
  }
  std::vector<uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(restore(*kept, longer));
  // A count the record cannot hold.
  std::vector<uint8_t> huge = bytes;
  huge[3] = 0x7F;
  EXPECT_FALSE(restore(*kept, huge));
  EXPECT_EQ(keys(*kept), std::vector<std::string>({"q.own"}));
}

}  // namespace
}  // namespace gametest

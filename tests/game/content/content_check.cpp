#include "tests/game/content/content_check.h"

#include "engine/file/a_file.h"
#include "engine/file/a_filebuffer.h"
#include "engine/gfx/a_font.h"
#include "engine/gfx/a_image.h"
#include "engine/gfx/a_imagemanager.h"
#include "engine/kernel/a_application.h"
#include "engine/locale/a_localeserver.h"
#include "engine/sound/a_music.h"
#include "engine/sound/a_soundmanager.h"
#include "engine/util/a_cacheserver.h"
#include "engine/util/a_format.h"
#include "engine/util/a_includelimit.h"
#include "engine/util/a_optionsfile.h"
#include "engine/util/a_stringlist.h"
#include "game/core/level_names.h"
#include "game/core/message_box_queue.h"
#include "game/core/names.h"
#include "game/core/player_profile.h"
#include "game/core/names_expected.h"
#include "game/objects/spy_object.h"
#include "game/rooms/spy_room.h"
#include "game/bonus/bonus_round.h"
#include "game/bonus/bonus_round_factory.h"
#include "game/screens/credits_effect.h"
#include "game/screens/scene_player.h"
#include "game/bonus/dish.h"
#include "game/bonus/reagent.h"
#include "game/services/cross_button.h"
#include "game/services/evidence.h"
#include "game/services/particles_manager.h"
#include "gui/a_guibuttonbase.h"
#include "gui/a_guieditbox.h"
#include "gui/a_guiimagebutton.h"
#include "gui/a_guiserver.h"
#include "gui/a_guistatictext.h"
#include "gui/a_guieventargs.h"
#include "gui/a_guiwidget.h"
#include "gui/a_guiwidgetfactory.h"
#include "platform/crt.h"
#include "platform/flash/swf.h"
#include "tests/game/support/fake_game_context.h"
#include "tests/support/log_capture.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace contentcheck {

namespace {

namespace fs = std::filesystem;

// Log lines the loaders write when all is well. Every other line is a problem.
const char* const kQuietLines[] = {
    "parsing started", "parsing finished", "Objects caching started", "Objects caching finished successfully",
    "Cached image: ", "Constructing room [",
};

// Texture format codes of the splash pictures (R5G6B5, A8R8G8B8).
const int kSplashFormat16 = 23;
const int kSplashFormat32 = 21;
// The button sheets that carry captions, and how far in from either end (in the sheet's pixels) a
// caption must stay: clear of the ornaments, or of the rim where a sheet has none.
const struct {
  const char* sheet;
  float margin;
} kCaptionMargins[] = {{"button_large", 23.0f}, {"button_small", 23.0f}, {"button_panel", 9.0f}, {"button_menu", 9.0f}};
// A line's height holds room below the letters; so much of it may hang out of a text's box.
const float kTextHeightSlack = 4.0f;
// A glyph's pixel at least this opaque is ink.
const uint32_t kInkAlpha = 96;
// Level files are looked for up to this number.
const int kMaxLevelFiles = 99;
// The size a cut scene's frame has in the main GUI script.
const int kSceneWidth = 640;
const int kSceneHeight = 400;
// A last frame whose pixels all lie this close to one colour (in each channel) is a blank.
const int kBlankFrameSpread = 8;
// A thing to find must give the eye and the mouse something to take: its picture holds at least so
// many pixels of alpha kFairAlpha or more, spanning at least kFairExtent pixels across and down.
const int kFairExtent = 16;
const int kFairPixels = 150;
const uint32_t kFairAlpha = 128;
// A trace of the desk shows in the lens when so many of its pixels (those of alpha kTraceAlpha or
// more, which also count for its reach) differ from the scene under them by kTraceContrast in
// brightness.
const uint32_t kTraceAlpha = 24;
const int kTraceContrast = 48;
const int kTracePixels = 40;

// Texts that name a find, by the words they name it with; the find is "room.thing", a thing a chapter
// asks for or the evidence a chapter's round pins to the board. What a text names must be found by
// the time the player reads it: a chapter's closing note and its round come once its lists are done,
// before the round's own evidence is pinned; the ending comes after every chapter; a found thing's
// note or card comes with it, so what it names was found in an earlier chapter (a round's evidence
// once the round is over). A text of a round's own script belongs to the chapter that plays the round.
// A line of the salon ("dlg<N>.<passenger>.<question>", its talk "_1", "_2p" ...) comes in chapter N
// once its question is raised: by then the player has the earlier chapters' finds and, of chapter N's,
// the find the question waits for, or the one that raises a question it waits for.
// Where a text rests on what a find showed (a test's result, a word on a card), `shows` is the words
// the find's own notes, card or line say.
struct NamedFind {
  const char* key;
  const char* words;
  const char* find;
  const char* roundClass = nullptr;
  const char* shows = nullptr;
};
const NamedFind kNamedFinds[] = {
    {"lev1.bonus_info", "torn photograph", "stateroom.torn_photo"},
    {"lev2.bonus_info", "order slips", "galley.order_slip", nullptr, "night's slips"},
    {"lev2.regular_end", "The cocoa", "stateroom.cocoa_cup"},
    {"lev4.bonus_info", "rosary from the chapel rail", "chapel.jet_beads", nullptr, "rail"},
    {"lev4.completed", "Madame Ferrant's rosary", "chapel.jet_beads"},
    {"lev4.completed", "at the chapel rail", "chapel.jet_beads", nullptr, "hanging on the rail"},
    {"lev4.completed", "The boy's slate", "chapel.chalk_slate"},
    {"lev4.completed", "from eleven to 12.20", "chapel.chalk_slate", nullptr, "Out 12.20"},
    {"lev4.completed", "both cups went up", "galley.cocoa_slips", nullptr, "two cups of cocoa"},
    {"lev4.regular_end", "Madame Ferrant's beads", "chapel.jet_beads"},
    {"lev4.regular_end", "left hanging on the rail", "chapel.jet_beads", nullptr, "hanging on the rail"},
    {"lev5.bonus_info", "stained glove", "library.stained_glove"},
    {"polish.question", "stain on the glove", "library.stained_glove", names::kPolishClass},
    {"polish.result_text", "Miss Venn's coral lacquer", "venn_cabin.coral_lacquer", names::kPolishClass},
    {"polish.result_text", "neck of the dropper bottle", "galley.dropper_bottle", names::kPolishClass},
    {"polish.right_text", "coral nails", "venn_cabin.coral_lacquer", names::kPolishClass},
    {"polish.right_text", "dropper bottle", "galley.dropper_bottle", names::kPolishClass},
    {"lev5.completed", "that glove", "library.stained_glove"},
    {"lev5.completed", "coral nails", "venn_cabin.coral_lacquer"},
    {"lev6.bonus_info", "The puzzle box from B-14", "ashcombe_room.puzzle_box"},
    {"msg0.venn_cabin.coral_lacquer", "dropper bottle", "galley.dropper_bottle"},
    {"evd.galley.cocoa_tin", "his cup", "stateroom.cocoa_cup"},
    {"evd.stateroom.photograph", "both halves", "stateroom.torn_photo"},
    {"evd.venn_cabin.coral_lacquer", "dropper bottle", "galley.dropper_bottle"},
    {"evd.chapel.chalk_slate", "Both cups of cocoa", "galley.cocoa_slips"},
    {"evd.chapel.visitors_book", "violet ink of her letter", "library.ferrant_letter"},
    {"evd.chapel.beads_told", "rosary from the chapel rail", "chapel.jet_beads", nullptr, "hanging on the rail"},
    {"evd.chapel.beads_told", "The boy's slate", "chapel.chalk_slate", nullptr, "Out 12.20"},
    {"evd.library.glove_test", "stain on the glove", "library.stained_glove"},
    {"evd.library.glove_test", "dropper bottle", "galley.dropper_bottle"},
    {"evd.library.glove_test", "Miss Venn's lacquer", "venn_cabin.coral_lacquer"},
    {"msg0.ashcombe_room.grey_glove", "its fellow, in the library", "library.stained_glove"},
    {"msg0.ashcombe_room.grey_glove", "shellac on the forefinger", "library.glove_test", nullptr, "shellac"},
    {"evd.ashcombe_room.grey_glove", "grey glove left in the library", "library.stained_glove"},
    {"msg0.ashcombe_room.shellac_tin", "neck of the dropper bottle", "galley.dropper_bottle"},
    {"msg0.ashcombe_room.shellac_tin", "The same varnish", "library.glove_test", nullptr, "dropper bottle"},
    {"msg0.ashcombe_room.watch_screws", "desk drawer", "library.harlan_telegram"},
    {"evd.ashcombe_room.digitalis_carton", "I know where the other is", "galley.dropper_bottle"},
    {"evd.ashcombe_room.shellac_tin", "neck of the dropper bottle", "library.glove_test", nullptr, "dropper bottle"},
    {"evd.ashcombe_room.shellac_tin", "forefinger of the grey glove", "library.glove_test", nullptr, "shellac"},
    {"evd.ashcombe_room.watch_screws", "picked desk drawer", "library.harlan_telegram"},
    {"evd.ashcombe_room.tray_cloth", "The second cup", "galley.cocoa_slips"},
    {"evd.ashcombe_room.jeweller_letter", "From Sir Aubrey's puzzle box", "ashcombe_room.puzzle_box"},
    {"dlg2.ferrant.photograph", "torn photograph", "stateroom.torn_photo"},
    {"dlg2.ferrant.photograph_1p", "torn in two", "stateroom.torn_photo"},
    {"dlg2.ferrant.diary", "His diary", "stateroom.diary"},
    {"dlg2.ferrant.diary_1p", "Sir Aubrey kept his appointments in his diary", "stateroom.diary"},
    {"dlg2.ferrant.diary_1p", "down to his buyer in New York", "stateroom.diary", nullptr, "N.Y. buyer"},
    {"dlg2.ashcombe.cocoa_1p", "Sir Aubrey took cocoa at night", "stateroom.cocoa_cup"},
    {"dlg2.venn.order_slip", "steward's slip", "galley.order_slip"},
    {"dlg2.venn.order_slip_1p", "order slip for B-12", "galley.order_slip", nullptr, "B-12"},
    {"dlg3.ferrant.letter", "Your letter", "library.ferrant_letter"},
    {"dlg3.ferrant.letter_1p", "violet ink", "library.ferrant_letter", nullptr, "violet ink"},
    {"dlg3.ferrant.paste_1p", "Copies, Madame", "library.ferrant_letter"},
    {"dlg3.ashcombe.books", "The firm's books", "library.ferrant_letter"},
    {"dlg3.ashcombe.wax", "Sir Aubrey's seal", "library.sealing_wax", nullptr, "seal"},
    {"dlg3.ashcombe.wax_1p", "Red sealing wax", "library.sealing_wax"},
    {"dlg3.ashcombe.dropper", "The dropper bottle", "galley.dropper_bottle"},
    {"dlg3.ashcombe.dropper_1p", "Tincture of digitalis", "galley.dropper_bottle", nullptr, "digitalis"},
    {"dlg3.venn.pen", "The fountain pen", "library.fountain_pen"},
    {"dlg3.venn.pen_1p", "K. & A.", "library.fountain_pen", nullptr, "K. & A."},
    {"dlg4.ferrant.beads", "The jet beads", "chapel.jet_beads"},
    {"dlg4.ferrant.beads_1p", "hanging on the chapel rail", "chapel.jet_beads", nullptr, "hanging on the rail"},
    {"dlg4.ferrant.chapel_1p", "chaplain's boy", "chapel.chalk_slate", nullptr, "6 lit at 11, for the lady"},
    {"dlg4.ferrant.chapel_1p", "twenty past twelve", "chapel.chalk_slate", nullptr, "Out 12.20"},
    {"dlg4.ashcombe.watch_1p", "pocket watch ran down at ten to twelve", "stateroom.pocket_watch"},
    {"dlg4.ashcombe.drops_1p", "How much digitalis", "galley.dropper_bottle"},
    {"dlg4.venn.lacquer_1p", "neck of the dropper bottle", "galley.dropper_bottle", nullptr, "red smear on its neck"},
    {"dlg5.ashcombe.glove", "The glove", "library.stained_glove"},
    {"dlg5.ashcombe.glove_1p", "grey kid glove", "library.stained_glove"},
    {"dlg5.venn.glove", "The glove", "library.stained_glove"},
    {"dlg5.venn.glove_1p", "red stain on the forefinger", "library.stained_glove"},
    {"dlg5.venn.true_name_1p", "Hatton Garden", "venn_cabin.shop_photograph", nullptr, "Hatton Garden"},
    {"dlg6.ashcombe.book", "The hollowed book", "library.hollow_book"},
    {"dlg6.ashcombe.book_1p", "A volume of sermons", "library.hollow_book"},
    {"dlg6.ashcombe.year_3p", "signed for with an A", "galley.cocoa_slips"},
    {"dlg6.venn.box", "The puzzle box", "ashcombe_room.puzzle_box"},
    {"dlg6.venn.box_1p", "in Mr Ashcombe's stateroom", "ashcombe_room.puzzle_box", nullptr, "under the bench"},
    {"end.dawn", "Wednesday", "stateroom.diary", nullptr, "Wednesday the seventeenth"},
    {"end.dawn", "the seventeenth of October", "stateroom.diary"},
    {"end.salon.text", "Sir Aubrey Kestwell did not die of his heart", "galley.dropper_bottle", nullptr, "would stop a strong one"},
    {"end.salon.text", "He was poisoned with digitalis", "galley.dropper_bottle", nullptr, "digitalis"},
    {"end.salon.text", "in his cocoa", "stateroom.cocoa_cup"},
    {"end.ashcombe.text", "who takes ten drops of digitalis morning and night for his heart", "ashcombe_room.digitalis_carton",
     nullptr, "ten drops morning and night"},
    {"end.ashcombe.text", "At twenty to twelve the steward carried Sir Aubrey his cocoa", "galley.order_slip", nullptr, "twenty to twelve"},
    {"end.ashcombe.text", "At five to twelve a second cup went up to B-12", "galley.cocoa_slips", nullptr, "11.55"},
    {"end.ashcombe.text", "signed for with an A", "galley.cocoa_slips"},
    {"end.ashcombe.text", "The tray cloth it went up on lay under your bed", "ashcombe_room.tray_cloth", nullptr, "under the bed"},
    {"end.ashcombe.text", "in that cup was enough digitalis to stop any heart", "galley.dropper_bottle", nullptr, "would stop a strong one"},
    {"end.evidence.text", "The dropper bottle in the galley", "galley.dropper_bottle"},
    {"end.evidence.text", "a few drops gone", "galley.dropper_bottle", nullptr, "a few drops gone"},
    {"end.evidence.text", "with shellac on its neck", "library.glove_test", nullptr, "dropper bottle"},
    {"end.evidence.text", "The grey kid glove from the library", "library.stained_glove"},
    {"end.evidence.text", "its forefinger stained with the same shellac", "library.glove_test", nullptr, "shellac"},
    {"end.evidence.text", "the varnish of a clock-maker's bench", "library.glove_test", nullptr, "clock-maker's varnish"},
    {"end.evidence.text", "Sir Aubrey's desk, picked and searched by oily, clever fingers", "library.harlan_telegram", nullptr, "searched the desk"},
    {"end.evidence.text", "brass filings", "library.harlan_telegram"},
    {"end.evidence.text", "a watch screw", "library.harlan_telegram"},
    {"end.evidence.text", "a thumbprint in clock oil", "library.harlan_telegram"},
    {"end.paste.heading", "The Paste Stone", "ashcombe_room.jeweller_letter", nullptr, "copied in paste"},
    {"end.paste.text", "In 1922 the firm was drowning", "ashcombe_room.account_book", nullptr, "a loss on every page"},
    {"end.paste.text", "You sold the Harrowgate Sapphire in secret and had Brocard of the Rue de la Paix cut a copy in paste",
     "ashcombe_room.jeweller_letter", nullptr, "copied in paste"},
    {"end.paste.text", "His receipt bears your initials: Paid, 3 000 fr. - L.A.", "ashcombe_room.jeweller_letter", nullptr, "receipted"},
    {"end.paste.text", "For six years the copy passed for the stone", "ashcombe_room.jeweller_letter", nullptr, "1922"},
    {"end.paste.text", "But Mr Harlan's jeweller was to test it on the pier", "library.harlan_telegram", nullptr, "test the stone on the pier"},
    {"end.case.heading", "The Empty Case", "stateroom.sapphire_case", nullptr, "nothing in it"},
    {"end.case.text", "That night you opened his travelling case with his own key", "stateroom.sapphire_case", nullptr, "its own key"},
    {"end.case.text", "and took the paste stone", "ashcombe_room.jeweller_letter", nullptr, "copied in paste"},
    {"end.case.text", "You hid it in a volume of sermons", "library.hollow_book", nullptr, "a volume of sermons"},
    {"end.case.text", "and his puzzle box, which you could not open", "ashcombe_room.puzzle_box", nullptr, "it beat him"},
    {"end.case.text", "under your bench", "ashcombe_room.puzzle_box", nullptr, "under the bench"},
    {"end.others.text", "Miss Venn goes ashore as Cora Harrowgate", "venn_cabin.shop_photograph", nullptr, "Harrowgate"},
    {"end.others.text", "without the proof she sought", "venn_cabin.mother_letter", nullptr, "still not proved"},
    {"end.others.text", "but her letter to her mother in Bristol", "venn_cabin.mother_letter", nullptr, "Bristol"},
    {"end.others.text", "can say that the stone which bore her father's name", "venn_cabin.shop_photograph", nullptr, "bears that name"},
    {"end.others.text", "was sold in 1922", "ashcombe_room.jeweller_letter", nullptr, "1922"},
    {"end.sapphire.heading", "The True Sapphire", "ashcombe_room.jeweller_letter", nullptr, "copied in paste"},
    {"end.sapphire.text", "The underwriters will pay nothing for a paste stone", "ashcombe_room.jeweller_letter", nullptr, "copied in paste"},
    {"end.sapphire.text", "And the true Harrowgate Sapphire, sold in 1922, is somewhere in the world still", "ashcombe_room.jeweller_letter",
     nullptr, "1922"},
};

// What the ending tells that rests on no find: where and when it happens, what is said and done in
// the salon and at the pier, and the titles of its cards. With the table of named finds it holds
// every word of the ending (see checkEndingClaims), so that a claim added to it is one or the other.
const struct {
  const char* key;
  const char* words;
} kEndingTold[] = {
    {"end.dawn", "At first light the Vesperdale comes up the bay to New York"},
    {"end.salon.heading", "The Palm Salon"},
    {"end.salon.text", "Captain Talvek has the doors of the Palm Salon closed before the ship docks"},
    {"end.salon.text", "Madame Ferrant, Mr Ashcombe and Miss Venn wait among the palms"},
    {"end.salon.text", "says Dolbrec"},
    {"end.salon.text", "on the second night out, and the one who did it is in this room"},
    {"end.ashcombe.heading", "Mr Lionel Ashcombe"},
    {"end.ashcombe.text", "Sir Aubrey's partner for thirty years"},
    {"end.ashcombe.text", "It was you, Mr Ashcombe, and"},
    {"end.evidence.heading", "The Evidence"},
    {"end.evidence.text", "There are no bench-men aboard, Mr Ashcombe. There is you"},
    {"end.paste.text", "and then the whole world would know. So Sir Aubrey could not be allowed to land"},
    {"end.case.text", "so that we should all look for a thief"},
    {"end.case.text", "A thief would have sold the stone"},
    {"end.proved.heading", "Proved"},
    {"end.proved.text", "Mr Ashcombe takes off his spectacles and polishes them for a long time"},
    {"end.proved.text", "Thirty years at the bench,' he says at last, 'while he dined with dukes.' He says nothing more"},
    {"end.proved.text", "When the Vesperdale docks, two men of the New York police come aboard, quietly, as Captain Talvek asked, and take "
                        "Mr Ashcombe ashore between them"},
    {"end.others.heading", "Madame Ferrant, Miss Venn"},
    {"end.others.text", "Madame Ferrant sings Tosca on the twentieth, and there is a ticket for Mr Dolbrec at the door"},
    {"end.sapphire.text", "The Alder Star Line keeps its quiet: the New York papers say only that a passenger died at sea"},
    {"end.sapphire.text", "Breakfast first, old man,' says Colonel Quist. 'Then the sapphire"},
    {"end.title", "The End"},
    {"end.thanks", "Thank you for sailing with the Vesperdale"},
};

// The salon's questions that rest on no find: what a passenger is, what all aboard know, or what a
// passenger has said. Every other question, or a line of its talk, has its row in the table of named
// finds, which holds it to what raises it (see checkQuestionsHeld).
const char* const kQuestionsOnTalk[] = {
    "dlg2.ferrant.sir_aubrey", "dlg2.ashcombe.partner", "dlg2.venn.name",     "dlg2.venn.letters",     "dlg3.ashcombe.expert",
    "dlg3.venn.harlan",        "dlg3.venn.headache",    "dlg4.venn.cabin",    "dlg5.ferrant.debts",    "dlg5.ferrant.brocard",
    "dlg5.ashcombe.brocard",   "dlg5.venn.night",       "dlg6.ferrant.new_york", "dlg6.ferrant.ashcombe", "dlg6.venn.home",
};

// Words that name one find alone: a line of the lists that bears one names a second thing by it, and
// the player takes the one for the other; a note or card that says one names that find, and is held
// to it as the table's texts are.
const struct {
  const char* word;
  const char* find;
} kFindWords[] = {{"wireless", "library.harlan_telegram"}, {"boy", "chapel.chalk_slate"}};

// Words that may stand before "room" in a text without making a place of it ("the room", "a lit
// room"): any other ("the writing room") names a place, which must be on the ship's plan.
const char* const kRoomDeterminers[] = {"the", "this", "that", "a", "any", "every", "each", "no", "one", "his", "her",
                                        "my", "your", "our", "their", "its", "lit", "with", "to", "same", "other", "next"};

// What a search room's drawn things read as: each object of objects.ini says it in its Reads, and
// the things the room's picture paints say it in background.ini, section Background (a key for each);
// both are comma-separated names, as a player looking at the thing would give it.
const char* const kReadsKey = "Reads";
const char* const kPaintedFile = "background.ini";
const char* const kPaintedSection = "Background";

// A name as a player reads it: its noun (the last word before "of", "to", "and" ...) and the other
// words, each cut to a stem that a word's singular and plural share ("eggs", "egg": "egg"; "lilies",
// "lily": "lily"), without counts and articles. "Tin of cocoa" is the noun "tin" with "cocoa".
struct Reading {
  std::string text;
  std::string noun;
  std::set<std::string> words;
};

std::string stemOf(std::string word) {
  auto ends = [&](const char* tail) {
    const size_t n = std::strlen(tail);
    return word.size() > n && word.compare(word.size() - n, n, tail) == 0;
  };
  if (ends("ies") && word.size() > 4) {
    word.replace(word.size() - 3, 3, "y");
  } else if (ends("es")) {
    word.resize(word.size() - 2);
  } else if (ends("s") && !ends("ss") && !ends("us") && !ends("is")) {
    word.resize(word.size() - 1);
  }
  if (ends("e")) word.resize(word.size() - 1);
  return word;
}

Reading readingOf(const std::string& phrase) {
  static const std::set<std::string> kLeftOut = {"a",    "an",  "the",   "one", "two", "three", "four",
                                                 "five", "six", "some", "its", "their", "his", "her"};
  static const std::set<std::string> kJoins = {"of", "to", "for", "and", "with", "in", "on", "from"};
  Reading reading;
  reading.text = phrase;
  std::vector<std::string> before, after;
  std::string word;
  int depth = 0;
  auto take = [&]() {
    while (!word.empty() && (word.back() == '\'' || word.back() == '-')) word.pop_back();
    if (word.size() > 2 && word.compare(word.size() - 2, 2, "'s") == 0) word.resize(word.size() - 2);
    if (!word.empty() && !kLeftOut.count(word)) {
      if (kJoins.count(word)) {
        if (!before.empty()) after.push_back("");
      } else {
        (after.empty() ? before : after).push_back(stemOf(word));
      }
    }
    word.clear();
  };
  for (char c : phrase + " ") {
    const unsigned char u = static_cast<unsigned char>(c);
    if (c == '(') ++depth;
    if (c == ')') depth = std::max(0, depth - 1);
    if (depth > 0 || c == ')') continue;
    if (std::isalnum(u) || u >= 0x80 || ((c == '-' || c == '\'') && !word.empty())) {
      word.push_back(static_cast<char>(std::tolower(u)));
    } else {
      take();
    }
  }
  if (before.empty()) return reading;
  reading.noun = before.back();
  before.pop_back();
  for (const auto* list : {&before, &after}) {
    for (const std::string& w : *list) {
      if (!w.empty()) reading.words.insert(w);
    }
  }
  return reading;
}

// Two readings of one kind of thing: the same noun, and one's words all among the other's ("pie" and
// "apple pie"; not "mantel clock" and "longcase clock").
bool sameKind(const Reading& a, const Reading& b) {
  auto within = [](const std::set<std::string>& some, const std::set<std::string>& all) {
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
  };
  return !a.noun.empty() && a.noun == b.noun && (within(a.words, b.words) || within(b.words, a.words));
}

std::vector<Reading> readingsOf(const std::string& list) {
  std::vector<Reading> out;
  std::stringstream in(list);
  std::string phrase;
  while (std::getline(in, phrase, ',')) {
    Reading reading = readingOf(phrase);
    if (reading.noun.empty()) continue;
    const size_t start = phrase.find_first_not_of(" \t");
    reading.text = phrase.substr(start, phrase.find_last_not_of(" \t") + 1 - start);
    out.push_back(reading);
  }
  return out;
}

class Checker {
 public:
  Checker(const std::string& folder, qp2dtest::LogCapture& log) : m_folder(folder), m_log(log) {}

  std::vector<std::string> run() {
    aFileServer& files = aApplication::lpSingleton->getFileServer();
    files.setAssign("data", m_folder);
    m_log.clear();
    // The game's widget kinds and rounds find the managers through the game's context.
    m_context.imageManager = &m_images;
    m_context.soundManager = &m_sounds;

    checkSettings();
    checkCache();
    loadTexts();
    loadPictures();
    loadSounds();
    checkMusic();
    loadGui();
    checkWidgets();
    checkTextsFit(m_gui->GetRootWidget());
    checkPlayedTextsFit();
    checkPlayedMessagesFit();
    checkResources();
    checkParticles();
    checkCredits();
    checkTexts();
    checkListFaces(m_gui->GetRootWidget());
    checkSplashes();
    checkSignature();
    checkAmbience();
    checkScenes();
    checkRooms();
    checkSearchRooms();
    checkDetectiveRoom();
    checkFindsNamed();
    checkQuestionsHeld();
    checkEndingClaims();
    checkEscapes();
    checkRoomsNamed();
    if (m_boxes) m_boxes->Forget();
    m_boxes.reset();
    m_gui.reset();

    for (const std::string& line : m_log.lines()) {
      bool quiet = false;
      for (const char* text : kQuietLines) quiet = quiet || line.find(text) != std::string::npos;
      if (!quiet) problem("log: " + line);
    }
    return m_problems;
  }

 private:
  void problem(const std::string& text) { m_problems.push_back(text); }

  std::string path(const std::string& dataPath) const {
    const std::string prefix = "data:";
    return dataPath.compare(0, prefix.size(), prefix) == 0 ? m_folder + dataPath.substr(prefix.size()) : dataPath;
  }

  // Lines of a text file read through the engine (packages included).
  std::vector<std::string> lines(const std::string& file) {
    std::vector<std::string> out;
    aStringList list(file);
    for (list.first(); !list.isEnd(); list.next()) out.push_back(list.getLine());
    return out;
  }

  void checkSettings() {
    aOptionsFile settings(names::kSettingsFile);
    if (settings.getValue(names::kSettingsSection, names::kSupportTextKey).empty()) {
      problem(std::string("settings: no ") + names::kSupportTextKey);
    }
  }

  // The targets are made again from their sources, so that the sources are decoded every time.
  void checkCache() {
    if (!file_exists(names::kCacheList)) {
      problem(std::string("missing ") + names::kCacheList);
      return;
    }
    aCacheServer cache;
    cache.loadList(names::kCacheList);
    for (const auto& object : cache.getObjects()) {
      if (const auto* image = dynamic_cast<const aCacheServer::CacheImage*>(object.get())) {
        fs::remove(aApplication::lpSingleton->getFileServer().manglePath(image->m_targetFile));
      }
    }
    if (!cache.cacheAll()) problem(std::string("the image cache failed on ") + names::kCacheList);
  }

  void loadTexts() {
    m_locale = std::make_unique<aLocaleServer>();
    for (const char* file : names::kLocaleFiles) {
      const std::string name = std::string(names::kLocaleFolder) + file;
      if (!file_exists(name)) problem("missing " + name);
      m_locale->loadFile(name, "");
    }
  }

  // Every list of the game, with every picture it names.
  void loadPictures() {
    const struct {
      const char* list;
      const char* group;
    } kLists[] = {{names::kMainImageList, ""},           {names::kImageList, ""},
                  {names::kMapImageList, ""},            {names::kTitleImageList, names::kTitleGroup},
                  {names::kCluesImageList, ""},          {names::kParticlesImageList, ""},
                  {names::kCreditsImageList, names::kCreditsGroup}};
    for (const auto& list : kLists) loadImageList(list.list, list.group);
  }

  void loadImageList(const std::string& list, const std::string& group) {
    if (!file_exists(list)) {
      problem("missing " + list);
      return;
    }
    m_images.loadImageList(list, group);
    for (const std::string& line : lines(list)) {
      const size_t dot = line.rfind('.');
      if (dot == std::string::npos) continue;  // the manager has logged the line
      const aImage* image = m_images.getImage(line.substr(0, dot), group);
      if (image && (image->getWidth() == 0 || image->getHeight() == 0)) {
        problem(list + ": picture does not load: " + line.substr(0, line.find(' ', dot)));
      }
    }
  }

  void loadSounds() {
    for (const char* list : {names::kSoundList, names::kAmbientSoundList}) {
      if (!file_exists(list)) problem(std::string("missing ") + list);
      m_sounds.loadSoundList(list, "");
    }
  }

  void checkMusic() {
    std::vector<std::string> tracks = {names::kMenuMusic};
    std::vector<std::string> playlist = lines(names::kPlaylist);
    for (const std::string& line : playlist) tracks.push_back(names::kMusicFolder + line);
    for (const std::string& track : tracks) {
      if (!aMusic(track).isLoaded()) problem("music does not load: " + track);
    }
    m_levelCount = 0;
    while (file_exists(levelFile(m_levelCount + 1))) ++m_levelCount;
    if (static_cast<int>(playlist.size()) < m_levelCount) {
      problem("the playlist has fewer tracks than the game has levels (" + std::to_string(m_levelCount) + ")");
    }
  }

  static std::string levelFile(int level) {
    char name[128];
    std::snprintf(name, sizeof name, names::kLevelFilePattern, level);
    return name;
  }

  void loadGui() {
    m_gui = std::make_unique<GUI::Server>(&m_images, &m_sounds);
    if (!file_exists(names::kMainGuiScript)) problem(std::string("missing ") + names::kMainGuiScript);
    m_gui->load(names::kMainGuiScript);
    m_gui->InitializeWidgets();
    // Texts are drawn at the scale the game gives the whole tree.
    m_gui->GetRootWidget()->SetFontSize(1.0f);
  }

  // The widget of a row, searched under its scope; null after noting the problem.
  GUI::Widget* findWidget(const char* scope, const char* name) {
    GUI::Widget* root = m_gui->GetRootWidget();
    if (scope) {
      root = root->FindChild(scope, true);
      if (!root) return nullptr;  // the scope's own row notes it
    }
    GUI::Widget* widget = root->FindChild(name, true);
    if (!widget) problem(std::string("GUI: no widget ") + name + (scope ? std::string(" in ") + scope : ""));
    return widget;
  }

  // A widget's name for a problem line: its own, else its parent's with the child's place.
  static std::string describe(const GUI::Widget& widget) {
    if (!widget.GetName().empty() || !widget.GetParent()) return widget.GetName();
    return describe(*widget.GetParent()) + "/" + widget.GetType();
  }

  static std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

  // Where a caption of `font` at `size` lies across a box of `width` when centred in it.
  static std::pair<float, float> centred(aFont& font, float size, const std::wstring& text, float width) {
    font.setScale(size);
    float widest = 0.0f;
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find(L'\n', start);
      if (end == std::wstring::npos) end = text.size();
      widest = std::max(widest, font.getTextSize(text.substr(start, end - start)).width);
      start = end + 1;
    }
    return {(width - widest) / 2.0f, (width + widest) / 2.0f};
  }

  // Every caption of a button sheet stays between the sheet's ornaments or rim, and every text of the
  // script fits the height of its box: a player would see them run over the picture or the box.
  void checkTextsFit(GUI::Widget* widget) {
    if (!widget) return;
    if (auto* button = dynamic_cast<GUI::ImageButton*>(widget)) {
      const aRect& sheet = button->GetPictureRect(GUI::ImageButton::kNormal);
      const aImage* picture = button->GetPicture(GUI::ImageButton::kNormal);
      float margin = -1.0f;
      for (const auto& row : kCaptionMargins) {
        const aImage* image = m_images.getImage(row.sheet, "");
        if (picture && image && picture->getTexture() == image->getTexture()) margin = row.margin;
      }
      if (margin >= 0.0f && sheet.width > 0) {
        const float clear = margin * button->GetWidth() / sheet.width;
        auto fits = [&](const GUI::Widget& owner, float left, float width) {
          aFont* font = owner.GetFont();
          if (owner.GetText().empty() || !font) return;
          const auto span = centred(*font, owner.GetFontSize(), owner.GetText(), width);
          if (left + span.first < clear || left + span.second > button->GetWidth() - clear) {
            problem("GUI: the caption \"" + narrow(owner.GetText()) + "\" of " + describe(owner) + ", " +
                    std::to_string(static_cast<int>(span.second - span.first)) +
                    " pixels wide, runs over its button's ornaments or rim, " +
                    std::to_string(static_cast<int>(button->GetWidth() - 2 * clear)) + " pixels apart");
          }
        };
        if (button->GetTextHorzAlign() == 1) fits(*button, 0.0f, button->GetWidth());
        for (GUI::Widget* child : button->GetChildren()) {
          if (dynamic_cast<GUI::StaticText*>(child)) fits(*child, static_cast<float>(child->GetX()), child->GetWidth());
        }
      }
    }
    if (auto* button = dynamic_cast<GUI::ButtonBase*>(widget)) checkCaptionLines(*button);
    if (auto* text = dynamic_cast<GUI::StaticText*>(widget)) {
      if (!text->GetText().empty() && text->GetTextHeight() > text->GetHeight() + kTextHeightSlack) {
        problem("GUI: the text \"" + narrow(text->GetText()).substr(0, 40) + "\" of " + describe(*text) + " is " +
                std::to_string(static_cast<int>(text->GetTextHeight())) + " pixels high in a box of " +
                std::to_string(text->GetHeight()));
      }
    }
    for (GUI::Widget* child : widget->GetChildren()) checkTextsFit(child);
  }

  // The rows of the glyph's cell that hold ink, at the font's own size: first and one past the
  // last; none for a blank.
  std::pair<int, int> inkRows(const aFont& font, wchar_t c) {
    const auto key = std::make_pair(&font, c);
    const auto known = m_ink.find(key);
    if (known != m_ink.end()) return known->second;
    std::pair<int, int> rows{0, 0};
    const aRect cell = font.getGlyph(static_cast<uint16_t>(c));
    const aImage& sheet = font.getTexture();
    for (int y = 0; y < cell.height; ++y) {
      for (int x = 0; x < cell.width; ++x) {
        if ((sheet.getPixel(cell.x + x, cell.y + y) >> 24) < kInkAlpha) continue;
        if (rows.second == 0) rows.first = y;
        rows.second = y + 1;
        break;
      }
    }
    return m_ink[key] = rows;
  }

  // Every line of a button's caption has its letters inside the button's height, where the button
  // puts the line.
  void checkCaptionLines(GUI::ButtonBase& button) {
    const std::wstring& text = button.GetText();
    aFont* font = button.GetFont();
    if (text.empty() || !font) return;
    const float step = button.GetCaptionLineStep();
    const float top = button.GetCaptionTop();
    const float scale = button.GetFontSize();
    size_t start = 0;
    for (int line = 0; start <= text.size(); ++line) {
      size_t end = text.find(L'\n', start);
      if (end == std::wstring::npos) end = text.size();
      int inkTop = INT32_MAX, inkBottom = 0;
      for (size_t at = start; at < end; ++at) {
        const std::pair<int, int> rows = inkRows(*font, text[at]);
        if (rows.second == 0) continue;
        inkTop = std::min(inkTop, rows.first);
        inkBottom = std::max(inkBottom, rows.second);
      }
      const float lineTop = top + static_cast<float>(line) * step;
      const float from = lineTop + inkTop * scale, to = lineTop + inkBottom * scale;
      if (inkBottom > 0 && (from < 0.0f || to > button.GetHeight())) {
        problem("GUI: line " + std::to_string(line + 1) + " of the caption \"" + narrow(text.substr(start, end - start)) + "\" of " +
                describe(button) + " has its letters from " + std::to_string(static_cast<int>(std::floor(from))) + " to " +
                std::to_string(static_cast<int>(std::ceil(to))) + " in a box of " + std::to_string(button.GetHeight()));
      }
      start = end + 1;
    }
  }

  // Texts the game puts into a box of the script as it plays must fit it as the script's own do:
  // the chapters' titles on the ship's plan and the panel, the replicas in the talk's frame. (A tip's
  // balloon grows with its text.)
  void checkPlayedTextsFit() {
    std::vector<std::string> titles;
    for (int level = 1; level <= m_levelCount; ++level) {
      titles.push_back("lev" + std::to_string(level) + "." + names::kLevelTitleSuffix);
    }
    checkTextsFitIn(names::kMapLevelTitle, titles);
    checkTextsFitIn(names::kInvName, titles);
    checkTextsFitIn(names::kTalkWindow, keysOf("dlg"));
    // The rooms' names on the case notes in the cabin, each on one line of its list.
    GUI::Widget* list = m_gui->GetRootWidget()->FindChild(names::kDolbrecRoomList, true);
    for (GUI::Widget* child : list ? list->GetChildren() : std::vector<GUI::Widget*>()) {
      auto* line = dynamic_cast<CrossButton*>(child);
      if (!line) continue;
      const std::wstring before = line->GetText();
      for (const std::string& key : keysOf(names::kRoomListPrefix)) {
        line->SetText(m_locale->getString(key));
        if (line->GetLineCount() > 1) {
          problem("GUI: the room's name \"" + narrow(m_locale->getString(key)) + "\" takes " + std::to_string(line->GetLineCount()) +
                  " lines of the case notes");
        }
      }
      line->SetText(before);
      break;
    }
  }

  void checkTextsFitIn(const char* name, const std::vector<std::string>& keys) {
    GUI::Widget* box = m_gui->GetRootWidget()->FindChild(name, true);
    if (!box) return;
    const std::wstring before = box->GetText();
    for (const std::string& key : keys) {
      box->SetText(m_locale->getString(key));
      checkTextsFit(box);
    }
    box->SetText(before);
  }

  // A note of Dolbrec's as its box shows it, laid out beside its picture by the game's own queue of
  // boxes: the text must fit the place the picture leaves it.
  void checkNoteFits(const std::string& box, const std::string& key, const aImage* image) {
    if (const std::wstring* text = m_locale->findString(key)) checkQueuedFits(box, key, *text, image);
  }

  // A text as the game's queue of boxes shows it in the box (beside the part of the picture, if any),
  // laid out in the box's text at its own font: it must fit the place the box gives it.
  void checkQueuedFits(const std::string& box, const std::string& key, const std::wstring& text, const aImage* image,
                       const aRect& part = aRect{}) {
    struct NoActions : MessageBoxQueue::Actions {
      void GoToMap() override {}
      void EnterSalon() override {}
      void EnterDetectiveRoom() override {}
      void HighlightRoomButtons() override {}
      void CloseLevel() override {}
      void RestartLevel() override {}
    };
    static NoActions actions;
    if (!m_boxes) {
      m_boxes = std::make_unique<MessageBoxQueue>(actions);
      m_boxes->SetupGui(m_gui.get());
    }
    if (!m_boxes->Queue(box, 0, text, image, nullptr, part)) return;
    if (GUI::Widget* shown = m_gui->GetRootWidget()->FindChild(box, true)) {
      GUI::Widget* place = shown->FindChild(names::kMsgBoxTextChild, true);
      const size_t before = m_problems.size();
      if (place) checkTextFits(*place);
      for (size_t i = before; i < m_problems.size(); ++i) m_problems[i] += " (" + key + " in " + box + ")";
    }
    GUI::EventArgs close;
    m_boxes->OnButton(close);
  }

  // A text of the script's own, or one the game puts into it, in its box: as high as the script's
  // texts may be (checkTextsFit), and no line wider than the box, as a word too long for a line is.
  void checkTextFits(GUI::Widget& box) {
    checkTextsFit(&box);
    auto* text = dynamic_cast<GUI::StaticText*>(&box);
    if (text && !text->GetText().empty() && text->GetTextWidth() > text->GetWidth()) {
      problem("GUI: the text \"" + narrow(text->GetText()).substr(0, 40) + "\" of " + describe(*text) + " is " +
              std::to_string(static_cast<int>(text->GetTextWidth())) + " pixels wide in a box of " + std::to_string(text->GetWidth()));
    }
  }

  // A text the game sets into a box of the script that shows no queue of boxes (the round's panel and
  // its closing strip, the chapter's boxes), in that box at its own font; the box keeps its own text.
  void checkPlacedFits(const char* name, const std::string& key, const std::wstring& text) {
    if (GUI::Widget* box = m_gui->GetRootWidget()->FindChild(name, true)) checkPlacedFitsIn(*box, key, text);
  }

  void checkPlacedFitsIn(GUI::Widget& box, const std::string& key, const std::wstring& text) {
    const std::wstring before = box.GetText();
    box.SetText(text);
    const size_t problems = m_problems.size();
    checkTextFits(box);
    for (size_t i = problems; i < m_problems.size(); ++i) m_problems[i] += " (" + key + " in " + describe(box) + ")";
    box.SetText(before);
  }

  // Where a level's text of its round shows: the round's panel, a box of the queue.
  static const char* roundTextBox(const std::string& suffix) {
    if (suffix == names::kPuzzleBoxOpenedSuffix) return names::kMsgText;
    if (suffix == names::kPuzzleBoxSearchSuffix || suffix == names::kDeskNudgeDrawerSuffix || suffix == names::kDeskNudgeClockSuffix) {
      return names::kBonusPanel;
    }
    for (const char* nudge : names::kDeskNudgeSuffixes) {
      if (suffix == nudge) return names::kBonusPanel;
    }
    return names::kDeskSearchBox;
  }

  // Every text the game shows in a box as it plays, in that box at its own font, laid out as the game
  // lays it out: the chapters' boxes, the colonel's closing notes (his chapter's, or his note that the
  // salon waits), the verdicts, the rounds' panels, boxes and closing strips, the passengers' pages,
  // the plan's greeting and the game's own boxes. Counts and names are put in as wide as they come:
  // two figures, a name of the register's length in the widest letter.
  void checkPlayedMessagesFit() {
    auto text = [this](const std::string& key) {
      const std::wstring* found = m_locale->findString(key);
      return found ? *found : std::wstring();
    };
    const aFormatArg count(88);
    // The register's box for a name holds so many letters.
    GUI::Widget* signIn = m_gui->GetRootWidget()->FindChild(names::kCreateNewProfile, true);
    auto* nameBox = dynamic_cast<GUI::Editbox*>(signIn ? signIn->FindChild(names::kProfileNameBox, true) : nullptr);
    const aFormatArg name(std::wstring(nameBox ? nameBox->GetMaxLength() : 0, L'W'));
    for (int level = 1; level <= m_levelCount; ++level) {
      const std::string prefix = "lev" + std::to_string(level) + ".";
      const std::wstring header = formatText(text(names::kLevelHeaderKey), {aFormatArg(level)});
      checkPlacedFits(names::kMapLevelNum, names::kLevelHeaderKey, header);
      checkPlacedFits(names::kInvHeader, names::kLevelHeaderKey, header);
      checkQueuedFits(names::kMsgColonelQuist, prefix + names::kRegularEndSuffix,
                      formatText(text(prefix + names::kRegularEndSuffix), {count}), nullptr);
      aOptionsFile file(levelFile(level));
      if (!file.selectSection(names::kLevelBonusSection)) continue;
      const std::string kind = file.getString(names::kBonusClassKey);
      checkPlacedFits(names::kBonusPanel, prefix + names::kBonusPanel, text(prefix + names::kBonusPanel));
      for (const names::RoundText& round : names::kExpectedRoundTexts) {
        if (stricmp(kind.c_str(), round.roundClass) != 0) continue;
        const std::string key = prefix + round.suffix;
        const char* box = roundTextBox(round.suffix);
        if (box == names::kBonusPanel) {
          checkPlacedFits(box, key, text(key));
        } else {
          checkQueuedFits(box, key, text(key), nullptr);
        }
      }
      checkQueuedFits(names::kMsgCompleted, prefix + names::kCompletedSuffix, text(prefix + names::kCompletedSuffix), nullptr);
      const std::string closing = prefix + names::kCloseFileSuffix;
      const bool own = m_locale->findString(closing) != nullptr;
      checkPlacedFits(names::kBonusCompleteText, own ? closing : names::kBonusCompleteKey, text(own ? closing : names::kBonusCompleteKey));
    }
    // The colonel's note in place of a chapter's own when the night's last find leaves questions.
    checkQueuedFits(names::kMsgColonelQuist, names::kSalonWaitsKey, formatText(text(names::kSalonWaitsKey), {count}), nullptr);
    for (const char* key : {names::kMapRoomsLeft, names::kMapItemsLeft}) checkPlacedFits(key, key, formatText(text(key), {count}));
    checkQueuedFits(names::kMsgText, names::kMapFirstTimeKey, formatText(text(names::kMapFirstTimeKey), {name}), nullptr);
    checkQueuedFits(names::kMsgText, names::kNoCluesKey, text(names::kNoCluesKey), nullptr);
    const struct {
      const char* box;
      const char* key;
    } kGameBoxes[] = {{names::kMsgCheaterWarning, names::kCheaterWarningKey},
                      {names::kMsgRoomClear, names::kRoomClearKey},
                      {names::kMsgTimeOver, names::kTimeOverKey}};
    for (const auto& row : kGameBoxes) checkQueuedFits(row.box, row.key, text(row.key), nullptr);
    const aImage* faces = m_images.getImage(names::kFaceStripImage, "");
    for (size_t i = 0; i < std::size(names::kSuspects); ++i) {
      const aRect face{static_cast<int16_t>((i + 1) * names::kFaceWidth), 0, static_cast<uint16_t>(names::kFaceWidth),
                       static_cast<uint16_t>(names::kFaceHeight)};
      const std::string key = std::string(names::kSuspects[i]) + names::kBioSuffix;
      checkQueuedFits(names::kMsgSuspectBio, key, text(key), faces, faces ? face : aRect{});
    }
    forEachText([this](const std::string& key, const std::wstring& shown, const std::string& /*file*/) {
      if (key.compare(0, std::strlen(names::kContainerErrorKey), names::kContainerErrorKey) == 0) {
        checkQueuedFits(names::kMsgContainerError, key, shown, nullptr);
      }
    });
    // How to Play closes with words that fit its button, wherever it opens.
    GUI::Widget* help = m_gui->GetRootWidget()->FindChild(names::kGameHelp, true);
    if (GUI::Widget* ok = help ? help->FindChild(names::kHelpOk, true) : nullptr) {
      for (const char* key : {names::kHelpOkKey, names::kHelpCloseKey}) checkPlacedFitsIn(*ok, key, text(key));
    }
  }

  // The keys of the text files that start with the prefix.
  std::vector<std::string> keysOf(const std::string& prefix) {
    std::vector<std::string> keys;
    for (const char* file : names::kLocaleFiles) {
      for (const std::string& line : lines(std::string(names::kLocaleFolder) + file)) {
        if (line.compare(0, prefix.size(), prefix) == 0) keys.push_back(line.substr(0, line.find_first_of(" \t")));
      }
    }
    return keys;
  }

  static bool isKind(const GUI::Widget& widget, const std::string& type) {
    return widget.IsA(type) || type == widget.GetType();
  }

  void expectKind(const char* scope, const char* name, const char* type) {
    GUI::Widget* widget = findWidget(scope, name);
    if (widget && !isKind(*widget, type)) {
      problem(std::string("GUI: ") + name + " is a " + widget->GetType() + ", the game needs a " + type);
    }
  }

  void checkWidgets() {
    for (const names::ExpectedWidget& row : names::kExpectedWidgets) expectKind(row.scope, row.name, row.type);
    for (const char* box : names::kMessageBoxes) {
      expectKind(box, names::kMsgBoxTextChild, "StaticText");
      expectKind(box, names::kMsgBoxImageChild, "StaticImage");
      expectKind(box, names::kMsgBoxButtonChild, "ImageButton");
    }
    // The room buttons are the game's search rooms: each has its caption first, then its signs.
    GUI::Widget* map = m_gui->GetRootWidget()->FindChild(names::kShipMap, true);
    int rooms = 0;
    for (GUI::Widget* child : map ? map->GetChildren() : std::vector<GUI::Widget*>()) {
      if (!isKind(*child, names::kRoomButtonClass)) continue;
      ++rooms;
      if (child->GetChildren().empty()) problem("GUI: room button " + child->GetName() + " has no caption");
      expectKind(child->GetName().c_str(), names::kRoomDoneSign, "StaticImage");
      expectKind(child->GetName().c_str(), names::kRoomCounter, "StaticText");
    }
    if (map && rooms == 0) problem("GUI: the ship map has no room buttons");
    // The map's faces stand for the suspects by their Tag.
    int faces = 0;
    GUI::Widget* info = m_gui->GetRootWidget()->FindChild(names::kMapInfo, true);
    for (GUI::Widget* child : info ? info->GetChildren() : std::vector<GUI::Widget*>()) {
      if (child->GetName() != names::kFace) continue;
      ++faces;
      const int tag = child->GetTag();
      if (tag < 1 || tag > static_cast<int>(std::size(names::kSuspects))) {
        problem("GUI: a face on the map has the Tag " + std::to_string(tag) + ", which is no suspect");
      }
    }
    if (faces != static_cast<int>(std::size(names::kSuspects))) problem("GUI: the map does not show one face per suspect");
  }

  void checkResources() {
    for (const names::ExpectedImage& image : names::kExpectedImages) {
      if (!m_images.getImage(image.name, image.group)) {
        problem(std::string("no picture ") + image.name + (*image.group ? std::string(" in the group ") + image.group : ""));
      }
    }
    for (const char* name : names::kExpectedSounds) {
      if (!m_sounds.hasSound(name, "")) problem(std::string("no sound ") + name);
    }
    for (const char* name : names::kExpectedCursors) {
      if (!m_gui->GetMouseCursor(name)) problem(std::string("no mouse cursor ") + name);
    }
    for (const char* name : names::kExpectedFonts) {
      if (!m_gui->GetFont(name)) problem(std::string("no font ") + name);
    }
  }

  void checkParticles() {
    ParticlesManager particles;
    particles.LoadTemplates(names::kParticlesFolder, names::kParticlesConfig, &m_images);
    for (const char* name : names::kExpectedParticles) {
      if (!particles.HasTemplate(name)) {
        problem(std::string("no particle template ") + name);
      } else if (!particles.Create(name, 0.0f, 0.0f, 0, true)) {
        problem(std::string("particle template does not start: ") + name);
      }
    }
    aOptionsFile config(names::kParticlesConfig);
    for (config.firstSection(); !config.isSectionEnd(); config.nextSection()) {
      const std::string file = std::string(names::kParticlesFolder) + config.getString(names::kParticleFileKey);
      if (!file_exists(file)) problem("particles: missing " + file);
    }
  }

  // The credits effect itself reads its settings, phrases, pictures and font.
  void checkCredits() {
    CreditsEffect credits(m_locale.get(), &m_images, names::kCreditsGroup, names::kCreditsFile);
    if (!credits.IsReady()) problem(std::string("the credits cannot be shown from ") + names::kCreditsFile);
  }

  void requireText(const std::string& key, const std::string& where) {
    if (!m_locale->findString(key)) problem("text key " + key + " (" + where + ") is not defined");
  }

  void checkTexts() {
    for (const char* key : names::kExpectedTextKeys) requireText(key, "the game");
    for (const char* suspect : names::kSuspects) {
      requireText(std::string(suspect) + names::kNameSuffix, "a suspect");
      requireText(std::string(suspect) + names::kBioSuffix, "a suspect");
    }
    for (int level = 1; level <= m_levelCount; ++level) {
      const std::string prefix = "lev" + std::to_string(level) + ".";
      requireText(prefix + names::kLevelTitleSuffix, levelFile(level));
      requireText(prefix + names::kRegularEndSuffix, levelFile(level));
      checkTopics(level);
    }
    // Every Text line of the GUI script and the scripts it includes, templates included, and the
    // fonts they use.
    std::set<std::string> fonts(std::begin(names::kExpectedFonts), std::end(names::kExpectedFonts));
    requireScriptTexts(names::kMainGuiScript, 0, fonts);
    for (const char* script : names::kRoundScripts) {
      if (!file_exists(script)) problem(std::string("missing ") + script);
      requireScriptTexts(script, 0, fonts);
    }
    checkGlyphs(fonts);
    m_fontNames = fonts;
    // Tips and the credits' phrases.
    aOptionsFile tips(names::kTipsFile);
    std::set<std::string> defined;
    for (tips.firstSection(); !tips.isSectionEnd(); tips.nextSection()) defined.insert(tips.getSectionName());
    for (const char* tip : names::kExpectedTips) {
      if (!defined.count(tip)) problem(std::string("tip ") + tip + " is not defined in " + names::kTipsFile);
    }
    aOptionsFile credits(names::kCreditsFile);
    int phrases = 0;
    for (credits.firstSection(); !credits.isSectionEnd(); credits.nextSection()) {
      if (credits.getSectionName() != names::kCreditsPhraseSection) continue;
      ++phrases;
      for (credits.firstKey(); !credits.isKeyEnd(); credits.nextKey()) requireText(credits.getKeyValue(), names::kCreditsFile);
    }
    if (phrases == 0) problem(std::string("no phrase in ") + names::kCreditsFile);
  }

  // The Text keys and Font names of a GUI script and of the scripts it includes.
  void requireScriptTexts(const std::string& file, int depth, std::set<std::string>& fonts) {
    aFileBuffer script(file);
    std::istringstream in(std::string(script.getData() ? script.getData() : "", script.getSize()));
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string word, value;
      if (!(words >> word >> value)) continue;
      if (stricmp(word.c_str(), "Text") == 0) requireText(value, file);
      if (stricmp(word.c_str(), "Font") == 0) fonts.insert(value);
      if (stricmp(word.c_str(), names::kCrossFitFontsProperty) == 0) {
        fonts.insert(value);
        for (std::string face; words >> face;) fonts.insert(face);
      }
      if (word == "#include" && value.size() > 2 && depth < aIncludeLimit::kMaxDepth) {
        requireScriptTexts(value.substr(1, value.size() - 2), depth + 1, fonts);
      }
    }
  }

  // The level's questions: each for a suspect, with its text and a talk; a question that waits for
  // another one names one of the level.
  void checkTopics(int level) {
    aOptionsFile file(levelFile(level));
    const std::string prefix = names::kTopicsSectionPrefix;
    const std::string dialog = names::kDialogPrefix + std::to_string(level) + ".";
    std::set<std::string> entries, waits;
    for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
      const std::string section = file.getSectionName();
      if (section.compare(0, prefix.size(), prefix) != 0) continue;
      const std::string suspect = section.substr(prefix.size());
      if (std::find(std::begin(names::kSuspects), std::end(names::kSuspects), suspect) == std::end(names::kSuspects)) {
        problem(levelFile(level) + ": " + section + " is no suspect's");
        continue;
      }
      for (file.firstKey(); !file.isKeyEnd(); file.nextKey()) {
        const std::string key = dialog + suspect + "." + file.getKeyName();
        std::string value = file.getKeyValue();
        if (value != names::kClosingTalkValue) requireText(key, levelFile(level));
        if (!m_locale->findString(key + "_1") && !m_locale->findString(key + "_1" + names::kReplicaPartySuffix)) {
          problem("text key " + key + "_1 (" + levelFile(level) + ") is not defined: the talk is empty");
        }
        entries.insert(suspect + "." + file.getKeyName());
        if (value.compare(0, 1, names::kWithdrawnMark) == 0) value.erase(0, 1);
        if (value.compare(0, std::strlen(names::kTopicCluePrefix), names::kTopicCluePrefix) == 0) {
          waits.insert(value.substr(std::strlen(names::kTopicCluePrefix)));
        }
      }
    }
    for (const std::string& wait : waits) {
      if (!entries.count(wait)) problem(levelFile(level) + ": a question waits for " + wait + ", which the level does not ask");
    }
  }

  // Every character of the texts can be drawn by every font the script uses.
  void checkGlyphs(const std::set<std::string>& fonts) {
    std::set<wchar_t> characters;
    for (const char* file : names::kLocaleFiles) {
      for (const std::string& line : lines(std::string(names::kLocaleFolder) + file)) {
        const size_t open = line.find('"'), close = line.rfind('"');
        if (open == std::string::npos || close <= open) continue;
        for (wchar_t c : toWideString(line.substr(open + 1, close - open - 1))) {
          if (c != L'\n' && c != L'\\') characters.insert(c);
        }
      }
    }
    for (const std::string& name : fonts) {
      const aFont* font = m_gui->GetFont(name);
      if (!font) continue;  // the GUI's own line and the resource check report it
      for (wchar_t c : characters) {
        if (!iswspace(static_cast<wint_t>(c)) && font->getGlyph(static_cast<uint16_t>(c)).width == 0) {
          char code[16];
          std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
          problem("font " + name + " has no glyph for " + code + ", which a text uses");
        }
      }
    }
  }

  // A list line's smaller faces take its full-size face's place line for line: as high a cell, the
  // letters on the same baseline (the bottom of an H's ink). A face made off that line stands its
  // letters higher than the lines beside it.
  void checkListFaces(GUI::Widget* widget) {
    if (auto* line = dynamic_cast<CrossButton*>(widget); line && !line->GetFitFonts().empty()) {
      // The button's own face, not a smaller one its text took.
      const std::wstring before = line->GetText();
      line->SetText(std::wstring());
      const aFont* full = line->GetFont();
      for (const aFont* face : line->GetFitFonts()) {
        if (!full || !m_facesChecked.insert({full, face}).second) continue;
        const int fullBase = inkRows(*full, L'H').second, base = inkRows(*face, L'H').second;
        if (face->getNativeHeight() != full->getNativeHeight() || base != fullBase) {
          problem("GUI: the list's smaller face " + fontName(face) + " of " + describe(*line) + " is off the line of its face " +
                  fontName(full) + ": its cells " + std::to_string(static_cast<int>(face->getNativeHeight())) + " pixels high against " +
                  std::to_string(static_cast<int>(full->getNativeHeight())) + ", its baseline at row " + std::to_string(base) +
                  " against " + std::to_string(fullBase));
        }
      }
      line->SetText(before);
    }
    for (GUI::Widget* child : widget->GetChildren()) checkListFaces(child);
  }

  std::string fontName(const aFont* font) const {
    for (const std::string& name : m_fontNames) {
      if (m_gui->GetFont(name) == font) return name;
    }
    return "(unnamed)";
  }

  void checkSplashes() {
    aOptionsFile splashes(names::kSplashList);
    int count = 0;
    for (splashes.firstSection(); !splashes.isSectionEnd(); splashes.nextSection()) {
      if (splashes.getSectionName() != names::kSplashSection) continue;
      ++count;
      const std::string file = splashes.getString(names::kSplashFileKey);
      aImage picture(file, kSplashFormat16, kSplashFormat32);
      if (picture.getWidth() == 0) problem("splash picture does not load: " + file);
    }
    if (count == 0) problem(std::string("no splash in ") + names::kSplashList);
  }

  void checkSignature() {
    for (const std::string& line : lines(names::kSignatureFile)) {
      short x, y, w, h;
      if (std::sscanf(line.c_str(), "%hd %hd %hd %hd", &x, &y, &w, &h) != 4) {
        problem(std::string(names::kSignatureFile) + ": not a rectangle: " + line);
      }
    }
  }

  // Each section of an ambient file names a sound of the group or of the global lists.
  void checkAmbientFile(const std::string& file, const std::string& group) {
    if (!file_exists(file)) {
      problem("missing " + file);
      return;
    }
    aOptionsFile ambient(file);
    for (ambient.firstSection(); !ambient.isSectionEnd(); ambient.nextSection()) {
      const std::string sound = ambient.getSectionName();
      if (!m_sounds.hasSound(sound, group) && !m_sounds.hasSound(sound, "")) {
        problem(file + ": no sound " + sound);
      }
    }
  }

  void checkAmbience() {
    checkAmbientFile(names::kTitleAmbience, "");
    checkAmbientFile(names::kMapAmbience, "");
  }

  void checkScenes() {
    std::set<std::string> scenes = {names::kDenouementScene};
    for (int level = 1; level <= m_levelCount; ++level) {
      aOptionsFile file(levelFile(level));
      if (file.selectSection("General") && file.hasKey("Scene")) scenes.insert(file.getString("Scene"));
    }
    // Read once, by the reader the Flash control plays movies with.
    for (const std::string& scene : scenes) {
      qpflash::ReadReport report;
      const std::string file = aApplication::lpSingleton->getFileServer().manglePath(names::kScenesFolder + scene);
      const std::unique_ptr<qpflash::Movie> movie = qpflash::readMovieFile(file, &report);
      if (!movie || movie->frameCount == 0) {
        problem("cut scene does not load: " + scene + (report.refusal.empty() ? "" : " (" + report.refusal + ")"));
        continue;
      }
      checkLastFrame(scene, *movie);
      checkCaptions(scene, movie->frameCount);
    }
  }

  // The window keeps a scene's last frame under its buttons: it must be a picture, not a blank.
  void checkLastFrame(const std::string& scene, const qpflash::Movie& movie) {
    qpflash::DisplayList list;
    for (const auto& frame : movie.frames)
      for (const qpflash::DisplayOp& op : frame) qpflash::applyOp(op, &list);
    // A quarter of the size is enough to tell a picture from a blank.
    const int width = kSceneWidth / 4, height = kSceneHeight / 4;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0);
    qpflash::Target target;
    target.bits = reinterpret_cast<uint8_t*>(pixels.data());
    target.width = width;
    target.height = height;
    target.stride = width * 4;
    qpflash::renderFrame(movie, list, target, 0, 0, width, height);
    auto distance = [](uint32_t a, uint32_t b) {
      int most = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        most = std::max(most, std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)));
      }
      return most;
    };
    if (std::all_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return distance(p, pixels[0]) <= kBlankFrameSpread; })) {
      problem("cut scene " + scene + " ends on a frame of one colour");
    }
  }

  // Each caption of the scene: its box a text of the window, its text defined, its frames inside the
  // movie, and every text fits its box as the player will write it there.
  void checkCaptions(const std::string& scene, int frames) {
    const std::string file = ScenePlayer::CaptionsFile(scene);
    GUI::Widget* window = m_gui->GetRootWidget()->FindChild(names::kCutScene, true);
    for (const ScenePlayer::Caption& caption : ScenePlayer::ReadCaptions(file)) {
      auto* box = dynamic_cast<GUI::StaticText*>(window ? window->FindChild(caption.box, true) : nullptr);
      if (!box) {
        problem(file + ": the caption box " + caption.box + " is no text of window " + names::kCutScene);
        continue;
      }
      if (caption.last >= frames) {
        problem(file + ": the caption " + caption.key + " runs past the movie's " + std::to_string(frames) + " frames");
      }
      requireText(caption.key, file);
      const std::wstring before = box->GetText();
      box->SetText(m_locale->getString(caption.key));
      checkTextsFit(box);
      if (box->GetTextWidth() > box->GetWidth()) {
        problem(file + ": the caption " + caption.key + " is " + std::to_string(static_cast<int>(box->GetTextWidth())) +
                " pixels wide in the box " + caption.box + " of " + std::to_string(box->GetWidth()));
      }
      box->SetText(before);
    }
  }

  // Rooms the gameplay adds: each folder under data:rooms/ with its lists, ambience and texts.
  void checkRooms() {
    const fs::path rooms = path(names::kRoomsFolder);
    if (!fs::is_directory(rooms)) return;
    for (const auto& entry : fs::directory_iterator(rooms)) {
      if (!entry.is_directory()) continue;
      const std::string name = entry.path().filename().string();
      const std::string folder = std::string(names::kRoomsFolder) + name + "/";
      // Search rooms load their own lists (checkSearchRooms).
      if (file_exists(folder + names::kSpyObjectsFile)) continue;
      if (file_exists(folder + "images/ImageList.txt")) loadImageList(folder + "images/ImageList.txt", name);
      if (file_exists(folder + "sounds/SoundList.txt")) m_sounds.loadSoundList(folder + "sounds/SoundList.txt", name);
      if (file_exists(folder + "sounds/ambient.ini")) checkAmbientFile(folder + "sounds/ambient.ini", name);
      const std::string texts = std::string(names::kLocaleFolder) + "room_" + name + ".txt";
      if (file_exists(texts)) m_locale->loadFile(texts, name + ".");
    }
  }

  // The cabin's pictures and the rounds' sounds; every evidence piece with its picture and Dolbrec's
  // note; each level's round made as the cabin makes it (what it cannot load is logged), its
  // instructions, and its final evidence on the board.
  // Every search room made as the game makes it and given each level that names it, so that an
  // object, picture, sound or text its files name and the data lacks shows in the log; then what the
  // log cannot tell: the level's lists of items, and room in the notebook for the items it chooses.
  void checkSearchRooms() {
    GUI::Widget* notebook = m_gui->GetRootWidget()->FindChild(names::kInfoSpyRoom, true);
    size_t notebookLines = 0;
    for (GUI::Widget* child : notebook ? notebook->GetChildren() : std::vector<GUI::Widget*>()) {
      if (child->IsA(names::kCrossButtonClass)) ++notebookLines;
    }
    std::set<std::string> rooms = {names::kSalonRoom, names::kDetectiveRoom};
    GUI::Widget* map = m_gui->GetRootWidget()->FindChild(names::kShipMap, true);
    for (GUI::Widget* child : map ? map->GetChildren() : std::vector<GUI::Widget*>()) {
      if (!isKind(*child, names::kRoomButtonClass)) continue;
      rooms.insert(child->GetName());
      if (!file_exists(std::string(names::kRoomsFolder) + child->GetName() + "/" + names::kSpyObjectsFile)) {
        problem("search room " + child->GetName() + " has no " + names::kSpyObjectsFile);
      }
    }
    CrossButton* notebookLine = nullptr;
    for (GUI::Widget* child : notebook ? notebook->GetChildren() : std::vector<GUI::Widget*>()) {
      if (!notebookLine) notebookLine = dynamic_cast<CrossButton*>(child);
    }
    const fs::path folders = path(names::kRoomsFolder);
    for (const auto& entry : fs::is_directory(folders) ? fs::directory_iterator(folders) : fs::directory_iterator()) {
      const std::string name = entry.path().filename().string();
      const std::string folder = std::string(names::kRoomsFolder) + name + "/";
      if (!entry.is_directory() || !file_exists(folder + names::kSpyObjectsFile)) continue;
      SpyRoom room(name);
      if (notebookLine && !room.GetItems().empty()) checkNotebookNames(room, *notebookLine);
      checkFindWords(room);
      checkPlacesNamed(room);
      if (!room.GetItems().empty()) checkReadings(room, folder);
      for (const SpyItem& item : room.GetItems()) {
        for (const ItemMessage& message : item.messages) {
          if (!message.enabled) continue;
          requireText(message.textKey, folder + names::kSpyItemsFile);
          checkNoteFits(!message.image ? names::kMsgText : message.secondStyle ? names::kMsgClue2 : names::kMsgClue, message.textKey,
                        message.image);
        }
        if (item.hasTip) requireText(names::kItemTipPrefix + room.GetTextPrefix() + item.name, folder + names::kSpyItemsFile);
        if (item.clue && !hasEvidenceCard(name, item.name)) {
          problem("clue " + name + "." + item.name + " has no card on the room's panel of the evidence board");
        }
      }
      for (int level = 1; level <= m_levelCount; ++level) {
        aOptionsFile file(levelFile(level));
        const std::string section = names::kRoomSectionPrefix + name;
        if (!file.selectSection(section)) continue;
        for (const char* key : {names::kMustBeItemsKey, names::kMustNotBeItemsKey}) {
          std::vector<std::string> wanted;
          if (file.hasKey(key)) file.getStringList(wanted, section, key);
          for (const std::string& item : wanted) {
            const auto& items = room.GetItems();
            if (std::none_of(items.begin(), items.end(), [&](const SpyItem& known) { return known.name == item; })) {
              problem(levelFile(level) + ": " + key + " names " + item + ", which room " + name + " does not have");
            }
          }
        }
        room.Init(file);
        const size_t chosen = room.GetActiveItems().size();
        if (chosen == 0 && !room.GetItems().empty()) problem(levelFile(level) + ": room " + name + " has nothing to find");
        if (chosen > notebookLines) {
          problem(levelFile(level) + ": room " + name + " chooses " + std::to_string(chosen) + " items, the notebook has " +
                  std::to_string(notebookLines) + " lines");
        }
      }
      if (!room.IsLoaded()) continue;
      for (const std::string& line : lines(folder + names::kRoomImageList)) {
        const size_t dot = line.rfind('.');
        const aImage* image = dot == std::string::npos ? nullptr : m_images.getImage(line.substr(0, dot), name);
        if (image && (image->getWidth() == 0 || image->getHeight() == 0)) problem(folder + ": picture does not load: " + line);
      }
      checkAmbientFile(folder + names::kRoomAmbientFile, name);
      checkFairFinds(room, folder);
      room.Release();
    }
    for (int level = 1; level <= m_levelCount; ++level) {
      aOptionsFile file(levelFile(level));
      const std::string prefix = names::kRoomSectionPrefix;
      for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
        const std::string section = file.getSectionName();
        if (section.compare(0, prefix.size(), prefix) == 0 && !rooms.count(section.substr(prefix.size()))) {
          problem(levelFile(level) + ": [" + section + "] names no room of the ship's plan");
        }
      }
    }
  }

  // A found clue is pinned to the cabin's board as the card of its name, or as its first of several
  // (name_1, name_2 ...), on the panel named like its room.
  bool hasEvidenceCard(const std::string& room, const std::string& item) const {
    GUI::Widget* board = m_gui->GetRootWidget()->FindChild(names::kEvidenceRoom, true);
    GUI::Widget* panel = board ? board->FindChild(room, false) : nullptr;
    if (!panel) return false;
    for (const std::string& card : {item, item + "_1"}) {
      GUI::Widget* piece = panel->FindChild(card, false);
      if (piece && piece->IsA(names::kEvidenceClass)) return true;
    }
    return false;
  }

  // Each object a search room's items ask for, measured on its picture (an animation on the frame the
  // room shows first).
  void checkFairFinds(const SpyRoom& room, const std::string& folder) {
    aOptionsFile objects(folder + names::kSpyObjectsFile);
    std::set<std::string> measured;
    for (const SpyItem& item : room.GetItems()) {
      for (const SpyObject* object : item.objects) {
        if (!object || !measured.insert(object->GetName()).second) continue;
        if (!objects.selectSection(object->GetName()) || !objects.hasKey(names::kObjectImageKey)) continue;
        const aImage* image = m_images.getImage(objects.getString(names::kObjectImageKey), room.GetName());
        if (!image) continue;  // the log has it
        int32_t width = image->getWidth(), height = image->getHeight();
        if (objects.hasKey(names::kAnimFrameSizeKey)) {
          std::vector<int32_t> frame;
          objects.getIntList(frame, object->GetName(), names::kAnimFrameSizeKey);
          if (frame.size() == 2) width = std::min(width, frame[0]), height = std::min(height, frame[1]);
        }
        int32_t left = width, top = height, right = -1, bottom = -1, opaque = 0;
        for (int32_t y = 0; y < height; ++y) {
          for (int32_t x = 0; x < width; ++x) {
            if ((image->getPixel(x, y) >> 24) < kFairAlpha) continue;
            ++opaque;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
        }
        const int32_t across = right < left ? 0 : right - left + 1, down = bottom < top ? 0 : bottom - top + 1;
        if (across < kFairExtent || down < kFairExtent || opaque < kFairPixels) {
          problem(folder + ": " + item.name + " (" + object->GetName() + ") is too small to find fairly: " +
                  std::to_string(across) + "x" + std::to_string(down) + " pixels across, " + std::to_string(opaque) +
                  " opaque; it needs " + std::to_string(kFairExtent) + "x" + std::to_string(kFairExtent) + " and " +
                  std::to_string(kFairPixels));
        }
      }
    }
  }

  // Each name of a room's things reads on one line of the notebook, as the line draws it.
  void checkNotebookNames(const SpyRoom& room, CrossButton& line) {
    const std::wstring before = line.GetText();
    std::set<std::wstring> seen;
    for (const SpyItem& item : room.GetItems()) {
      for (const std::wstring& label : item.labels) {
        if (!seen.insert(label).second) continue;
        line.SetText(label);
        if (line.GetLineCount() > 1) {
          problem("room " + room.GetName() + ": the name \"" + narrow(label) + "\" takes " + std::to_string(line.GetLineCount()) +
                  " lines of the notebook");
        }
      }
    }
    line.SetText(before);
  }

  // No line of a room's lists bears a word that names one find alone (kFindWords), but that find's own.
  void checkFindWords(const SpyRoom& room) {
    for (const SpyItem& item : room.GetItems()) {
      const std::string thing = room.GetName() + "." + item.name;
      for (const std::wstring& label : item.labels) {
        const std::string line = lowered(narrow(label));
        for (const auto& row : kFindWords) {
          if (thing != row.find && holdsWord(line, row.word)) {
            problem("room " + room.GetName() + ": the line \"" + narrow(label) + "\" of " + item.name + " bears the word \"" + row.word +
                    "\", which names " + row.find + ": the player takes the one for the other");
          }
        }
      }
    }
  }

  // Whether the lower-case text holds the word whole.
  static bool holdsWord(const std::string& text, const std::string& word) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
      const size_t end = at + word.size();
      const bool before = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
      const bool after = end >= text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
      if (before && after) return true;
    }
    return false;
  }

  // A thing carried to a place says where it goes on every line of the notebook: "Sovereigns, to the
  // dish", the place after the last comma named by a word of its object's name (or the reverse).
  void checkPlacesNamed(const SpyRoom& room) {
    auto words = [](const std::string& text) {
      std::vector<std::string> found;
      std::string word;
      for (char c : text + " ") {
        if (std::isalpha(static_cast<unsigned char>(c))) {
          word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
          continue;
        }
        if (word.size() >= 3 && word != "the" && word != "its" && word != "his" && word != "her") found.push_back(word);
        word.clear();
      }
      return found;
    };
    for (const SpyItem& item : room.GetItems()) {
      if (!item.GoesToAPlace()) continue;
      std::string place;
      for (size_t k = 0; k < item.objects.size() && place.empty(); ++k) {
        if (item.containers[k] && item.containers[k] != item.objects[k]) place = item.containers[k]->GetName();
      }
      for (const std::wstring& label : item.labels) {
        const size_t comma = label.rfind(L',');
        const std::string phrase = comma == std::wstring::npos ? std::string() : narrow(label.substr(comma + 1));
        bool named = false;
        for (const std::string& word : words(phrase)) named = named || place.find(word) != std::string::npos;
        for (const std::string& word : words(place)) named = named || phrase.find(word) != std::string::npos;
        if (!named) {
          problem("room " + room.GetName() + ": " + item.name + " goes to " + place + ", but its line \"" + narrow(label) +
                  "\" does not say so (\"Thing, to the " + place + "\")");
        }
      }
    }
  }

  // A name on the lists is the thing a player reads it as: the item's own thing reads as its noun, no
  // other drawn thing of the room (an object, or what the picture paints) reads as the same kind, and
  // the place of "Thing, to the X" reads as an X while nothing else does ("its X": the thing's own X).
  void checkReadings(const SpyRoom& room, const std::string& folder) {
    struct Drawn {
      std::string name;
      std::vector<Reading> readings;
    };
    std::vector<Drawn> drawn;
    aOptionsFile objects(folder + names::kSpyObjectsFile);
    for (objects.firstSection(); !objects.isSectionEnd(); objects.nextSection()) {
      const std::string name = objects.getSectionName();
      drawn.push_back({name, readingsOf(narrow(toWideString(objects.hasKey(kReadsKey) ? objects.getString(kReadsKey) : "")))});
      if (drawn.back().readings.empty()) {
        problem("room " + room.GetName() + ": the thing " + name + " of " + names::kSpyObjectsFile + " does not say what it reads as (" +
                kReadsKey + ")");
      }
    }
    aOptionsFile painted(folder + kPaintedFile);
    if (!file_exists(folder + kPaintedFile) || !painted.selectSection(kPaintedSection)) {
      problem("room " + room.GetName() + " does not say what its picture paints ([" + kPaintedSection + "] of " + kPaintedFile + ")");
    } else {
      for (painted.firstKey(); !painted.isKeyEnd(); painted.nextKey()) {
        drawn.push_back({"the picture's " + painted.getKeyName(), readingsOf(narrow(toWideString(painted.getKeyValue())))});
        if (drawn.back().readings.empty()) {
          problem("room " + room.GetName() + ": " + drawn.back().name + " of " + kPaintedFile + " does not say what it reads as");
        }
      }
    }
    auto named = [](const std::vector<SpyObject*>& list, const std::string& name) {
      return std::any_of(list.begin(), list.end(), [&](const SpyObject* object) { return object && object->GetName() == name; });
    };
    for (const SpyItem& item : room.GetItems()) {
      std::vector<SpyObject*> places;
      for (size_t k = 0; k < item.objects.size() && k < item.containers.size(); ++k) {
        if (item.containers[k] && item.containers[k] != item.objects[k]) places.push_back(item.containers[k]);
      }
      // Each fault once, on the first line of the item's that shows it.
      std::set<std::string> told;
      auto tell = [&](const std::string& fault, const std::string& text) {
        if (told.insert(fault).second) problem("room " + room.GetName() + ": " + text);
      };
      for (const std::wstring& label : item.labels) {
        const std::string line = narrow(label);
        const size_t comma = line.rfind(',');
        std::string where = comma == std::string::npos ? "" : line.substr(comma + 1);
        where.erase(0, where.find_first_not_of(' '));
        const bool goes = where.compare(0, 3, "to ") == 0;
        const Reading name = readingOf(goes ? line.substr(0, comma) : line);
        if (name.noun.empty()) continue;
        bool own = false;
        for (const Drawn& thing : drawn) {
          if (!named(item.objects, thing.name)) continue;
          for (const Reading& reading : thing.readings) own = own || reading.noun == name.noun;
        }
        if (!own) tell("own", "the line \"" + line + "\" names what no thing of " + item.name + " reads as");
        for (const Drawn& thing : drawn) {
          if (named(item.objects, thing.name) || named(places, thing.name)) continue;
          for (const Reading& reading : thing.readings) {
            if (sameKind(reading, name)) {
              tell("name " + thing.name, "the line \"" + line + "\" of " + item.name + " names what " + thing.name + " reads as (\"" + reading.text +
                   "\"): the player takes the one for the other");
            }
          }
        }
        if (!goes || places.empty()) continue;
        Reading place = readingOf(where.substr(3));
        for (const char* owner : {" its ", " their "}) {
          if ((" " + where + " ").find(owner) != std::string::npos) place.words.insert(name.noun);
        }
        for (const Drawn& thing : drawn) {
          if (!named(places, thing.name)) continue;
          const bool reads = std::any_of(thing.readings.begin(), thing.readings.end(), [&](const Reading& reading) {
            return reading.noun == place.noun && std::includes(reading.words.begin(), reading.words.end(), place.words.begin(),
                                                               place.words.end());
          });
          if (!reads) tell("place", "the line \"" + line + "\" sends " + item.name + " " + where + ", but " + thing.name + " does not read as one");
        }
        for (const Drawn& thing : drawn) {
          if (named(item.objects, thing.name) || named(places, thing.name)) continue;
          for (const Reading& reading : thing.readings) {
            if (sameKind(reading, place)) {
              tell("place " + thing.name, "the line \"" + line + "\" sends " + item.name + " " + where + ", and " + thing.name + " reads as one too (\"" +
                   reading.text + "\")");
            }
          }
        }
      }
    }
  }

  // Every text of every file of the texts' folder, under the key the game gives it (a room's own
  // file: the room's name and a dot before each key), with the file's name.
  void forEachText(const std::function<void(const std::string& key, const std::wstring& text, const std::string& file)>& visit) {
    const fs::path folder = path(names::kLocaleFolder);
    if (!fs::is_directory(folder)) return;
    const std::string roomFile = "room_", suffix = ".txt";
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string file = entry.path().filename().string();
      if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
      const bool ofRoom = file.compare(0, roomFile.size(), roomFile) == 0;
      const std::string prefix = ofRoom ? file.substr(roomFile.size(), file.size() - roomFile.size() - suffix.size()) + "." : "";
      const std::string name = std::string(names::kLocaleFolder) + file;
      if (ofRoom) m_locale->loadFile(name, prefix);
      for (const std::string& line : lines(name)) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == ';') continue;
        const std::string key = prefix + line.substr(start, line.find_first_of(" =\t", start) - start);
        if (const std::wstring* text = m_locale->findString(key)) visit(key, *text, name);
      }
    }
  }

  // A backslash the text reader leaves as it is (it turns only "\n" into a new line) would show
  // on the screen as written.
  void checkEscapes() {
    forEachText([this](const std::string& key, const std::wstring& text, const std::string& file) {
      if (text.find(L'\\') != std::wstring::npos) problem("text " + key + " (" + file + ") shows a backslash: " + narrow(text).substr(0, 60));
    });
  }

  // A text that sends the player to a room names one of the ship's plan: "the writing room" is on no
  // plan, and the player looks for it in vain. A word before "room" that makes no place of it
  // (kRoomDeterminers) names none; a caption of the plan is one.
  void checkRoomsNamed() {
    std::vector<std::string> captions;
    GUI::Widget* map = m_gui->GetRootWidget()->FindChild(names::kShipMap, true);
    for (GUI::Widget* child : map ? map->GetChildren() : std::vector<GUI::Widget*>()) {
      if (isKind(*child, names::kRoomButtonClass)) captions.push_back(lowered(narrow(m_locale->getString("map." + child->GetName()))));
    }
    forEachText([&](const std::string& key, const std::wstring& text, const std::string& file) {
      const std::string said = lowered(narrow(text));
      for (size_t at = said.find(" room"); at != std::string::npos; at = said.find(" room", at + 1)) {
        const size_t end = at + 5;
        if (end < said.size() && std::isalpha(static_cast<unsigned char>(said[end]))) continue;
        size_t start = at;
        while (start > 0 && (std::isalpha(static_cast<unsigned char>(said[start - 1])) || said[start - 1] == '-')) --start;
        const std::string word = said.substr(start, at - start);
        if (word.empty() || std::find(std::begin(kRoomDeterminers), std::end(kRoomDeterminers), word) != std::end(kRoomDeterminers)) continue;
        const std::string place = word + " room";
        if (std::any_of(captions.begin(), captions.end(), [&](const std::string& caption) { return holdsWord(caption, place); })) continue;
        problem("text " + key + " (" + file + ") names \"the " + place + "\", which is on no plan of the ship");
      }
    });
  }

  void checkDetectiveRoom() {
    for (const char* image : names::kExpectedDolbrecImages) {
      if (!m_images.getImage(image, names::kDetectiveRoom)) {
        problem(std::string("no picture ") + image + " in the group " + names::kDetectiveRoom);
      }
    }
    for (const char* sound : names::kExpectedBonusSounds) {
      if (!m_sounds.hasSound(sound, names::kBonusSoundGroup)) {
        problem(std::string("no sound ") + sound + " in the group " + names::kBonusSoundGroup);
      }
    }
    GUI::Widget* board = m_gui->GetRootWidget()->FindChild(names::kEvidenceRoom, true);
    for (GUI::Widget* panel : board ? board->GetChildren() : std::vector<GUI::Widget*>()) {
      requireText(names::kRoomListPrefix + panel->GetName(), names::kEvidenceRoom);
      for (GUI::Widget* piece : panel->GetChildren()) {
        if (!piece->IsA(names::kEvidenceClass)) continue;
        // An evidence button without its picture shrinks to a point.
        if (piece->GetWidth() <= 1) problem("evidence " + panel->GetName() + "." + piece->GetName() + " has no picture");
        const std::string note = names::kEvidenceCommentPrefix + panel->GetName() + "." + piece->GetName();
        requireText(note, names::kEvidenceRoom);
        if (auto* evidence = dynamic_cast<Evidence*>(piece)) {
          const aImage* image = evidence->GetDetailImage() ? evidence->GetDetailImage() : evidence->GetPicture(GUI::ButtonBase::kNormal);
          checkNoteFits(piece->GetTag() != 0 ? names::kMsgComment2 : names::kMsgComment, note, image);
        }
      }
    }
    checkReagents();
    // Every level file there is, also past a gap that later chapters fill.
    for (int level = 1; level <= kMaxLevelFiles; ++level) {
      if (!file_exists(levelFile(level))) continue;
      aOptionsFile file(levelFile(level));
      // A chapter whose bonus round is still to come has no final evidence yet.
      if (!file.selectSection(names::kLevelBonusSection)) continue;
      const std::string finalEvidence = file.getValue(names::kLevelGeneralSection, names::kFinalEvidenceKey);
      const size_t dot = finalEvidence.find('.');
      GUI::Widget* panel = board && dot != std::string::npos ? board->FindChild(finalEvidence.substr(0, dot), false) : nullptr;
      const std::string item = dot != std::string::npos ? finalEvidence.substr(dot + 1) : std::string();
      if (!panel || (!panel->FindChild(item, false) && !panel->FindChild(item + "_1", false))) {
        problem(levelFile(level) + ": the final evidence \"" + finalEvidence + "\" is on no evidence panel");
      }
      if (!file.selectSection(names::kLevelBonusSection)) continue;
      requireText("lev" + std::to_string(level) + "." + names::kBonusPanel, levelFile(level));
      const std::string kind = file.getString(names::kBonusClassKey);
      std::unique_ptr<BonusRound> round(BonusRoundFactory::GetInstance().NewBonusRound(kind, file));
      if (!round) problem(levelFile(level) + ": no bonus round " + kind);
      for (const names::RoundText& text : names::kExpectedRoundTexts) {
        if (stricmp(kind.c_str(), text.roundClass) == 0) requireText("lev" + std::to_string(level) + "." + text.suffix, levelFile(level));
      }
      // While the round's pictures are loaded.
      if (round && stricmp(kind.c_str(), names::kDeskSearchClass) == 0 && !deskChecked) {
        deskChecked = true;
        checkDeskTraces();
      }
    }
  }

  // What each chapter finds: the things its lists insist on, and the evidence its round pins.
  struct ChapterFinds {
    std::set<std::string> asked;
    std::string final;
    std::string round;
  };
  std::vector<ChapterFinds> chapterFinds() {
    std::vector<ChapterFinds> chapters(static_cast<size_t>(m_levelCount) + 1);
    const std::string prefix = names::kRoomSectionPrefix;
    for (int level = 1; level <= m_levelCount; ++level) {
      ChapterFinds& chapter = chapters[static_cast<size_t>(level)];
      aOptionsFile file(levelFile(level));
      for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
        const std::string section = file.getSectionName();
        if (section.compare(0, prefix.size(), prefix) != 0 || !file.hasKey(names::kMustBeItemsKey)) continue;
        std::vector<std::string> things;
        file.getStringList(things, section, names::kMustBeItemsKey);
        for (const std::string& thing : things) chapter.asked.insert(section.substr(prefix.size()) + "." + thing);
      }
      chapter.final = file.getValue(names::kLevelGeneralSection, names::kFinalEvidenceKey);
      if (file.selectSection(names::kLevelBonusSection)) chapter.round = file.getString(names::kBonusClassKey);
    }
    return chapters;
  }

  static std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }
  // A text as the tables' words are matched against it: lower case, a no-break space (which joins a
  // title to its name) a space, one character for each of the text's.
  static std::string plain(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c == 0xA0 ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
  }

  // The finds of chapter `level` the player has made when the salon line `key` (dlg<N>.<passenger>.
  // <question>, or a line of its talk) shows: what raises its question, and what raises the question
  // that one waits for, and so on. A question open at once, or until a clue withdraws it, waits for
  // nothing.
  std::set<std::string> raisedBy(int level, const std::string& key) {
    std::set<std::string> finds;
    const size_t first = key.find('.'), second = first == std::string::npos ? first : key.find('.', first + 1);
    if (second == std::string::npos) return finds;
    std::string passenger = key.substr(first + 1, second - first - 1), question = key.substr(second + 1);
    // A line of the talk: "_<number>", "p" when Dolbrec speaks it.
    const size_t mark = question.rfind('_');
    if (mark != std::string::npos && mark + 1 < question.size() && std::isdigit(static_cast<unsigned char>(question[mark + 1]))) {
      question.erase(mark);
    }
    aOptionsFile file(levelFile(level));
    const std::string item = names::kClueKeyPrefix, topic = names::kTopicCluePrefix;
    // A chain longer than the chapter's questions goes round in a circle.
    for (int step = 0; step < 64; ++step) {
      const std::string section = names::kTopicsSectionPrefix + passenger;
      if (!file.selectSection(section) || !file.hasKey(question)) break;
      const std::string value = file.getValue(section, question);
      if (value.compare(0, item.size(), item) == 0) {
        finds.insert(value.substr(item.size()));
        break;
      }
      const size_t dot = value.find('.');
      if (value.compare(0, topic.size(), topic) != 0 || dot == std::string::npos) break;
      passenger = value.substr(topic.size(), dot - topic.size());
      question = value.substr(dot + 1);
    }
    return finds;
  }

  // All that a find's own texts say: its notes as it is found, its card on the board and its line in
  // the notebook.
  std::string findTexts(const std::string& find) {
    std::string all;
    for (const std::string& prefix : {std::string("msg0."), std::string("msg1."), std::string("evd."), std::string()}) {
      for (const std::string& suffix : {std::string(), std::string("_1"), std::string("_2"), std::string("_3")}) {
        if (const std::wstring* text = m_locale->findString(prefix + find + suffix)) all += narrow(*text) + "\n";
      }
    }
    return all;
  }

  // Every text of the table names only what the player has found when it shows (see kNamedFinds), and
  // so does every note and card that says a word of one find alone (kFindWords).
  void checkFindsNamed() {
    const std::vector<ChapterFinds> chapters = chapterFinds();
    for (const NamedFind& row : kNamedFinds) checkNamed(row, chapters);
    std::vector<std::string> notes;
    forEachText([&](const std::string& key, const std::wstring& /*text*/, const std::string& /*file*/) {
      for (const char* prefix : {"msg0.", "msg1.", "evd."}) {
        if (key.compare(0, std::strlen(prefix), prefix) == 0) notes.push_back(key);
      }
    });
    for (const auto& word : kFindWords) {
      for (const std::string& key : notes) {
        // The find's own notes and cards, and those of its pieces.
        const std::string thing = key.substr(key.find('.') + 1);
        if (thing.compare(0, std::strlen(word.find), word.find) == 0) continue;
        if (holdsWord(lowered(narrow(m_locale->getString(key))), word.word)) checkNamed({key.c_str(), word.word, word.find}, chapters);
      }
    }
  }

  // Every question of the salon is held to what raises it: it, or a line of its talk, has its row in
  // the table of named finds (which checkNamed holds to the finds made when it shows), or it is one of
  // the questions that rest on no find (kQuestionsOnTalk).
  void checkQuestionsHeld() {
    std::set<std::string> asked;
    for (int level = 1; level <= m_levelCount; ++level) {
      aOptionsFile file(levelFile(level));
      const std::string prefix = names::kTopicsSectionPrefix;
      for (file.firstSection(); !file.isSectionEnd(); file.nextSection()) {
        const std::string section = file.getSectionName();
        if (section.compare(0, prefix.size(), prefix) != 0) continue;
        for (file.firstKey(); !file.isKeyEnd(); file.nextKey()) {
          if (file.getKeyValue() == names::kClosingTalkValue) continue;
          const std::string question =
              names::kDialogPrefix + std::to_string(level) + "." + section.substr(prefix.size()) + "." + file.getKeyName();
          asked.insert(question);
          const bool onTalk = std::any_of(std::begin(kQuestionsOnTalk), std::end(kQuestionsOnTalk),
                                          [&](const char* listed) { return question == listed; });
          const bool held = std::any_of(std::begin(kNamedFinds), std::end(kNamedFinds), [&](const NamedFind& row) {
            const std::string key = row.key;
            return key == question || key.compare(0, question.size() + 1, question + "_") == 0;
          });
          if (onTalk && held) {
            problem("the salon's question " + question + " is among the content check's questions that rest on no find, yet has its row "
                    "in the table of named finds");
          }
          if (!onTalk && !held) {
            problem(levelFile(level) + " (the salon): the question " + question +
                    " is held to nothing: no row of the table of named finds names what raises it, and it is not one of the questions "
                    "that rest on no find");
          }
        }
      }
    }
    for (const char* listed : kQuestionsOnTalk) {
      if (!asked.count(listed)) problem(std::string("the content check's list of questions on talk names ") + listed + ", which no level asks");
    }
  }

  // Every word of the ending is a claim of a row of the table of named finds, resting on a find, or
  // of kEndingTold, the ending's own telling: a run of words neither holds is a claim that rests on
  // nothing found, or a change the tables have not followed.
  void checkEndingClaims() {
    forEachText([&](const std::string& key, const std::wstring& text, const std::string& /*file*/) {
      if (key.compare(0, 4, "end.") != 0) return;
      const std::string said = plain(text);
      std::vector<bool> held(said.size(), false);
      auto hold = [&](const std::string& words) {
        const std::string sought = lowered(words);
        bool found = false;
        for (size_t at = said.find(sought); at != std::string::npos && !sought.empty(); at = said.find(sought, at + 1)) {
          std::fill_n(held.begin() + static_cast<std::ptrdiff_t>(at), sought.size(), true);
          found = true;
        }
        return found;
      };
      for (const NamedFind& row : kNamedFinds) {
        if (key == row.key) hold(row.words);  // checkNamed reports words the text no longer says
      }
      for (const auto& told : kEndingTold) {
        if (key == told.key && !hold(told.words)) {
          problem("text " + key + " no longer says \"" + told.words + "\": the content check's list of what the ending tells must follow it");
        }
      }
      // Runs of letters and digits held by no row, joined across what lies between them but nothing held.
      for (size_t at = 0; at < said.size();) {
        if (held[at] || !std::isalnum(static_cast<unsigned char>(said[at]))) {
          ++at;
          continue;
        }
        size_t end = at, next = at;
        while (next < said.size() && !held[next]) {
          if (std::isalnum(static_cast<unsigned char>(said[next]))) end = next + 1;
          ++next;
        }
        std::string claim = narrow(text.substr(at, end - at));
        std::replace(claim.begin(), claim.end(), '\xA0', ' ');
        problem("the ending: " + key + " says \"" + claim +
                "\": no row of the table of named finds rests this claim on a find, and it is not the ending's own telling");
        at = next;
      }
    });
  }

  // One text that names a find, against what the player has found when it shows.
  void checkNamed(const NamedFind& row, const std::vector<ChapterFinds>& chapters) {
    auto startsWith = [](const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; };
    const std::string key = row.key;
    const std::wstring* text = m_locale->findString(key);
    if (!text) {
      problem("text key " + key + " (the content check's table of named finds) is not defined");
      return;
    }
    if (plain(*text).find(lowered(row.words)) == std::string::npos) {
      problem("text " + key + " no longer says \"" + row.words + "\": the content check's table of named finds must follow it");
      return;
    }
    // The chapter the text shows in, and how much of it is found by then: its lists (and its
    // round's evidence), or in the salon what raised the question.
    int chapter = 0;
    bool listsDone = true, roundDone = false;
    std::set<std::string> raised;
    std::string where;
    if (startsWith(key, "end.")) {
      chapter = m_levelCount;
      roundDone = true;
      where = "the ending";
    } else if (startsWith(key, "lev")) {
      chapter = std::atoi(key.c_str() + 3);
    } else if (startsWith(key, names::kDialogPrefix)) {
      chapter = std::atoi(key.c_str() + std::strlen(names::kDialogPrefix));
      listsDone = false;
      if (chapter >= 1 && chapter <= m_levelCount) raised = raisedBy(chapter, key);
      where = levelFile(chapter) + " (the salon)";
    } else if (row.roundClass) {
      for (int level = 1; level <= m_levelCount && chapter == 0; ++level) {
        if (stricmp(chapters[static_cast<size_t>(level)].round.c_str(), row.roundClass) == 0) chapter = level;
      }
    } else {
      const std::string thing = key.substr(key.find('.') + 1);
      for (int level = 1; level <= m_levelCount && chapter == 0; ++level) {
        const ChapterFinds& finds = chapters[static_cast<size_t>(level)];
        if (finds.asked.count(thing)) chapter = level, listsDone = false;
        if (finds.final == thing) chapter = level;
      }
    }
    if (chapter < 1 || chapter > m_levelCount) return;  // a text no chapter shows
    if (where.empty()) where = levelFile(chapter);
    bool found = raised.count(row.find) > 0;
    for (int level = 1; level <= chapter; ++level) {
      const ChapterFinds& finds = chapters[static_cast<size_t>(level)];
      const bool earlier = level < chapter;
      found = found || ((earlier || listsDone) && finds.asked.count(row.find)) ||
              ((earlier || roundDone) && finds.final == row.find);
    }
    if (!found) {
      problem(where + ": " + key + " names " + row.find + " (\"" + row.words + "\"), which the player has not found by then");
    }
    if (row.shows && lowered(findTexts(row.find)).find(lowered(row.shows)) == std::string::npos) {
      problem(where + ": " + key + " (\"" + row.words + "\") rests on \"" + row.shows + "\", which no text of " + row.find +
              " says");
    }
  }

  // Every hidden spot of the desk shows in the lens: its trace stands out from the scene under it,
  // and its circle holds all of the trace and its glint, so that the lens's centre anywhere on what
  // shows is on the spot; no two circles meet, which would keep each other's search from finishing.
  void checkDeskTraces() {
    const aImage* lens = m_images.getImage(names::kDeskLensWorkedImage, names::kBonusImageGroup);
    const aImage* glint = m_images.getImage(names::kDeskGlintImage, names::kBonusImageGroup);
    if (!lens || !glint) return;  // the log has it
    auto luma = [](uint32_t argb) {
      return static_cast<int>((((argb >> 16) & 0xFF) * 3 + ((argb >> 8) & 0xFF) * 6 + (argb & 0xFF)) / 10);
    };
    for (size_t i = 0; i < std::size(names::kDeskSpots); ++i) {
      const names::DeskSpot& spot = names::kDeskSpots[i];
      const std::string which = "desk spot " + std::to_string(i + 1) + " (" + spot.trace + ")";
      const aImage* trace = m_images.getImage(spot.trace, names::kBonusImageGroup);
      if (!trace) continue;
      int standsOut = 0, outside = 0;
      for (const aImage* picture : {trace, glint}) {
        const float left = spot.x - picture->getWidth() / 2.0f, top = spot.y - picture->getHeight() / 2.0f;
        for (int32_t y = 0; y < picture->getHeight(); ++y) {
          for (int32_t x = 0; x < picture->getWidth(); ++x) {
            const uint32_t pixel = picture->getPixel(x, y);
            const uint32_t alpha = pixel >> 24;
            if (alpha < kTraceAlpha) continue;
            const float u = left + x + 0.5f, v = top + y + 0.5f;
            if (std::hypot(u - spot.x, v - spot.y) > spot.radius) ++outside;
            if (picture != trace || u < 0 || v < 0 || u >= lens->getWidth() || v >= lens->getHeight()) continue;
            // The trace over the scene, as the lens draws it.
            const uint32_t under = lens->getPixel(static_cast<int32_t>(u), static_cast<int32_t>(v));
            auto mixed = [&](int shift) {
              return (((pixel >> shift) & 0xFF) * alpha + ((under >> shift) & 0xFF) * (255 - alpha)) / 255 << shift;
            };
            if (std::abs(luma(mixed(16) | mixed(8) | mixed(0)) - luma(under)) >= kTraceContrast) ++standsOut;
          }
        }
      }
      if (standsOut < kTracePixels) {
        problem(which + " shows nothing in the lens: " + std::to_string(standsOut) + " of its pixels stand out from the scene, it needs " +
                std::to_string(kTracePixels));
      }
      if (outside > 0) problem(which + ": " + std::to_string(outside) + " pixels of its trace or glint lie beyond its circle");
      for (size_t k = i + 1; k < std::size(names::kDeskSpots); ++k) {
        const names::DeskSpot& other = names::kDeskSpots[k];
        if (std::hypot(other.x - spot.x, other.y - spot.y) <= spot.radius + other.radius) {
          problem(which + " meets the circle of desk spot " + std::to_string(k + 1));
        }
      }
    }
  }
  bool deskChecked = false;

  // The nail-polish board: each reagent has one dish of its number and the reverse, and the cursor
  // of every reagent in hand exists.
  void checkReagents() {
    std::vector<int32_t> reagents, dishes;
    std::function<void(const GUI::Widget*)> walk = [&](const GUI::Widget* widget) {
      for (const GUI::Widget* child : widget->GetChildren()) {
        if (const auto* reagent = dynamic_cast<const Reagent*>(child)) reagents.push_back(reagent->GetNumber());
        if (const auto* dish = dynamic_cast<const Dish*>(child)) dishes.push_back(dish->GetNumber());
        walk(child);
      }
    };
    for (const char* part : {names::kPolishRack, names::kPolishTray}) {
      if (const GUI::Widget* widget = m_gui->GetRootWidget()->FindChild(part, true)) walk(widget);
    }
    if (reagents.empty()) problem("GUI: the nail-polish board has no reagent");
    std::sort(reagents.begin(), reagents.end());
    std::sort(dishes.begin(), dishes.end());
    if (reagents != dishes || std::adjacent_find(reagents.begin(), reagents.end()) != reagents.end()) {
      problem("GUI: the nail-polish reagents and dishes do not pair one to one by Number");
    }
    reagents.push_back(-1);  // the empty hand
    for (int32_t number : reagents) {
      char cursor[64];
      std::snprintf(cursor, sizeof cursor, names::kReagentCursorFormat, static_cast<int>(number + 1));
      if (!m_gui->GetMouseCursor(cursor)) problem(std::string("no mouse cursor ") + cursor);
    }
  }

  std::string m_folder;
  qp2dtest::LogCapture& m_log;
  gametest::FakeGameContext m_context;
  std::vector<std::string> m_problems;
  aImageManager m_images;
  aSoundManager m_sounds;
  std::unique_ptr<aLocaleServer> m_locale;
  std::unique_ptr<GUI::Server> m_gui;
  // The game's queue of boxes, made on the first note measured.
  std::unique_ptr<MessageBoxQueue> m_boxes;
  int m_levelCount = 0;
  std::map<std::pair<const aFont*, wchar_t>, std::pair<int, int>> m_ink;
  // The fonts the scripts name, and the pairs of a list's face and a smaller one already measured.
  std::set<std::string> m_fontNames;
  std::set<std::pair<const aFont*, const aFont*>> m_facesChecked;
};

}  // namespace

std::vector<std::string> checkContent(const std::string& dataFolder, qp2dtest::LogCapture& log) {
  return Checker(dataFolder, log).run();
}

}  // namespace contentcheck

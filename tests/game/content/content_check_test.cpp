// The content check on the data the build made, and on copies of it with a fault planted in each.
#include "tests/game/content/content_check.h"

#include "engine/input/a_inputserver.h"
#include "platform/testing.h"
#include "tests/engine/gfx/server_fixture.h"
#include "tests/game/support/room_data.h"
#include "tests/support/image_fixture.h"
#include "tests/support/test_support.h"
#include "tools/swf/swf_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The data the build produced. Each test copies it into a folder of its own and never writes to
// this one.
const std::string kBuiltData = QP2D_BINARY_DIR "/game/data/";
// The GUI script as it is kept in the source tree. A fault reads it from here because the built
// data holds it only inside the package.
const std::string kGuiScriptSource = QP2D_SOURCE_DIR "/content/gui/main.agui";

// Indents each problem by two spaces and ends it with a newline, so a failure message lists one
// problem per line. No lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  " + line + "\n";
  return text;
}

// The text with its first line that contains `what` taken out.
std::string withoutLine(const std::string& text, const std::string& what) {
  // Only the first match is used. If `what` is absent, the text comes back unchanged, and the
  // fault built on it is not planted.
  const size_t at = text.find(what);
  if (at == std::string::npos) return text;
  // When the match is on the first line, rfind gives npos, and adding one wraps to 0, so the cut
  // starts at the beginning of the text.
  const size_t start = text.rfind('\n', at) + 1;
  const size_t end = text.find('\n', at);
  // Drops the line together with its own newline. On a last line with no newline, everything from
  // the line's start is dropped, and the newline before it stays.
  return text.substr(0, start) + (end == std::string::npos ? "" : text.substr(end + 1));
}

// A PNG of one byte value in every sample of its four channels: 0xFF opaque white, 0 see-through.
std::vector<uint8_t> plainPng(uint32_t width, uint32_t height, uint8_t value) {
  // For example, plainPng(8, 40, 0xFF) gives 8 by 40 pixels, 320 of them opaque, which is the
  // figure the too-narrow fault expects.
  qp2dtest::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.channels = 4;
  // The width is widened to size_t before multiplying, so the sample count is worked out in size_t
  // and not in 32 bits.
  picture.samples.assign(static_cast<size_t>(width) * height * 4, value);
  return qp2dtest::encodePng(picture);
}

// A PNG of the side square, see-through but for its white diagonal: as wide and high as the side,
// with few pixels.
std::vector<uint8_t> diagonalPng(uint32_t side) {
  qp2dtest::Picture picture;
  picture.width = picture.height = side;
  picture.channels = 4;
  picture.samples.assign(static_cast<size_t>(side) * side * 4, 0);
  // Pixel (i, i) starts at sample (i * side + i) * 4, and all four of its samples are set to 0xFF.
  // For side 40 that makes 40 opaque pixels, with the picture still 40 by 40 across.
  for (uint32_t i = 0; i < side; ++i) std::fill_n(picture.samples.begin() + (i * side + i) * 4, 4, 0xFF);
  return qp2dtest::encodePng(picture);
}

// Replaces only the first match. If `from` is absent, the text is returned unchanged, so the copy
// stays as built.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Gives each test a running application with graphics, audio and input, plus a fresh writable copy
// of the built data for checkContent to load.
class ContentCheckTest : public qp2dtest::ServerFixture {
 protected:
  void SetUp() override {
    // The base fixture's setup runs first; the steps below depend on what it prepares.
    ServerFixture::SetUp();
    // Turned on before the application opens and turned off only after the base fixture's
    // teardown, so it holds for the whole test.
    qpTestAudioWithoutDevice(true);
    // The application must be open before the input server below is made, because checkContent
    // needs both a graphics server and an input server.
    open();
    // The application owns it; the GUI server takes it at construction.
    new aInputServer;
    // The trailing slash matters: checkContent expects a folder ending in "/", and the fault
    // lambdas append relative paths straight onto it.
    data = qp2dtest::makeTempDir("data") + "/";
    // Overwriting copy of the whole tree. Faults are planted in this copy only, so the built data
    // stays the same for every test.
    fs::copy(kBuiltData, data, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }

  void TearDown() override {
    // The input server made in SetUp is removed through the application while the application
    // still exists, before the base fixture tears down.
    app->deleteInputServer();
    ServerFixture::TearDown();
    qpTestAudioWithoutDevice(false);
    // Closing the window queued events that must not reach the next test's program.
    qpTestResetInput();
  }

  // Path of this test's copy of the data, ending in "/".
  std::string data;
};

// The unchanged copy must give no problem at all; any problem found is listed in the failure
// message.
TEST_F(ContentCheckTest, TheBuiltDataHoldsEverythingTheGameNames) {
  // checkContent clears the fixture's log first and reads it at the end, so loader errors from
  // SetUp do not count.
  const std::vector<std::string> problems = contentcheck::checkContent(data, *log);
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

// One planted fault. `what` names it and becomes the test's name, `plant` changes the copy of the
// data, and `expected` is a piece of text the check's report must contain.
struct PlantedFault {
  const char* what;
  // Receives the data folder, ending in "/". Most faults read a shipped file, change one key, line
  // or value, and write it back.
  std::function<void(const std::string& data)> plant;
  // A problem line must hold this.
  const char* expected;
};

// Builds the list the parameterised test below runs over, one test per entry. The list is built
// again each time it is called.
std::vector<PlantedFault> plantedFaults() {
  // Each entry changes as little as possible, so the expected problem is the one the change
  // causes. Some entries also add the texts a new entry needs, so that a missing-text problem does
  // not appear instead.
  const PlantedFault kFaults[] = {
      {"a picture a list names is missing", [](const std::string& d) { fs::remove(d + "images/tick.png"); }, "tick.png"},
      {"a picture does not decode",
       [](const std::string& d) { qp2dtest::writeFile(d + "images/rule.png", std::string("not a picture")); }, "rule"},
      {"a sound does not decode",
       [](const std::string& d) { qp2dtest::writeFile(d + "sounds/click.wav", std::string("RIFF and no more")); },
       "click.wav"},
      {"a widget is of the wrong type",
       [](const std::string& d) {
         // A loose file is read before the packaged one of the same name.
         fs::create_directories(d + "gui");
         // The loose script turns the volume slider into a static image; everything else in it is
         // the same as the source.
         qp2dtest::writeFile(d + "gui/main.agui", replaced(qp2dtest::readFile(kGuiScriptSource), "slider sound_volume",
                                                           "staticimage sound_volume"));
       },
       "sound_volume is a StaticImage, the game needs a Slider"},
      {"a text key is not defined",
       [](const std::string& d) {
         // The trailing space in the key keeps withoutLine from removing a longer key that begins
         // with the same words.
         qp2dtest::writeFile(d + "loc/menu.txt", withoutLine(qp2dtest::readFile(d + "loc/menu.txt"), "options.apply "));
       },
       "text key options.apply"},
      {"a text has a character the fonts lack",
       [](const std::string& d) {
         const std::string texts = d + "loc/game.txt";
         // Adds a new key whose text holds a character outside the fonts. The expected line names
         // that character by its code point.
         qp2dtest::writeFile(texts, qp2dtest::readFile(texts) + "map.compass \"\xE2\x99\x9E North\"\n");
       },
       "no glyph for U+265E"},
      {"a name of the names table is in no list",
       [](const std::string& d) {
         const std::string list = d + "images/ImageList.txt";
         // The picture disappears from the image list, but the names table still names it.
         qp2dtest::writeFile(list, withoutLine(qp2dtest::readFile(list), "pause_watch.png"));
       },
       "no picture pause_watch"},
      {"a caption is wider than the space between its button's ornaments",
       [](const std::string& d) {
         // A longer caption on the same button, wider than the space between the button's
         // ornaments.
         qp2dtest::writeFile(d + "loc/menu.txt", replaced(qp2dtest::readFile(d + "loc/menu.txt"), "scene.skip \"Skip\"",
                                                          "scene.skip \"Skip the Scene\""));
       },
       "caption \"Skip the Scene\" of skip"},
      {"a caption is wider than a panel button without ornaments",
       [](const std::string& d) {
         // This button has no ornaments, so the caption is measured against the whole width of the
         // button.
         qp2dtest::writeFile(d + "loc/game.txt", replaced(qp2dtest::readFile(d + "loc/game.txt"), "panel.menu \"Menu\"",
                                                          "panel.menu \"Ship's Log\""));
       },
       "caption \"Ship's Log\" of btn_menu"},
      {"a text is higher than its box",
       [](const std::string& d) {
         // In the C++ source "\\n" writes a backslash and an n into the file. The reader turns
         // these into a line break, so the prompt gains a line and becomes taller than its
         // 24-pixel box.
         qp2dtest::writeFile(d + "loc/menu.txt",
                             replaced(qp2dtest::readFile(d + "loc/menu.txt"), "newprofile.prompt \"",
                                      "newprofile.prompt \"Please, before anything else, write your name\\n"));
       },
       "pixels high in a box of 24"},
      {"a line of a caption lies outside its button",
       [](const std::string& d) {
         // Three lines where there was one. The first of them, "Stateroom", is the one the check
         // reports as lying outside the button.
         qp2dtest::writeFile(d + "loc/game.txt", replaced(qp2dtest::readFile(d + "loc/game.txt"), "map.stateroom \"Stateroom B-12\"",
                                                          "map.stateroom \"Stateroom\\nB-12\\nfirst class\""));
       },
       "line 1 of the caption \"Stateroom\""},
      {"a chapter's title takes two lines in the panel",
       [](const std::string& d) {
         // Long enough to wrap onto a second line in the panel, whose title field is named
         // INV_NAME.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "lev1.title \"The Second Night\"",
                                                            "lev1.title \"The Second Night at Sea\""));
       },
       "The Second Night at Sea\" of INV_NAME"},
      {"a thing's name takes two lines of the notebook",
       [](const std::string& d) {
         const std::string texts = d + "loc/room_stateroom.txt";
         // The thing's name grows until it wraps to two notebook lines.
         qp2dtest::writeFile(texts, replaced(qp2dtest::readFile(texts), "moth \"Moth\"", "moth \"A moth with wings of dusty velvet\""));
       },
       "\"A moth with wings of dusty velvet\" takes 2 lines of the notebook"},
      {"a thing carried to a place does not say where it goes",
       [](const std::string& d) {
         const std::string texts = d + "loc/room_galley.txt";
         // Adds a name for kettle_lid to the galley's texts. The check knows the lid goes to the
         // kettle and expects the line to say so.
         qp2dtest::writeFile(texts, qp2dtest::readFile(texts) + "kettle_lid \"Kettle lid\"\n");
       },
       "galley: kettle_lid goes to kettle, but its line \"Kettle lid\" does not say so"},
      {"a room's name takes two lines of the case notes",
       [](const std::string& d) {
         // The room's name wraps to two lines in the case notes.
         qp2dtest::writeFile(d + "loc/game.txt", replaced(qp2dtest::readFile(d + "loc/game.txt"), "list.galley \"The Galley\"",
                                                          "list.galley \"The First-Class Galley\""));
       },
       "\"The First-Class Galley\" takes 2 lines of the case notes"},
      {"a text shows a backslash the reader leaves",
       [](const std::string& d) {
         // The C++ string "\\\"" writes a backslash and a quote into the file. The reader leaves
         // the backslash in the shown text, and the report names the key and file where this
         // happens.
         qp2dtest::writeFile(d + "loc/boxes.txt", replaced(qp2dtest::readFile(d + "loc/boxes.txt"), "the stone.",
                                                           "the \\\"stone\\\"."));
       },
       "text msg0.stateroom.diary (data:loc/boxes.txt) shows a backslash"},
      {"a thing's name in a room's own texts shows a backslash",
       [](const std::string& d) {
         const std::string texts = d + "loc/room_galley.txt";
         // "\\t" writes a backslash and a t, so the room's own texts show a backslash the same
         // way.
         qp2dtest::writeFile(texts, qp2dtest::readFile(texts) + "kettle_lid \"Kettle\\tlid\"\n");
       },
       "text galley.kettle_lid (data:loc/room_galley.txt) shows a backslash"},
      {"a note on a piece of evidence is missing",
       [](const std::string& d) {
         // The trailing space in the key again limits the removal to that exact key.
         qp2dtest::writeFile(d + "loc/game.txt", withoutLine(qp2dtest::readFile(d + "loc/game.txt"), "evd.galley.cocoa_tin "));
       },
       "text key evd.galley.cocoa_tin"},
      {"a level's bonus round cannot load its picture",
       [](const std::string& d) { fs::remove(d + "bonus/jigsaw/photograph.jpg"); }, "photograph"},
      {"a level's final evidence is on no panel",
       [](const std::string& d) {
         // Level 2's final evidence becomes a find that no panel of the level holds.
         const std::string level = d + "levels/level2.ini";
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), "galley.cocoa_slips", "galley.teapot"));
       },
       "galley.teapot"},
      {"the credits have no morph time",
       [](const std::string& d) {
         // Puts 0 in front of the former morph time, with the old value left after a semicolon.
         qp2dtest::writeFile(d + "credits.ini", replaced(qp2dtest::readFile(d + "credits.ini"), "MorphTime = ", "MorphTime = 0 ; "));
       },
       "the credits cannot be shown"},
      {"a level asks a question without its texts",
       [](const std::string& d) {
         const std::string level = d + "levels/level1.ini";
         // A new question section for the character venn in level 1, with one question called
         // ghost and no condition. The check derives its text key from these parts: dlg, then the
         // level number, then the section, then the question, which gives dlg1.venn.ghost. No text
         // with that key exists.
         qp2dtest::writeFile(level, qp2dtest::readFile(level) + "\n[Topics.venn]\nghost =\n");
       },
       "text key dlg1.venn.ghost"},
      {"a level's question waits for one the level does not ask",
       [](const std::string& d) {
         const std::string level = d + "levels/level1.ini";
         // The quist section gives that character a question, so a section is present. Ferrant's
         // later question waits for the topic ferrant.never, which no section asks.
         qp2dtest::writeFile(level, qp2dtest::readFile(level) + "\n[Topics.quist]\nx =\n[Topics.ferrant]\nlater = topic:ferrant.never\n");
       },
       "waits for ferrant.never"},
      {"an item names an object its room lacks",
       [](const std::string& d) {
         const std::string items = d + "rooms/stateroom/items.ini";
         // The item's object name is misspelled, so the room has no object of that name.
         qp2dtest::writeFile(items, replaced(qp2dtest::readFile(items), "Object = candle", "Object = candel"));
       },
       "object 'candel' not found"},
      {"a level asks for an item its room lacks",
       [](const std::string& d) {
         const std::string level = d + "levels/level1.ini";
         // The level insists on an item the stateroom's items do not include.
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), "MustBeItems = cocoa_cup", "MustBeItems = cocoa_pot"));
       },
       "names cocoa_pot"},
      {"a note of Dolbrec's runs past its box beside the card's picture",
       [](const std::string& d) {
         const std::string texts = d + "loc/game.txt";
         // The text is read once, so every cut below is made in the same string.
         const std::string text = qp2dtest::readFile(texts);
         // Start of the order slip's line. The key must be in the shipped text for the cuts below
         // to make sense.
         const size_t at = text.find("evd.galley.order_slip ");
         // Keeps everything before the key, writes a new line made of 40 x characters followed by
         // a long note, then continues from the old line's newline. The old line's text is
         // replaced and every other line is kept.
         qp2dtest::writeFile(texts, text.substr(0, at) + "evd.galley.order_slip \"" + std::string(40, 'x') +
                                        " the steward's slip: cocoa for B-12 at twenty to twelve, and he swears he carried it up "
                                        "himself, knocked twice, waited, and went down again by the back stairs.\"" +
                                        text.substr(text.find('\n', at)));
       },
       "(evd.galley.order_slip in msgbox_comment)"},
      {"a clue has no card on the cabin's board",
       [](const std::string& d) {
         const std::string items = d + "rooms/stateroom/items.ini";
         // Marks the candle as a clue, although the stateroom's board has no card for it.
         qp2dtest::writeFile(items, replaced(qp2dtest::readFile(items), "Object = candle\n", "Object = candle\nClue = 1\n"));
       },
       "clue stateroom.candle has no card"},
      {"an object's picture is missing",
       [](const std::string& d) { fs::remove(d + "rooms/stateroom/images/top_hat.png"); }, "top_hat"},
      {"a thing to find is too narrow to find fairly",
       [](const std::string& d) { qp2dtest::writeFile(d + "rooms/stateroom/images/top_hat.png", plainPng(8, 40, 0xFF)); },
       "top_hat) is too small to find fairly: 8x40 pixels across, 320 opaque"},
      {"a thing to find is too low to find fairly",
       [](const std::string& d) { qp2dtest::writeFile(d + "rooms/stateroom/images/top_hat.png", plainPng(40, 8, 0xFF)); },
       "top_hat) is too small to find fairly: 40x8 pixels across, 320 opaque"},
      {"a thing to find has too few pixels to find fairly",
       [](const std::string& d) { qp2dtest::writeFile(d + "rooms/stateroom/images/top_hat.png", diagonalPng(40)); },
       "top_hat) is too small to find fairly: 40x40 pixels across, 40 opaque"},
      {"a level chooses more items than the notebook has lines",
       [](const std::string& d) {
         // Every thing of the stateroom allowed, and more of each difficulty than the notebook holds.
         const std::string level = d + "levels/level1.ini";
         // With the exclusion list gone, every thing of the stateroom may be chosen.
         std::string text = withoutLine(qp2dtest::readFile(level), "MustNotBeItems = ");
         // The search starts at the stateroom's section, so the ItemsCount changed is that room's
         // and not one from an earlier section.
         const size_t at = text.find("ItemsCount = ", text.find("[Room.stateroom]"));
         // Replaces everything from the key to the end of its line, which is the newline's
         // position minus the key's position, so the old counts do not remain.
         text.replace(at, text.find('\n', at) - at, "ItemsCount = 9 9 9");
         // Nine of each, more than the notebook has lines.
         qp2dtest::writeFile(level, text);
       },
       "the notebook has"},
      {"a reagent has no dish of its number",
       [](const std::string& d) {
         // A loose script is read before the packaged one, so this copy replaces it.
         fs::create_directories(d + "gui");
         // The fourth bottle's number changes from 3 to 7, so no dish has the same number.
         qp2dtest::writeFile(d + "gui/nail_polish.agui", replaced(qp2dtest::readFile(QP2D_SOURCE_DIR "/content/gui/nail_polish.agui"),
                                                                  "polish_bottle4\n    Number 3", "polish_bottle4\n    Number 7"));
       },
       "do not pair"},
      {"a cut scene ends on a blank frame",
       [](const std::string& d) {
         // A picture, then a curtain over the whole of it.
         swf::Writer movie(640, 400, 12.0);
         // Sizes below are in twentieths of a pixel, which is the unit SWF uses. For example, 320
         // * 20 is 320 pixels.
         swf::Shape picture, curtain;
         // The picture covers the left half of the 640 by 400 stage.
         picture.rectangle(0, 0, 320 * 20, 400 * 20, picture.addSolidFill(swf::Rgba{0x7D, 0x2A, 0x2E, 255}));
         // The curtain covers the whole stage, so once it is shown nothing else can be seen.
         curtain.rectangle(0, 0, 640 * 20, 400 * 20, curtain.addSolidFill(swf::Rgba{0xFF, 0xF4, 0xE0, 255}));
         movie.setBackground(0x1B, 0x26, 0x38);
         movie.defineShape(1, picture, 3);
         movie.defineShape(2, curtain, 3);
         // The first frame shows the picture alone.
         movie.placeObject2(1, 1);
         movie.showFrame();
         // The curtain goes over the picture, so the second and last frame is all one colour.
         movie.placeObject2(2, 2);
         movie.showFrame();
         // Replaces level 1's cut scene in the copy.
         swf::writeFile(d + "scenes/level1.swf", movie.finish(true));
       },
       "cut scene level1.swf ends on a frame of one colour"},
      {"a scene's caption is wider than its box",
       [](const std::string& d) {
         // The scene's title becomes wider than its caption box.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "end.title \"The End\"",
                                                            "end.title \"The End of the Voyage of the Vesperdale\""));
       },
       "the caption end.title is"},
      {"a scene's caption is higher than its box",
       [](const std::string& d) {
         // Fifteen extra lines, A to O, push the text past the box's 274 pixels of height.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "end.case.text \"",
                                                            "end.case.text \"A\\nB\\nC\\nD\\nE\\nF\\nG\\nH\\nI\\nJ\\nK\\nL\\nM\\nN\\nO\\n"));
       },
       "pixels high in a box of 274"},
      {"a scene's caption names a box the window lacks",
       [](const std::string& d) {
         // The caption now names scene_card, a box that the scene's window does not have.
         qp2dtest::writeFile(d + "scenes/level1.txt",
                             replaced(qp2dtest::readFile(d + "scenes/level1.txt"), "scene_band opening.crime", "scene_card opening.crime"));
       },
       "the caption box scene_card"},
      {"a trace of the desk shows nothing in the lens",
       [](const std::string& d) { qp2dtest::writeFile(d + "bonus/desk_search/desk_trace4.png", plainPng(40, 40, 0)); },
       "desk spot 4 (desk_trace4) shows nothing in the lens"},
      {"a trace of the desk reaches beyond its spot",
       [](const std::string& d) { qp2dtest::writeFile(d + "bonus/desk_search/desk_trace2.png", plainPng(120, 30, 0xFF)); },
       "desk spot 2 (desk_trace2): "},
      {"a round examines a find no chapter before it has made",
       [](const std::string& d) {
         // Level 5 no longer finds the glove, but its bonus text still names it.
         const std::string level = d + "levels/level5.ini";
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), ", locket, stained_glove", ", locket"));
       },
       "level5.ini: lev5.bonus_info names library.stained_glove"},
      {"a find's note names a find of its own chapter, which may come after it",
       [](const std::string& d) {
         // Changes both chapters in the same way. In each file, the glove leaves the list that
         // contained it and joins MustBeItems ahead of hollow_book. A file that lacks either piece
         // of text keeps that part as it was.
         for (const char* chapter : {"5", "6"}) {
           const std::string level = d + "levels/level" + chapter + ".ini";
           std::string text = replaced(qp2dtest::readFile(level), ", locket, stained_glove", ", locket");
           // The glove is then found in level 6 itself, where a note in the same chapter names it
           // and may come before it.
           qp2dtest::writeFile(level, replaced(text, "MustBeItems = hollow_book,", "MustBeItems = stained_glove, hollow_book,"));
         }
       },
       "level6.ini: msg0.ashcombe_room.grey_glove names library.stained_glove"},
      {"a text no longer says what the table of named finds holds it names",
       [](const std::string& d) {
         // The table of named finds still says "library", but the text no longer does.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "grey kid glove from the library",
                                                            "grey kid glove from the reading room"));
       },
       "end.evidence.text no longer says \"The grey kid glove from the library\""},
      {"a salon question names a find its chapter has not raised it with",
       [](const std::string& d) {
         const std::string topics = d + "rooms/salon/topics3.ini";
         // The dropper question loses its condition, so nothing about the bottle raises it first.
         qp2dtest::writeFile(topics, replaced(qp2dtest::readFile(topics), "dropper = item:galley.dropper_bottle", "dropper ="));
       },
       "level3.ini (the salon): dlg3.ashcombe.dropper names galley.dropper_bottle"},
      {"a line of the salon's talk names a find before what raises its question",
       [](const std::string& d) {
         // The chapel asked of as soon as Madame Ferrant has spoken of her beads, before the slate is found.
         const std::string topics = d + "rooms/salon/topics4.ini";
         // The chapel question now waits for a topic instead of the slate, so its answer names the
         // slate before the slate can have been found.
         qp2dtest::writeFile(topics, replaced(qp2dtest::readFile(topics), "chapel = item:chapel.chalk_slate", "chapel = topic:ferrant.beads"));
       },
       "dlg4.ferrant.chapel_1p names chapel.chalk_slate"},
      {"a line of the salon's talk waits for a question that waits for no find",
       [](const std::string& d) {
         const std::string topics = d + "rooms/salon/topics5.ini";
         // With no condition, the question no longer waits for the photograph that its answer
         // names.
         qp2dtest::writeFile(topics, replaced(qp2dtest::readFile(topics), "true_name = item:venn_cabin.shop_photograph", "true_name ="));
       },
       "dlg5.venn.true_name_1p names venn_cabin.shop_photograph"},
      {"a card names a find its chapter no longer insists on",
       [](const std::string& d) {
         const std::string level = d + "levels/level4.ini";
         // Chapter 4 no longer insists on the slate, yet a card still names it.
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), "MustBeItems = visitors_book, chalk_slate,", "MustBeItems = visitors_book,"));
       },
       "level4.ini: evd.chapel.beads_told names chapel.chalk_slate"},
      {"a round's verdict rests on beads its chapter no longer finds",
       [](const std::string& d) {
         const std::string level = d + "levels/level4.ini";
         // The beads leave chapter 4's list while its verdict still rests on them.
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), "lace_veil, jet_beads,", "lace_veil,"));
       },
       "level4.ini: lev4.completed names chapel.jet_beads"},
      {"the ending cites a box no chapter finds",
       [](const std::string& d) {
         const std::string level = d + "levels/level6.ini";
         // The puzzle box leaves chapter 6's list while the ending's text still cites it.
         qp2dtest::writeFile(level, replaced(qp2dtest::readFile(level), "tray_cloth, puzzle_box", "tray_cloth"));
       },
       "the ending: end.case.text names ashcombe_room.puzzle_box"},
      {"a salon question is offered before any find raises it",
       [](const std::string& d) {
         // The firm's books asked of at once, before Madame Ferrant's letter has brought out what Paris says of them.
         const std::string topics = d + "rooms/salon/topics3.ini";
         // The question loses its topic condition, so it is offered before the letter that raises
         // it.
         qp2dtest::writeFile(topics, replaced(qp2dtest::readFile(topics), "books = topic:ferrant.paste", "books ="));
       },
       "level3.ini (the salon): dlg3.ashcombe.books names library.ferrant_letter"},
      {"a salon question is held to nothing",
       [](const std::string& d) {
         const std::string topics = d + "rooms/salon/topics6.ini";
         // A new question with an empty condition.
         qp2dtest::writeFile(topics, replaced(qp2dtest::readFile(topics), "home =\n", "home =\nfather =\n"));
         // Both texts are added so that the only problem left is the empty condition, and no
         // missing-key problem appears.
         qp2dtest::writeFile(d + "loc/talks.txt", qp2dtest::readFile(d + "loc/talks.txt") +
                                                      "\ndlg6.venn.father \"Your father\"\n"
                                                      "dlg6.venn.father_1p \"Your father's books are in my hands, Miss Venn.\"\n");
       },
       "level6.ini (the salon): the question dlg6.venn.father is held to nothing"},
      {"a claim of the ending rests on no find",
       [](const std::string& d) {
         // The ending now claims proof that none of the finds supplies.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "without the proof she sought",
                                                            "with proof at last of how Sir Aubrey ruined her father"));
       },
       "the ending: end.others.text says \"with proof at last of how Sir Aubrey ruined her father\""},
      {"a text rests on a result its find's card does not show",
       [](const std::string& d) {
         // The glove test's text drops its mention of the dropper bottle, and the ending still
         // rests on it.
         qp2dtest::writeFile(d + "loc/game.txt", replaced(qp2dtest::readFile(d + "loc/game.txt"), ", as on the dropper bottle.", "."));
       },
       "end.evidence.text (\"with shellac on its neck\") rests on \"dropper bottle\", which no text of library.glove_test says"},
      {"a find's note names another find of its chapter by that find's own word",
       [](const std::string& d) {
         // The veil's note now uses "boy", the word the check ties to the slate, another find of
         // chapter 4.
         qp2dtest::writeFile(d + "loc/boxes.txt", replaced(qp2dtest::readFile(d + "loc/boxes.txt"), "A lady in black knelt here to pray.",
                                                           "The boy's lady in black knelt here."));
       },
       "level4.ini: msg0.chapel.lace_veil names chapel.chalk_slate (\"boy\")"},
      {"a thing of the lists bears the word of another find",
       [](const std::string& d) {
         const std::string texts = d + "loc/room_library.txt";
         // The notepaper's name now uses the word that names the telegram.
         qp2dtest::writeFile(texts, replaced(qp2dtest::readFile(texts), "notepaper \"Headed notepaper\"", "notepaper \"Wireless form\""));
       },
       "the line \"Wireless form\" of notepaper bears the word \"wireless\", which names library.harlan_telegram"},
      {"a thing the picture paints reads as a name of the lists",
       [](const std::string& d) {
         // The galley's table with its pies back: the apple pie is in the shut oven.
         const std::string painted = d + "rooms/galley/background.ini";
         // What the painted loaf reads as now matches the name of the pie on the lists.
         qp2dtest::writeFile(painted, replaced(qp2dtest::readFile(painted), "loaf = loaf, bread", "loaf = two apple pies"));
       },
       "the line \"Apple pie\" of pie names what the picture's loaf reads as (\"two apple pies\")"},
      {"a second object reads as the place a line sends a thing to",
       [](const std::string& d) {
         const std::string objects = d + "rooms/galley/objects.ini";
         // The mortar gains "white bowl", so two objects read as the bowl that a line sends the
         // eggs to.
         qp2dtest::writeFile(objects, replaced(qp2dtest::readFile(objects), "Reads = mortar\n", "Reads = mortar, white bowl\n"));
       },
       "sends eggs to the bowl, and mortar reads as one too (\"white bowl\")"},
      {"the place a line sends a thing to does not read as that place",
       [](const std::string& d) {
         const std::string objects = d + "rooms/galley/objects.ini";
         // The bowl now reads only as a plate.
         qp2dtest::writeFile(objects, replaced(qp2dtest::readFile(objects), "Reads = mixing bowl, bowl\n", "Reads = plate\n"));
       },
       "sends eggs to the bowl, but bowl does not read as one"},
      {"a thing does not read as its own name on the lists",
       [](const std::string& d) {
         const std::string objects = d + "rooms/galley/objects.ini";
         // The lemon now reads as something other than the name it has on the lists.
         qp2dtest::writeFile(objects, replaced(qp2dtest::readFile(objects), "Reads = lemon\n", "Reads = orange\n"));
       },
       "the line \"Lemon\" names what no thing of lemon reads as"},
      {"a drawn thing does not say what it reads as",
       [](const std::string& d) {
         const std::string objects = d + "rooms/galley/objects.ini";
         // The lemon's Reads line is removed altogether.
         qp2dtest::writeFile(objects, withoutLine(qp2dtest::readFile(objects), "Reads = lemon"));
       },
       "the thing lemon of objects.ini does not say what it reads as"},
      {"a room does not say what its picture paints",
       [](const std::string& d) { fs::remove(d + "rooms/galley/background.ini"); },
       "room galley does not say what its picture paints"},
      {"a text sends the player to a room on no plan",
       [](const std::string& d) {
         // The text names a room that no plan has.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "Sir Aubrey's desk in the library:",
                                                            "Sir Aubrey's desk in the writing room:"));
       },
       "text lev3.bonus_info (data:loc/levels.txt) names \"the writing room\""},
      {"a chapter's closing note runs past its strip",
       [](const std::string& d) {
         // The sixth chapter's closing note becomes longer than its strip.
         qp2dtest::writeFile(d + "loc/levels.txt",
                             replaced(qp2dtest::readFile(d + "loc/levels.txt"), "I shall name the man.",
                                      "I shall name the man who did it, and why, and how, before them all."));
       },
       "(lev6.close_file in bonus_complete_text)"},
      {"a verdict runs past its box",
       [](const std::string& d) {
         // A long opening sentence pushes chapter 4's verdict past its message box.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "lev4.completed \"",
                                                            "lev4.completed \"The beads are counted, the candles are counted, the hymns are counted, and "
                                                                "the chaplain's boy has counted everything else twice over. "));
       },
       "(lev4.completed in msgbox_completed)"},
      {"the greeting on the plan runs past its box",
       [](const std::string& d) {
         // The greeting keeps its %s and grows to several times its length.
         qp2dtest::writeFile(d + "loc/game.txt",
                             replaced(qp2dtest::readFile(d + "loc/game.txt"), "map_first_time \"Here is the plan of the Vesperdale, %s.",
                                      "map_first_time \"Here is the plan of the Vesperdale, %s, as the purser drew it for the Line, with "
                                      "every deck, every stair and every door of her, from the bridge to the boiler rooms and "
                                      "from the bow to the stern, and the Captain's compliments. The stewards will bring you whatever you "
                                      "ask for, at any hour of the night."));
       },
       "(map_first_time in msgbox_text)"},
      {"a word of a round's box is too long for its line",
       [](const std::string& d) {
         // A single word of 60 W characters, wider than any line of the round's box.
         qp2dtest::writeFile(d + "loc/levels.txt", replaced(qp2dtest::readFile(d + "loc/levels.txt"), "lev3.desk_spot2 \"",
                                                            "lev3.desk_spot2 \"" + std::string(60, 'W') + " "));
       },
       "pixels wide in a box of"},
      {"How to Play closes from the main menu with words too wide for its button",
       [](const std::string& d) {
         // Longer words on the close button of How to Play.
         qp2dtest::writeFile(d + "loc/menu.txt", replaced(qp2dtest::readFile(d + "loc/menu.txt"), "help.close \"Close\"",
                                                          "help.close \"Close the Book and Return\""));
       },
       "caption \"Close the Book and Return\" of ok"},
      {"a list's smaller face is made off the line of its full-size face",
       [](const std::string& d) {
         // The shipped recipe of the face without its --line, made into a loose font read before the packaged one.
         std::string recipe = qp2dtest::readFile(QP2D_SOURCE_DIR "/content/gui/fonts/italic14.fnt.font");
         // Drops the line-height option and its value from the recipe.
         recipe = replaced(recipe, "--line 15 ", "");
         // Removes trailing newlines so that the recipe sits on the command line as arguments. A
         // recipe made only of newlines would become empty.
         recipe.erase(recipe.find_last_not_of("\n") + 1);
         fs::create_directories(d + "gui/fonts");
         // Runs the font tool inside the loose fonts folder and discards its output. The recipe is
         // left unquoted so that each of its words becomes a separate argument.
         const std::string command = std::string("cd '") + d + "gui/fonts' && '" + QP2D_FONTMAKE + "' " + recipe + " italic14.fnt >/dev/null 2>&1";
         // This works inside the lambda because the lambda returns void. A failed run ends the
         // test here, before any check.
         ASSERT_EQ(std::system(command.c_str()), 0) << command;
       },
       "the list's smaller face italic14 of item_line"},
      {"a text of the round's own script is not defined",
       [](const std::string& d) {
         fs::create_directories(d + "gui");
         // A script of one static text whose key is defined nowhere. It replaces the packaged
         // script of the round.
         qp2dtest::writeFile(d + "gui/desk_search_window.agui", "statictext\n{\nText desk.nothing\n}\n");
       },
       "text key desk.nothing"},
      {"the colonel's note that the salon waits runs past his box",
       [](const std::string& d) {
         // A long opening sentence pushes the note past its box.
         qp2dtest::writeFile(d + "loc/boxes.txt",
                             replaced(qp2dtest::readFile(d + "loc/boxes.txt"), "msgbox_salon_waits \"",
                                      "msgbox_salon_waits \"Madame Ferrant has her beads out again, Mr Ashcombe has ordered a third "
                                      "brandy, Miss Venn has filled two notebooks, and the steward says the piano has not been "
                                      "played since Cherbourg. "));
       },
       "(msgbox_salon_waits in msgbox_colonel_quist)"},
      // A see-through pane laid over the golf club's shaft, taking a click at any alpha.
      {"a clear thing over a long thin thing of the lists takes its clicks",
       [](const std::string& d) { gametest::addThingOnTop(d, "stateroom", "pane", 520, 560, 1, gametest::clearPng(40, 30, 6)); },
       "room stateroom: golf_club takes no click on"},
      // The bunk curtain taking its own soft shadow over the magazine for its pixels.
      {"a thing takes its shadow over a thing of the lists for itself",
       [](const std::string& d) { gametest::setObjectKey(d, "venn_cabin", "curtain", names::kObjectAlphaKey, "16"); },
       "room venn_cabin: magazine takes no click on"},
      {"a thing that opens does not show it",
       [](const std::string& d) { gametest::setObjectKey(d, "venn_cabin", "hatbox", "Cue", ""); },
       "room venn_cabin: hatbox shuts in brocard_note but does not show it opens"},
      {"a thing that opens nothing shows it opens",
       [](const std::string& d) { gametest::setObjectKey(d, "venn_cabin", "handbag", "Cue", "lid ajar"); },
       "room venn_cabin: handbag shows it opens (Cue = lid ajar) but shuts nothing in"},
  };
  // Copies the array into the vector that ValuesIn takes.
  return {std::begin(kFaults), std::end(kFaults)};
}

// Each fault in a copy of its own, in a test of its own: the check reads all of the data each time.
class PlantedFaults : public ContentCheckTest, public ::testing::WithParamInterface<PlantedFault> {};

// Plants one fault in this test's fresh copy, runs the whole check, and passes if at least one
// problem contains the expected text. Other problems may appear as well.
TEST_P(PlantedFaults, AreFound) {
  const PlantedFault& fault = GetParam();
  fault.plant(data);
  const std::vector<std::string> problems = contentcheck::checkContent(data, *log);
  bool found = false;
  // A substring match, so the expected text needs to be only a distinctive part of the problem
  // line.
  for (const std::string& line : problems) found = found || line.find(fault.expected) != std::string::npos;
  EXPECT_TRUE(found) << "no problem mentions \"" << fault.expected << "\"; found:\n" << joined(problems);
}

// Googletest prints a parameter with this, so a failure shows the fault's description.
void PrintTo(const PlantedFault& fault, std::ostream* out) { *out << fault.what; }

// Builds each test's name from the fault's description.
std::string nameOf(const ::testing::TestParamInfo<PlantedFault>& info) { return qp2dtest::testNameOf(info.param.what); }

// Turns each entry of plantedFaults into a test of its own under the ContentCheck prefix.
INSTANTIATE_TEST_SUITE_P(ContentCheck, PlantedFaults, ::testing::ValuesIn(plantedFaults()), nameOf);

}  // namespace

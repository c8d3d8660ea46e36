/*
 * Shows the GUI script's message boxes one at a time, in the order they are queued. Queue appends
 * a request and shows it only when it is the only one waiting. Each click on a box's button hides
 * the head and shows the next; after the last one it runs the action of the last accepted flags.
 * SetupGui must run once the script is loaded, and Forget must run before the server goes. Each
 * box's scripted text and picture areas are cached on its first showing, so every later layout
 * starts from them and not from areas an earlier picture changed.
 */
#include "game/core/message_box_queue.h"

#include "engine/gfx/a_image.h"
#include "engine/sound/a_sound.h"
#include "engine/util/a_log.h"
#include "game/core/gui_helpers.h"
#include "game/core/names.h"
#include "gui/a_guieventnames.h"
#include "gui/a_guiserver.h"
#include "gui/a_guistaticimage.h"
#include "gui/a_guisubscriber.h"
#include "gui/a_guiwidget.h"

#include <algorithm>

namespace {

// The text's place with a picture shown: when the two places overlap, the text gives up the side
// the picture is on, keeping a gap to it.
aRect besidePicture(const aRect& text, const aRect& picture) {
  const int textRight = text.x + text.width;
  const int pictureRight = picture.x + picture.width;
  // Strict comparisons: rectangles that only touch along an edge do not overlap.
  const bool overlap = picture.x < textRight && text.x < pictureRight && picture.y < text.y + text.height &&
                       text.y < picture.y + picture.height;
  if (!overlap) return text;
  aRect beside = text;
  // The centres decide the side. For example, text x 100 w 300 and picture x 80 w 100: the
  // picture's centre 130 is left of 250, so left = min(400, 180 + 12) = 192 and the text becomes x
  // 192 w 208.
  if (picture.x + picture.width / 2 < text.x + text.width / 2) {
    const int left = std::min(textRight, pictureRight + names::kMsgBoxPictureGap);
    beside.x = static_cast<int16_t>(left);
    beside.width = static_cast<uint16_t>(textRight - left);
  } else {
    // The max keeps the right edge at or beyond the text's left, so the width never goes below
    // zero.
    const int right = std::max<int>(text.x, picture.x - names::kMsgBoxPictureGap);
    beside.width = static_cast<uint16_t>(right - text.x);
  }
  return beside;
}

// The picture at its own size, made smaller (never larger) to fit the area, centred in it.
aRect fitInto(const aRect& area, int width, int height) {
  // A picture with no size cannot be scaled, so it takes the whole area.
  if (width <= 0 || height <= 0) return area;
  // For example, a 400x200 picture in a 200x200 area scales by 0.5, is shown at 200x100 and is
  // centred 50 pixels down.
  const double scale = std::min({1.0, static_cast<double>(area.width) / width, static_cast<double>(area.height) / height});
  const int w = static_cast<int>(width * scale);
  const int h = static_cast<int>(height * scale);
  return aRect{static_cast<int16_t>(area.x + (area.width - w) / 2), static_cast<int16_t>(area.y + (area.height - h) / 2),
               static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
}

}  // namespace

MessageBoxQueue::MessageBoxQueue(Actions& actions) : m_actions(actions) {}

MessageBoxQueue::~MessageBoxQueue() = default;

void MessageBoxQueue::SetupGui(GUI::Server* gui) {
  m_gui = gui;
  // All state is cleared even when gui is null, so a reloaded script never sees stale boxes or
  // buttons.
  m_requests.clear();
  m_layouts.clear();
  m_boxOfButton.clear();
  if (!gui) return;
  GUI::Widget* root = gui->GetRootWidget();
  for (const char* name : names::kMessageBoxes) {
    GUI::Widget* box = root->FindChild(name, true);
    GUI::Widget* button = box ? box->FindChild(names::kMsgBoxButtonChild, true) : nullptr;
    // A box that is missing, or has no button, is logged and left out of m_boxOfButton, so its
    // clicks never reach OnButton.
    if (!button) {
      writeLog("MessageBoxQueue: message box \"%s\" has no button \"%s\"", name, names::kMsgBoxButtonChild);
      continue;
    }
    m_boxOfButton[button] = box;
    button->SubscribeEvent(GUI::Events::Click, new GUI::_memberBinder<MessageBoxQueue>(this, &MessageBoxQueue::OnButton));
  }
}

void MessageBoxQueue::Forget() {
  m_gui = nullptr;
  m_requests.clear();
  m_layouts.clear();
  m_boxOfButton.clear();
}

bool MessageBoxQueue::Queue(const std::string& boxName, int flags, const std::wstring& text, const aImage* image,
                            aSound* sound, const aRect& imagePart) {
  GUI::Widget* found = m_gui ? m_gui->GetRootWidget()->FindChild(boxName, true) : nullptr;
  GUI::StaticImage* box = dynamic_cast<GUI::StaticImage*>(found);
  if (!box) {
    writeLog("MessageBoxQueue: message box \"%s\" %s", boxName.c_str(),
             found ? "must be a GUI::StaticImage" : "was not found");
    return false;
  }
  // The refuse bit is read from the last accepted flags, and only while a box waits. kCloseLevel
  // (0x82) carries it; kGoToMap (1) does not.
  if (!m_requests.empty() && (m_lastFlags & kRefuseOthers)) return false;

  // Each accepted request overwrites this, so the action after a run is that of the last box
  // queued.
  m_lastFlags = flags;
  m_requests.push_back(MessageBoxRequest{box, text, image, imagePart, sound});
  // Later requests are shown one by one from OnButton.
  if (m_requests.size() == 1) Show(m_requests.front());
  return true;
}

bool MessageBoxQueue::OnButton(const GUI::EventArgs& args) {
  if (m_requests.empty()) {
    // A box the script left visible, or a second click in the frame that closed it.
    auto box = m_boxOfButton.find(guiutil::sourceOf(args));
    if (box != m_boxOfButton.end()) box->second->SetVisible(false);
    return true;
  }
  // The box is hidden before pop_front, because the request is only reached through the front
  // element.
  m_requests.front().box->SetVisible(false);
  m_requests.pop_front();
  if (!m_requests.empty()) {
    Show(m_requests.front());
  } else {
    // m_lastFlags is not reset, so GetLastFlags still reports the finished run's flags.
    CarryOut(m_lastFlags);
  }
  return true;
}

void MessageBoxQueue::Show(const MessageBoxRequest& request) {
  GUI::StaticImage* box = request.box;
  GUI::Widget* text = box->FindChild(names::kMsgBoxTextChild, true);
  GUI::StaticImage* picture = dynamic_cast<GUI::StaticImage*>(box->FindChild(names::kMsgBoxImageChild, true));
  // The layout is fetched before any area changes, so the first call records the areas as
  // scripted.
  const Layout& layout = LayoutOf(box, text, picture);

  // A request image with no picture child shows the text alone, at its scripted place.
  const bool withImage = request.image && picture;
  aRect shown = layout.image;
  if (picture) {
    if (withImage) {
      // A part with zero width or height means the whole image.
      const bool part = request.imagePart.width > 0 && request.imagePart.height > 0;
      picture->SetImage(request.image, part ? &request.imagePart : nullptr);
      const int width = part ? request.imagePart.width : request.image->getWidth();
      const int height = part ? request.imagePart.height : request.image->getHeight();
      shown = fitInto(layout.image, width, height);
      picture->SetArea(shown);
    }
    // The picture is hidden whenever the request has none, so the previous box's picture does not
    // linger.
    picture->SetVisible(withImage);
  }
  if (text) {
    // The script places the text as it is without a picture; a picture takes only what it covers.
    text->SetArea(withImage ? besidePicture(layout.text, shown) : layout.text);
    text->SetText(request.text);
  }
  if (request.sound) request.sound->play();
  box->BringToFront();
  box->SetVisible(true);
  if (m_gui) m_gui->SetMouseCursor(names::kMessageBoxCursor);
}

const MessageBoxQueue::Layout& MessageBoxQueue::LayoutOf(GUI::StaticImage* box, GUI::Widget* text,
                                                         GUI::Widget* image) {
  // std::map nodes are stable, so the returned reference stays valid until the map is cleared.
  auto found = m_layouts.find(box);
  if (found != m_layouts.end()) return found->second;
  Layout layout;
  if (text) layout.text = text->GetArea();
  if (image) layout.image = image->GetArea();
  // Because the layout is cached, the missing text is logged only once per box.
  if (!text) writeLog("MessageBoxQueue: message box \"%s\" has no text \"%s\"", box->GetName().c_str(), names::kMsgBoxTextChild);
  return m_layouts.emplace(box, layout).first->second;
}

void MessageBoxQueue::CarryOut(int flags) {
  // The switch matches exact values only. Combined flags such as 0x81, or 0x80 alone, and
  // kNoAction all run nothing.
  switch (flags) {
    case kGoToMap:
      m_actions.GoToMap();
      break;
    case kEnterSalon:
      m_actions.EnterSalon();
      break;
    case kEnterDetectiveRoom:
      m_actions.EnterDetectiveRoom();
      break;
    case kHighlightRoomButtons:
      m_actions.HighlightRoomButtons();
      break;
    case kCloseLevel:
      m_actions.CloseLevel();
      break;
    case kRestartLevel:
      m_actions.RestartLevel();
      break;
    default:
      break;
  }
}

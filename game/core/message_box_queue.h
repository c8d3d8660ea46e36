// The game's story and status boxes: boxes of the main GUI script, shown one at a time in the order
// they were asked for. The flags of the last box accepted say what happens once the last box of a
// run is closed, and whether further boxes are refused meanwhile. The game application owns the
// queue and carries the actions out; rooms and rounds reach it through GameContext.
#pragma once

#include "engine/gfx/a_rect.h"

#include <list>
#include <map>
#include <string>

class aImage;
class aSound;

namespace GUI {
class EventArgs;
class Server;
class StaticImage;
class Widget;
}  // namespace GUI

struct MessageBoxRequest {
  GUI::StaticImage* box = nullptr;
  std::wstring text;
  // Not owned; null shows the box without a picture.
  const aImage* image = nullptr;
  // The part of the image shown (the whole image when its width is 0), e.g. one face of a strip.
  aRect imagePart;
  // Not owned; played when the box shows. May be null.
  aSound* sound = nullptr;
};

class MessageBoxQueue {
 public:
  // What happens when the last box of a run is closed, by the flags of the last box accepted. Any
  // other value does nothing.
  static constexpr int kNoAction = 0;
  static constexpr int kGoToMap = 1;
  static constexpr int kEnterSalon = 3;
  static constexpr int kEnterDetectiveRoom = 4;
  static constexpr int kHighlightRoomButtons = 6;
  static constexpr int kCloseLevel = 0x82;
  static constexpr int kRestartLevel = 0x85;
  // While a box with this bit waits, every further request is refused.
  static constexpr int kRefuseOthers = 0x80;

  // The application's side of the table above.
  class Actions {
   public:
    virtual ~Actions() = default;
    virtual void GoToMap() = 0;
    virtual void EnterSalon() = 0;
    virtual void EnterDetectiveRoom() = 0;
    virtual void HighlightRoomButtons() = 0;
    virtual void CloseLevel() = 0;
    virtual void RestartLevel() = 0;
  };

  explicit MessageBoxQueue(Actions& actions);
  ~MessageBoxQueue();
  MessageBoxQueue(const MessageBoxQueue&) = delete;
  MessageBoxQueue& operator=(const MessageBoxQueue&) = delete;

  // After the GUI script is loaded: the button of every box of the script closes it.
  void SetupGui(GUI::Server* gui);
  // Before the GUI goes: the server and every waiting request are dropped.
  void Forget();

  // The box by name anywhere in the GUI tree. False after a log line when there is no such
  // StaticImage; false silently when a waiting box refuses others. Shown at once into an empty
  // queue, else it waits its turn.
  bool Queue(const std::string& boxName, int flags, const std::wstring& text, const aImage* image, aSound* sound,
             const aRect& imagePart = aRect{});
  // "Click" of a box's button: the box at the head goes and the next one shows; after the last
  // one the action of the last accepted flags runs. On an empty queue only the clicked box hides.
  bool OnButton(const GUI::EventArgs& args);

  bool IsEmpty() const { return m_requests.empty(); }
  size_t GetCount() const { return m_requests.size(); }
  int GetLastFlags() const { return m_lastFlags; }
  const std::list<MessageBoxRequest>& GetRequests() const { return m_requests; }

 private:
  // The scripted areas of a box's children, kept from its first showing: every later layout
  // starts from them.
  struct Layout {
    aRect text;
    aRect image;
  };

  void Show(const MessageBoxRequest& request);
  void CarryOut(int flags);
  const Layout& LayoutOf(GUI::StaticImage* box, GUI::Widget* text, GUI::Widget* image);

  Actions& m_actions;
  GUI::Server* m_gui = nullptr;
  std::list<MessageBoxRequest> m_requests;
  int m_lastFlags = kNoAction;
  std::map<const GUI::StaticImage*, Layout> m_layouts;
  // Every box's button, for a click that finds the queue empty.
  std::map<const GUI::Widget*, GUI::Widget*> m_boxOfButton;
};

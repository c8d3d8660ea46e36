// Forward declarations of the GUI library, so that headers which only pass these types around stay
// light.
#pragma once

class aFont;
class aImage;
class aSound;

namespace GUI {

struct Property;
class PropertySet;
struct EventArgs;
struct WidgetEventArgs;
struct MouseEventArgs;
struct KeybEventArgs;
class SubscriberInterface;
class Event;
struct EventConnection;
class EventSet;
class Region;
class Scrollbar;
class Style;
class MouseCursor;
class Server;
class Widget;
class WidgetFactory;
class WidgetHost;

}  // namespace GUI

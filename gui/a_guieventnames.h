// Names of the GUI library's events. Registration and launch both use these constants, never a
// literal, so a misspelling cannot split one event into two.
#pragma once

namespace GUI {
namespace Events {

// Every widget's events, in the order the widget base registers them.
constexpr char FocusGain[] = "FocusGain";
constexpr char FocusLost[] = "FocusLost";
constexpr char Hide[] = "Hide";
constexpr char Show[] = "Show";
constexpr char Enabled[] = "Enabled";
constexpr char Disabled[] = "Disabled";
constexpr char MouseEnter[] = "MouseEnter";
constexpr char MouseLeave[] = "MouseLeave";
constexpr char MouseDown[] = "MouseDown";
constexpr char MouseUp[] = "MouseUp";
constexpr char MouseMove[] = "MouseMove";
constexpr char MouseWheel[] = "MouseWheel";
constexpr char Click[] = "Click";
constexpr char DoubleClick[] = "DoubleClick";
constexpr char TripleClick[] = "TripleClick";
constexpr char KeyDown[] = "KeyDown";
constexpr char KeyUp[] = "KeyUp";
constexpr char KeyPress[] = "KeyPress";
constexpr char TextChanged[] = "TextChanged";
constexpr char FontChanged[] = "FontChanged";
constexpr char Moved[] = "Moved";
constexpr char Sized[] = "Sized";
constexpr char BeginRender[] = "BeginRender";
constexpr char EndRender[] = "EndRender";

// Events of the widget classes; each class registers those it launches.
constexpr char ThumbTrackStarted[] = "ThumbTrackStarted";
constexpr char ThumbTrackFinished[] = "ThumbTrackFinished";
constexpr char PositionChanged[] = "PositionChanged";
constexpr char CheckChanged[] = "CheckChanged";
constexpr char EditboxFull[] = "EditboxFull";
constexpr char ListContentsChanged[] = "ListContentsChanged";
constexpr char SelectionChanged[] = "SelectionChanged";
constexpr char SortingModeChanged[] = "SortingModeChanged";
constexpr char MultiselectModeChanged[] = "MultiselectModeChanged";
constexpr char OptionChanged[] = "OptionChanged";
constexpr char MinimumValueChanged[] = "MinimumValueChanged";
constexpr char MaximumValueChanged[] = "MaximumValueChanged";
constexpr char ValueChanged[] = "ValueChanged";
constexpr char StepChanged[] = "StepChanged";
constexpr char InputModeChanged[] = "InputModeChanged";
constexpr char DragStarted[] = "DragStarted";
constexpr char Dragging[] = "Dragging";
constexpr char DragFinished[] = "DragFinished";

}  // namespace Events
}  // namespace GUI

// Words of GUI scripts that the widget classes and our script data must spell alike: property names
// shared by several classes, value words and the numbers a script author relies on. Property names
// that belong to one class only stay in that class's registration function.
#pragma once

namespace GUI {
namespace Words {

// The widget's text property: a locale key.
constexpr char Text[] = "Text";
// A picture sheet of buttons, styles and cursors.
constexpr char Image[] = "Image";
constexpr char LineSpacing[] = "LineSpacing";
// Frame grid and frame rate of animations and animated cursors.
constexpr char FrameSize[] = "FrameSize";
constexpr char Fps[] = "FPS";
constexpr float DefaultFps = 20.0f;

// Alignment values: 0, 1 and 2 in the order written here.
constexpr char Left[] = "left";
constexpr char Center[] = "center";
constexpr char Right[] = "right";
constexpr char Top[] = "top";
constexpr char Bottom[] = "bottom";

// Layouts of glyph sheets and orientations of sliders and scroll bars.
constexpr char Horizontal[] = "horizontal";
constexpr char Vertical[] = "vertical";

// Input-server wheel units per notch.
constexpr int WheelDivisor = 120;

}  // namespace Words
}  // namespace GUI

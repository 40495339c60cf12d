#pragma once
// The program's own icon (data/morivo.svg, compiled into the program), for
// the window, the tray icon and the about dialog.

#include <QIcon>

namespace morivo {

// Resource path of the icon's SVG text.
inline constexpr const char* kProgramIconResource = ":/morivo/morivo.svg";

// The icon drawn at the usual sizes from the SVG; a null icon only when the
// resource is missing from the build.
QIcon ProgramIcon();

}  // namespace morivo

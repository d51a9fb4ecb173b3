#pragma once

#include <string>

// Whether a window can be opened at all, asked before the first SFML call:
// without an X display SFML aborts the process, and on a display without
// OpenGL (GLX) it crashes. The game asks first and leaves with one clear line.
namespace displaycheck {

// Empty when the display answers and offers OpenGL; otherwise why not, as
// the end of "cannot open a window: ...", e.g. "no display (is DISPLAY set?)".
std::string problem();

}  // namespace displaycheck

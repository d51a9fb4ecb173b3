#include "app/DisplayCheck.hpp"

#include <cstdlib>

// Last: Xlib defines macros (None, Status, Bool) that clash with names
// elsewhere.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace displaycheck {

std::string problem() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || name[0] == '\0') return "no display (is DISPLAY set?)";
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::string("cannot connect to the display ") + name;
    int errorBase = 0;
    int eventBase = 0;
    const bool hasGlx = glXQueryExtension(display, &errorBase, &eventBase) != 0;
    XCloseDisplay(display);
    if (!hasGlx) return std::string("the display ") + name + " has no OpenGL (no GLX extension)";
    return {};
}

}  // namespace displaycheck

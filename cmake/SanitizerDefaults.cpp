// Compiled into every program of the sanitizer build (see Sanitizers.cmake):
// the sanitizers' default options, and one measure for the system's OpenGL
// driver. Options given in the environment (ASAN_OPTIONS, UBSAN_OPTIONS,
// LSAN_OPTIONS) still override these.

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string>

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:"
           "check_initialization_order=1";
}

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
}

namespace {

// Mesa's software rasteriser (swrast_dri.so, the OpenGL driver under Xvfb)
// is unloaded when the last GL context goes away at exit. Memory that the
// driver still holds in its own globals then looks leaked to LeakSanitizer
// (two blocks of 56 bytes per process that drew anything), and the report
// cannot name the library because it is no longer mapped. Keeping the driver
// loaded to the end leaves that memory reachable through the driver, so only
// real leaks are reported, with their library named. Nothing of the game's
// own is hidden by this. The driver lies in "dri/" beside Mesa's GLX library.
__attribute__((constructor)) void keepMesaDriverLoaded() {
    // The software rasteriser draws on worker threads of its own. When such
    // threads are still coming and going as the process exits,
    // LeakSanitizer's thread tracer can crash ("Tracer caught signal 11")
    // after every test has passed. Drawing on the calling thread leaves
    // nothing for it to trip over; a value given in the environment wins.
    setenv("LP_NUM_THREADS", "0", 0);
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || display[0] == '\0') return;  // no GL without a display
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY);
    if (glx == nullptr) return;
    link_map* map = nullptr;
    if (dlinfo(glx, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) {
        std::string folder = map->l_name;
        folder.erase(folder.find_last_of('/') + 1);
        dlopen((folder + "dri/swrast_dri.so").c_str(), RTLD_LAZY | RTLD_NODELETE);
    }
    dlclose(glx);
}

}  // namespace

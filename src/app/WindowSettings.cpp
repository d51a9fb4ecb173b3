/*
 * Starting values, overwritten from the saved settings by computeWindowSetup().
 */
#include "app/WindowSettings.hpp"

unsigned gWindowWidth = 1280;
unsigned gWindowHeight = 720;
bool gFullscreen = true;

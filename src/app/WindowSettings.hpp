#pragma once

// Wanted window mode and windowed resolution, shared by the settings code
// (which writes them) and the game shell (which applies them). Touched on the
// main thread only.
extern unsigned gWindowWidth;
extern unsigned gWindowHeight;
extern bool gFullscreen;

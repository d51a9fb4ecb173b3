#pragma once

namespace testsupport {

// Whether a display is there to open windows and graphics contexts on.
bool haveDisplay();

}  // namespace testsupport

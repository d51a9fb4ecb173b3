#pragma once

// The duck's animation states; each may have one clip in an Animation.
enum class AnimState { Idle = 0, Walk = 1, Run = 2, Jump = 3 };

#pragma once

#include "engine/core/math.h"

#include <string>

/// A text as the GUI drew it in the last frame, its markup removed, with its rectangle (x, y, width, height)
/// in framebuffer pixels from the top left. The play-test driver reads and clicks these.
struct ScreenText {
    std::string text;
    Vec4 rect{0};
};

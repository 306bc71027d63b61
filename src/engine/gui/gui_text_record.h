#pragma once

#include "engine/gui/rect.h"

#include <string>

/// One text drawn in a frame, as the play-test driver sees it: markup removed, only the characters
/// left visible by clipping, and the rectangle they cover in framebuffer pixels from the top left.
struct GuiTextRecord {
    std::string text;
    Rect rect;
    /// The GUI depth of the component that drew it (lower is on top).
    int depth = 0;
    /// Painting order in the frame; a higher order lies on top of a lower one.
    int order = 0;
};

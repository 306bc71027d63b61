#pragma once

#include "engine/core/math.h"

#include <string>

/// One announcement waiting in the run HUD's shout queue.
struct ShoutItem {
    std::string text;
    /// The smaller line under the text; empty for none.
    std::string sub;
    Color color{1};
    /// Scale of the text's size.
    float size = 1;
    /// Unscaled time at which it was queued.
    float start = 0;
};

#pragma once

#include "engine/core/math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen. A finger stays in the list, in the order it touched down, until the frame
/// after it lifts, so that a frame can see the lift.
struct Touch {
    long long id = 0;
    TouchPhase phase = TouchPhase::Began;
    /// Screen pixels from the bottom left.
    Vec2 position{0};
    Vec2 startPosition{0};
    /// Movement since the last frame.
    Vec2 delta{0};
    /// Unscaled seconds at touch-down and at lift (0 while down).
    float startTime = 0;
    float endTime = 0;

    bool Active() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

#pragma once

#include "engine/core/math.h"

#include <vector>

/// The areas a HUD drew on its latest layout pass, in GUI units from the top left, so that world input can
/// leave touches on the interface alone. The HUD clears them at each layout pass and adds what it draws.
class HudRects {
public:
    /// Starts a layout pass at this UI scale (screen pixels per GUI unit; below 0.01 counts as 0.01).
    void Begin(float uiScale);
    /// An area as x, y, width, height in GUI units.
    void Add(Vec4 rect);
    /// The first area holding a screen point (pixels from the bottom left of a screen this many pixels
    /// high), or nothing. Each area holds its left and top edges but not its right and bottom ones.
    const Vec4* At(Vec2 screen, int screenHeight) const;
    bool Contains(Vec2 screen, int screenHeight) const { return At(screen, screenHeight) != nullptr; }

    float Scale() const { return scale; }
    const std::vector<Vec4>& Rects() const { return rects; }
    void Clear();

private:
    float scale = 1;
    std::vector<Vec4> rects;
};

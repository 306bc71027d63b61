#pragma once

#include "engine/core/math.h"

struct Rect;

/// The night sky behind the gate's title: a shaded sky, drifting mist, two beams turning about the lamp and
/// the lamp's glow. Its textures are painted in code once, on the first draw. GUI units throughout.
class GateBackdrop {
public:
    /// The whole backdrop for a screen of w x h units with the lamp at the point, at unscaled time now.
    static void Draw(float w, float h, Vec2 lamp, float now);
    /// A soft round glow over the rectangle in the colour (alpha included).
    static void Glow(const Rect& r, Color color);
};

#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <vector>

struct Touch;

/// The harbor's virtual stick: the first finger that lands in its zone drives it until it lifts, and its
/// centre follows a finger that strays too far. The output points right and up, at most 1 long, with a
/// small dead zone and a softened curve. Screen points are pixels from the bottom left; the zone is in GUI
/// units from the top left. Main thread only.
class HarborJoystick {
public:
    /// The stick's reach in GUI units; the centre is dragged along beyond 1.25 reaches.
    static constexpr float Reach = 48;
    static constexpr float StrayReaches = 1.25f;
    static constexpr float DeadZone = 0.08f;
    static constexpr float Curve = 0.6f;

    /// One frame of touches, in the order the input system lists them, on a screen `screenHeight` pixels
    /// high drawn at `scale` pixels per GUI unit. While `blocked` (a modal is up) the finger is let go and
    /// the output is zero.
    void Update(const std::vector<Touch>& touches, float scale, int screenHeight, bool blocked);

    /// The deflection for a finger `offset` pixels from the centre with a reach of `radius` pixels.
    static Vec2 Deflection(Vec2 offset, float radius);

    Vec2 Output() const { return output; }
    bool Held() const { return finger >= 0; }
    /// Where the stick is centred, in screen pixels, while a finger holds it.
    Vec2 Center() const { return center; }

    /// Where a finger may claim the stick; empty on a desktop without touch.
    Rect zone;

private:
    long long finger = -1;
    Vec2 center{0};
    Vec2 output{0};
};

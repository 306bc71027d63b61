#pragma once

#include "engine/gui/rect.h"

/// The vertical scroll state of an immediate-mode list: mouse drag with a rubber band past the ends,
/// the wheel, one-finger dragging, a fling that coasts and decays, a spring back into range and a thin
/// bar. A user calls Update with the view and the content height before drawing, draws its content
/// shifted up by Pos inside a clipping group over the view, ignores clicks while Moved is set, and calls
/// DrawBar afterwards. Lengths are GUI units, times unscaled seconds. Main thread only.
class Scroller {
public:
    /// How far the content is scrolled; 0 shows its top. It leaves 0..max while pulled and springs back.
    float Pos = 0;

    /// The current press has turned into a drag, or began on a list that was coasting fast; it stays
    /// set after the release until the next press, so the click that ends a drag is ignored.
    bool Moved() const { return moved; }
    bool Dragging() const { return finger >= 0 || mouseDown; }
    float Velocity() const { return vel; }

    void Reset();
    /// Input on every event, motion once a frame in the paint pass.
    void Update(const Rect& view, float contentH);
    void DrawBar(const Rect& view, float contentH) const;
    /// The pointer moved dy GUI units downward.
    void Drag(float dy, float max);

    /// Where the bar's thumb lies for a view and content.
    Rect Thumb(const Rect& view, float contentH) const;

private:
    void Touches(const Rect& view, float max);
    void Motion(float max, float dt);

    float vel = 0;
    float lastMoveTime = 0;
    long long finger = -1;
    long long frame = -1;
    bool mouseDown = false;
    float travel = 0;
    bool moved = false;
};

#pragma once

#include "engine/core/math.h"
#include "engine/gui/rect.h"

#include <string>

struct HudReadout;
class HudFrame;

/// The run's clock in the top right corner: a face that fills with dots as the day or night goes by and a
/// hand that walks with it, the day's number, the time or the monsters left and a status word. A click
/// pauses. With the painted dial the face is a half circle, the day on its upper arc and the night on its
/// lower one; without it a full ring of dots stands in.
class DayDial {
public:
    struct Status {
        std::string text;
        Color color{1};
    };

    /// The dial's square.
    static Rect Face(const HudFrame& frame);
    /// The beat shared by the dial, the warnings and the goal pips, 0..1.
    static float Pulse(float now);
    /// The status line under the value, by the first condition that holds.
    static Status StatusOf(const HudReadout& r);
    static std::string TitleOf(const HudReadout& r);
    static std::string ValueOf(const HudReadout& r);
    /// The hand's angle on the half dial, in degrees clockwise on screen from the right.
    static float HalfDialAngle(const HudReadout& r);

    /// Draws the face on that square, in the painted form when halfDial is set; true when it was clicked.
    static bool Draw(HudFrame& frame, const HudReadout& r, const Rect& face, bool halfDial, float now);
};

#pragma once

#include "engine/gui/rect.h"

struct HudReadout;
class HudFrame;

/// The gold button that brings the night at once, beside the dial in landscape and above the selection
/// sheet (where the last pass left it) in portrait. It hides at night, in endless runs, while the clock is halted and
/// while the run is not playing; GameHUD::SkipDayRect then reads all zero.
class SkipDayButton {
public:
    static bool Hidden(const HudReadout& r);
    /// Where it stands in this pass.
    static Rect Place(const HudFrame& frame, const Rect& dial);
    /// Draws it and stores its rect in GameHUD::SkipDayRect; true when it was clicked.
    static bool Draw(HudFrame& frame, const HudReadout& r, const Rect& dial);
};

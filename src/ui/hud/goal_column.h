#pragma once

#include "engine/gui/rect.h"

struct HudReadout;
class HudFrame;

/// The column under the day dial: the run's goal as a row of pips (one a night held) and a panel with
/// tonight's wave and the beacon's health. It sets the frame's rightColumnBottom.
class GoalColumn {
public:
    /// The pips drawn for a goal of that many nights, and how many count as held.
    static int Pips(int victoryNights);
    static int Held(int victoryNights, int nightsSurvived);
    static void Draw(HudFrame& frame, const HudReadout& r, const Rect& dial, float pulse);
};

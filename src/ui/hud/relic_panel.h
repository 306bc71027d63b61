#pragma once

#include "engine/gui/rect.h"

#include <span>

struct RelicSlot;
class HudFrame;

/// The relics owned, then the synergies that are active, as one row of small badges under the top bar;
/// hovering one tells what it is and does.
class RelicPanel {
public:
    /// Slot i of the row.
    static Rect Slot(const HudFrame& frame, int i);
    static void Draw(HudFrame& frame, std::span<const RelicSlot> slots);
};

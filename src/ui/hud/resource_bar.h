#pragma once

#include "engine/gui/rect.h"

struct StockReadout;
struct SurvivorReadout;
class HudFrame;

/// The stock of the four resources in pills along the top, each popping with a glow when it changes, and
/// the survivors against the housing in a fifth pill.
class ResourceBar {
public:
    /// Pill i of the bar (0..4).
    static Rect Pill(const HudFrame& frame, int i);
    /// How much a resource that changed `age` seconds ago swells, 1 when it does not; nothing pops in the
    /// first half second of the game, while the start-up stock arrives.
    static float Pop(float age, float now);
    static void Draw(HudFrame& frame, const StockReadout& stock, const SurvivorReadout& survivors, float now);
};

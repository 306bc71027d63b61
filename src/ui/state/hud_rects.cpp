/*
 * Turns screen points into GUI units and finds the area under them; Begin has to come before a
 * pass's Add calls, as it empties the list.
 */
#include "ui/state/hud_rects.h"

#include <algorithm>

namespace {
// A scale of zero would turn every point into infinity.
constexpr float MinScale = 0.01f;
}  // namespace

void HudRects::Begin(float uiScale) {
    scale = std::max(MinScale, uiScale);
    rects.clear();
}

void HudRects::Add(Vec4 rect) {
    rects.push_back(rect);
}

const Vec4* HudRects::At(Vec2 screen, int screenHeight) const {
    // At scale 2 on a screen 1000 high, (100, 900) becomes (50, 50).
    const float x = screen.x / scale;
    const float y = (static_cast<float>(screenHeight) - screen.y) / scale;
    // The result points into rects, so it must not be kept past the next Add, Begin or Clear.
    for (const Vec4& r : rects)
        if (r.x <= x && x < r.x + r.z && r.y <= y && y < r.y + r.w) return &r;
    return nullptr;
}

void HudRects::Clear() {
    scale = 1;
    rects.clear();
}

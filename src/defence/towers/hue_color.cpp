/*
 * Converts hue, saturation and value to RGB by cutting the wheel into six sectors, where one
 * channel stays at value, one at p, and the third slides along q or t.
 */
#include "defence/towers/hue_color.h"

#include <algorithm>

namespace {

constexpr int HueSectors = 6;

}  // namespace

Color HueColor(float hue, float saturation, float value) {
    const float scaled = std::clamp(hue, 0.0f, 1.0f) * static_cast<float>(HueSectors);
    // Hue 1 scales to 6, so the cap keeps it in sector 5 with f = 1; q then equals p, matching hue
    // 0.
    const int sector = std::min(static_cast<int>(scaled), HueSectors - 1);
    const float f = scaled - static_cast<float>(sector);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    switch (sector) {
    case 0: return Color(value, t, p, 1);
    case 1: return Color(q, value, p, 1);
    case 2: return Color(p, value, t, 1);
    case 3: return Color(p, q, value, 1);
    case 4: return Color(t, p, value, 1);
    default: return Color(value, p, q, 1);
    }
}

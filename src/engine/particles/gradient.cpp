/*
 * Colour and alpha sit in two separately sorted key lists; Evaluate blends each on its own and
 * joins the results. SetKeys does the sorting that the binary search in Blend depends on.
 */
#include "engine/particles/gradient.h"

#include <algorithm>

namespace {

/// Finds the keys around a time and blends what `value` reads from them.
template <typename Key, typename Value, typename Read>
Value Blend(const std::vector<Key>& keys, float time, Value fallback, Read value) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return value(keys.front());
    if (time >= keys.back().time) return value(keys.back());
    // Both neighbours exist, as the time lies strictly inside the keys here. Between keys at 0.2
    // and 0.6, a time of 0.3 gives s = 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    float s = span > 0 ? (time - a.time) / span : 1.0f;
    Value from = value(a);
    Value to = value(b);
    return from + (to - from) * s;
}

}  // namespace

Gradient Gradient::TwoColors(Color from, Color to) {
    Gradient gradient;
    // Alpha needs keys of its own, since Evaluate takes only red, green and blue from the colour
    // keys.
    gradient.SetKeys({{0, from}, {1, to}}, {{0, from.a}, {1, to.a}});
    return gradient;
}

void Gradient::SetKeys(std::vector<ColorKey> colors, std::vector<AlphaKey> alphas) {
    // Two keys at one time form a hard step, and a stable sort preserves which side comes first.
    std::stable_sort(colors.begin(), colors.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphas.begin(), alphas.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
    colorKeys = std::move(colors);
    alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float time) const {
    Vec3 rgb = Blend(colorKeys, time, Vec3(1), [](const ColorKey& k) { return Vec3(k.color); });
    float alpha = Blend(alphaKeys, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    return Color(rgb, alpha);
}

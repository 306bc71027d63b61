/*
 * Keeps keyframes sorted by time and reads values between them from a cubic. The factories build
 * their keys through AddKey, whose ordering the binary search in Evaluate relies on.
 */
#include "engine/particles/curve.h"

#include <algorithm>

Curve Curve::Constant(float value) {
    Curve curve;
    curve.AddKey({0, value, 0, 0});
    return curve;
}

Curve Curve::Linear(float from, float to) {
    float slope = to - from;
    Curve curve;
    curve.AddKey({0, from, slope, slope});
    curve.AddKey({1, to, slope, slope});
    return curve;
}

Curve Curve::EaseInOut(float from, float to) {
    Curve curve;
    curve.AddKey({0, from, 0, 0});
    curve.AddKey({1, to, 0, 0});
    return curve;
}

void Curve::AddKey(Key key) {
    auto at =
        std::upper_bound(keys.begin(), keys.end(), key.time, [](float time, const Key& k) { return time < k.time; });
    keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 1;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave only times strictly between the first and last key, so the key found
    // has a neighbour before it and is never the end.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s;
    float s3 = s2 * s;
    // Cubic Hermite basis; the tangents are per unit of time, so they are scaled by the span.
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // EaseInOut(0, 10) at 0.25 has flat tangents, so only h01 = 0.15625 counts and the result is
    // 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

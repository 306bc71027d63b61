/*
 * Keeps one shared trauma value, which Add raises and Sample lowers and turns into a smooth offset
 * read from noise over unscaled time.
 */
#include "presentation/camera/camera_shake.h"

#include "engine/core/noise.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace {
// Each axis reads the noise along its own line, so the three do not move together.
constexpr float AxisOffsetX = 0.1f;
constexpr float AxisOffsetY = 0.3f;
constexpr float AxisOffsetZ = 0.7f;

float Signed(float noise) {
    return 2 * noise - 1;
}
}  // namespace

void CameraShake::Add(float amount) {
    Added.Emit(amount);
    // Listeners have already heard the amount, even if it is zero or negative. The negated test
    // also rejects NaN, which would otherwise stick in the trauma.
    if (!(amount > 0)) return;
    if (amount >= BigAmount)
        trauma = std::min(trauma + amount, 1.0f);
    else if (trauma < SmallCap)
        trauma = std::min(trauma + amount, SmallCap);
}

Vec3 CameraShake::Sample(float dt) {
    trauma = std::max(0.0f, trauma - DecayPerSecond * std::max(0.0f, dt));
    if (trauma <= 0) return Vec3(0);
    // Trauma of 0.25, for example, gives a strength of 0.125.
    const float a = std::pow(trauma, Exponent);
    const float n = Time::UnscaledNow() * Frequency;
    return a * Vec3(Signed(Noise::Perlin(n, AxisOffsetX)), Signed(Noise::Perlin(AxisOffsetY, n)),
                    Signed(Noise::Perlin(n, AxisOffsetZ)));
}

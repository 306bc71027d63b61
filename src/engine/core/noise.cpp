#include "engine/core/noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace {

// A fixed permutation of 0..255, shuffled once from a fixed seed by our own step, doubled so that
// lookups need no wrap.
const std::array<std::uint8_t, 512>& Permutation() {
    static const std::array<std::uint8_t, 512> table = [] {
        std::array<std::uint8_t, 256> p{};
        for (int i = 0; i < 256; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t s = 0x2545F491u;
        for (int i = 255; i > 0; --i) {
            s ^= s << 13;
            s ^= s >> 17;
            s ^= s << 5;
            std::size_t j = s % static_cast<std::uint32_t>(i + 1);
            std::swap(p[static_cast<std::size_t>(i)], p[j]);
        }
        std::array<std::uint8_t, 512> doubled{};
        for (std::size_t i = 0; i < 512; ++i) doubled[i] = p[i & 255];
        return doubled;
    }();
    return table;
}

float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Eight gradients of equal length around the circle; the dot product with the offset.
float Gradient(std::uint8_t hash, float x, float y) {
    constexpr float D = 0.70710678f;
    switch (hash & 7) {
    case 0: return x;
    case 1: return -x;
    case 2: return y;
    case 3: return -y;
    case 4: return (x + y) * D;
    case 5: return (x - y) * D;
    case 6: return (-x + y) * D;
    default: return (-x - y) * D;
    }
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

/// The lattice cell's index in the permutation. The remainder is exact for every float and keeps the index
/// that the whole coordinate would give, while a coordinate too large for an integer cannot overflow.
std::uint8_t Cell(float whole) {
    constexpr float Period = 256.0f;
    return static_cast<std::uint8_t>(static_cast<int>(std::fmod(whole, Period)) & 255);
}

}  // namespace

float Noise::Perlin(float x, float y) {
    // A point that is not a number lies nowhere; it gets the level of a lattice point.
    constexpr float Level = 0.5f;
    if (!std::isfinite(x) || !std::isfinite(y)) return Level;
    const auto& p = Permutation();
    float fx = std::floor(x);
    float fy = std::floor(y);
    const std::uint8_t xi = Cell(fx);
    const std::uint8_t yi = Cell(fy);
    float dx = x - fx;
    float dy = y - fy;
    float u = Fade(dx);
    float v = Fade(dy);
    std::uint8_t aa = p[p[xi] + yi];
    std::uint8_t ab = p[p[xi] + yi + 1];
    std::uint8_t ba = p[p[xi + 1] + yi];
    std::uint8_t bb = p[p[xi + 1] + yi + 1];
    float bottom = Lerp(Gradient(aa, dx, dy), Gradient(ba, dx - 1.0f, dy), u);
    float top = Lerp(Gradient(ab, dx, dy - 1.0f), Gradient(bb, dx - 1.0f, dy - 1.0f), u);
    float n = Lerp(bottom, top, v);
    // Unit gradients reach at most sqrt(1/2) in two dimensions; stretch that to a full -1..1.
    constexpr float Stretch = 1.41421356f;
    return std::clamp(Level + 0.5f * n * Stretch, 0.0f, 1.0f);
}

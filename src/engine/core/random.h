#pragma once

#include "engine/core/math.h"

#include <array>
#include <cstdint>
#include <string>

/// The global generator that all gameplay variation draws from. Its whole state is four 32-bit integers,
/// which the run checkpoint saves and restores, so a resumed run rolls what the original would have.
/// Draw into named locals: C++ does not order the operands of one expression.
class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static State GetState() { return state; }
    /// An all-zero state would repeat zeros for ever; it is replaced by the state of seed 0.
    static void SetState(State value);
    static void InitState(std::uint32_t seed);

    /// A float in 0..1, both ends included.
    static float Value();
    /// A float in min..max, both ends included.
    static float Range(float min, float max);
    /// An integer in min..max-1; min when max <= min.
    static int Range(int min, int maxExclusive);
    static Vec2 InsideUnitCircle();
    static Vec3 InsideUnitSphere();
    static Vec3 OnUnitSphere();

    static std::uint32_t NextUInt();

private:
    static inline State state{0x193a6754u, 0xa8a7d469u, 0x97830e05u, 0x113ba7bbu};
};

/// A generator of its own, seeded once, for what must come out the same for ever from one seed: the
/// island's shape is saved as tile coordinates. It is Knuth's subtractive generator, written here.
class SeededRandom {
public:
    explicit SeededRandom(int seed);

    /// 0 .. 2^31-2.
    int Next();
    /// 0 .. max-1; 0 when max <= 0.
    int Next(int maxExclusive);
    /// min .. max-1; min when max <= min.
    int Next(int min, int maxExclusive);
    /// 0 (included) .. 1 (excluded).
    double NextDouble();
    float NextFloat() { return static_cast<float>(NextDouble()); }

private:
    int Sample();
    std::array<int, 56> table{};
    int inext = 0;
    int inextp = 21;
};

/// A random identifier in the usual 8-4-4-4-12 hex form. It does not touch the gameplay generator.
std::string NewGuid();

#pragma once

#include "engine/core/random.h"

/// A setting that is either one value or drawn uniformly between two, per particle. A constant draws
/// nothing, so it leaves the generator's sequence as it is.
template <typename T>
struct RandomRange {
    T min{};
    T max{};

    RandomRange() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a constant reads best as the plain value.
    RandomRange(T value) : min(value), max(value) {}
    RandomRange(T from, T to) : min(from), max(to) {}

    bool IsConstant() const { return min == max; }
    T Draw(SeededRandom& random) const {
        if (IsConstant()) return min;
        float t = random.NextFloat();
        return min + (max - min) * t;
    }
};

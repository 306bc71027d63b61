/*
 * Brings floats and 64-bit integers into int by clamping, since casting a float that does not fit
 * is undefined.
 */
#include "engine/core/numbers.h"

#include <climits>
#include <cmath>

namespace {
int FromFloat(float rounded) {
    if (std::isnan(rounded)) return 0;
    // INT_MAX has no exact float; the nearest, 2147483648, is already too large, hence >=.
    if (rounded >= 2147483648.0f) return INT_MAX;
    if (rounded <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(rounded);
}
}  // namespace

int Numbers::RoundToEven(float value) {
    // nearbyint follows the current rounding mode, which nothing in the game changes from to-nearest-even.
    return FromFloat(std::nearbyint(value));
}

int Numbers::RoundAwayFromZero(float value) {
    return FromFloat(std::round(value));
}

int Numbers::Saturate(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int Numbers::AddSaturating(int a, int b) {
    // Widening one operand makes the sum 64-bit: twice 2000000000 is 4000000000, which saturates
    // to 2147483647.
    return Saturate(static_cast<long long>(a) + b);
}
int Numbers::MultiplySaturating(int a, int b) {
    return Saturate(static_cast<long long>(a) * b);
}

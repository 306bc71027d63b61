#pragma once

#include <string>

/// The two roundings of the game. Both saturate at the ends of int instead of overflowing.
namespace Numbers {
/// Amounts: a multiplier applied to a whole amount rounds half to even (42.5 gives 42).
int RoundToEven(float value);
/// Numbers shown in texts round half away from zero (42.5 gives 43, -0.5 gives -1).
int RoundAwayFromZero(float value);
/// Saturating conversions and sums for counters.
int Saturate(long long value);
int AddSaturating(int a, int b);
int MultiplySaturating(int a, int b);
}  // namespace Numbers

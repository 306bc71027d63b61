#pragma once

#include <string>

/// How the towers' and perks' texts print numbers: rounded half away from zero, as every number in a text.
namespace NumberText {
/// At most that many decimals (0..6), trailing zeros dropped: 2.0 with 1 gives "2", 1.25 with 2 "1.25".
std::string Decimals(float value, int maxDecimals);
/// A fraction as a whole percentage with its sign: 0.15 gives "15%".
std::string Percent(float fraction);
}  // namespace NumberText

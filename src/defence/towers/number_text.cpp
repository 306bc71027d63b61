/*
 * Prints numbers through integers: the value is scaled and rounded once, then split into whole
 * part and fraction.
 */
#include "defence/towers/number_text.h"

#include "engine/core/numbers.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int MostDecimals = 6;
constexpr float PercentScale = 100;
constexpr int Base = 10;

}  // namespace

std::string NumberText::Decimals(float value, int maxDecimals) {
    const int places = std::clamp(maxDecimals, 0, MostDecimals);
    int scale = 1;
    for (int i = 0; i < places; ++i) scale *= Base;
    const int scaled = Numbers::RoundAwayFromZero(value * static_cast<float>(scale));
    // The sign is taken from the rounded integer, so -0.04 at one place prints "0" while -0.5
    // keeps its minus.
    const std::string sign = scaled < 0 ? "-" : "";
    const int magnitude = std::abs(scaled);
    std::string text = sign + std::to_string(magnitude / scale);
    std::string fraction = std::to_string(magnitude % scale);
    // With no places the fraction is still "0", and the padding count below would wrap around.
    if (places == 0) return text;
    // The remainder loses leading zeros: 1.05 at two places leaves 5, which must become "05".
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

std::string NumberText::Percent(float fraction) {
    return std::to_string(Numbers::RoundAwayFromZero(fraction * PercentScale)) + "%";
}

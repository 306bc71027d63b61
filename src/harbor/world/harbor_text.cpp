/*
 * Formats a float by way of a scaled integer, so rounding happens once, before the digits are
 * split.
 */
#include "harbor/world/harbor_text.h"

#include "engine/core/numbers.h"

#include <fmt/core.h>

#include <cstdlib>

std::string HarborText::Fixed(float value, int decimals) {
    int scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    const int scaled = Numbers::RoundAwayFromZero(value * static_cast<float>(scale));
    if (decimals <= 0) return fmt::format("{}", scaled);
    const int whole = std::abs(scaled) / scale;
    const int part = std::abs(scaled) % scale;
    // The sign is written apart because whole is 0 for -0.5. The padding keeps inner zeros: 2.05
    // with 2 decimals has part 5, written "05".
    return fmt::format("{}{}.{:0{}}", scaled < 0 ? "-" : "", whole, part, decimals);
}

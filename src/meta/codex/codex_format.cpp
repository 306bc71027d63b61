/*
 * Turns numbers and text into the strings the codex pages print, leaving the rounding to
 * HarborText and Numbers.
 */
#include "meta/codex/codex_format.h"

#include "engine/core/numbers.h"
#include "harbor/world/harbor_text.h"

#include <fmt/core.h>

namespace {

constexpr float PercentScale = 100;

}  // namespace

std::string CodexFormat::Decimals(float value, int maxDecimals) {
    std::string text = HarborText::Fixed(value, maxDecimals);
    // Without a decimal point the trailing zeros belong to the number itself: "10" must not be cut
    // down to "1".
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // "-0.0" has lost its zero and its point by now, and the sign left over would show as "-0".
    if (text == "-0") return "0";
    return text;
}

std::string CodexFormat::Whole(float value) {
    return fmt::format("{}", Numbers::RoundAwayFromZero(value));
}

std::string CodexFormat::Percent(float value) {
    return fmt::format("{}%", Numbers::RoundAwayFromZero(value * PercentScale));
}

std::string CodexFormat::H(std::string_view text) {
    return fmt::format("{}{}{}", HeadingPrefix, text, HeadingSuffix);
}

std::string CodexFormat::M(std::string_view text) {
    return fmt::format("<color={}>{}</color>", MutedHex, text);
}

#include "defence/towers/perk_pick.h"

#include "defence/towers/perk_def.h"
#include "engine/core/numbers.h"

#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view Placeholder = "{0}";
constexpr float PercentScale = 100;
constexpr int Tenths = 10;

/// At most one decimal, rounded half away from zero, with no trailing ".0".
std::string OneDecimal(float value) {
    const int tenths = Numbers::RoundAwayFromZero(value * static_cast<float>(Tenths));
    const std::string sign = tenths < 0 ? "-" : "";
    const int magnitude = std::abs(tenths);
    std::string text = sign + std::to_string(magnitude / Tenths);
    if (magnitude % Tenths != 0) text += "." + std::to_string(magnitude % Tenths);
    return text;
}

}  // namespace

float PerkPick::Value() const {
    if (def == nullptr) return 0;
    const int column = static_cast<int>(tier);
    if (column < 0 || column >= PerkTierCount) return 0;
    return def->values[static_cast<std::size_t>(column)];
}

std::string PerkPick::Describe() const {
    if (def == nullptr) return {};
    const float value = Value();
    const std::string shown =
        def->percent ? std::to_string(Numbers::RoundAwayFromZero(value * PercentScale)) + "%" : OneDecimal(value);
    // The text is data: it is filled by plain replacement, never read as a format string.
    std::string text = def->text;
    for (std::size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + shown.size()))
        text.replace(at, Placeholder.size(), shown);
    return text;
}

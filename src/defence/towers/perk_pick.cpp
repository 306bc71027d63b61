/*
 * Looks up a pick's value by its tier and writes it into the card text, with both steps tolerating
 * a missing definition.
 */
#include "defence/towers/perk_pick.h"

#include "defence/towers/number_text.h"
#include "defence/towers/perk_def.h"

#include <string>

namespace {

constexpr std::string_view Placeholder = "{0}";
}  // namespace

float PerkPick::Value() const {
    if (def == nullptr) return 0;
    const int column = static_cast<int>(tier);
    // A tier outside the enum yields 0 instead of reading past the value array.
    if (column < 0 || column >= PerkTierCount) return 0;
    return def->values[static_cast<std::size_t>(column)];
}

std::string PerkPick::Describe() const {
    if (def == nullptr) return {};
    const float value = Value();
    const std::string shown = def->percent ? NumberText::Percent(value) : NumberText::Decimals(value, 1);
    // The text is data: it is filled by plain replacement, never read as a format string.
    std::string text = def->text;
    // The search resumes after the inserted number, so every placeholder is filled and inserted
    // text is not scanned again.
    for (std::size_t at = text.find(Placeholder); at != std::string::npos;
         at = text.find(Placeholder, at + shown.size()))
        text.replace(at, Placeholder.size(), shown);
    return text;
}

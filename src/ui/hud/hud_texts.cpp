/*
 * Builds short strings for HUD labels. The price and trait builders grow one string entry by entry
 * through Joined and colour each piece with UiSkin::Colored, while the numeral and the clock come
 * out as plain text for the caller to style.
 */
#include "ui/hud/hud_texts.h"

#include "island/run/resource_bank.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

const Color UnaffordableOnGold = Math::Rgb(0x8A, 0x2A, 0x20);

// Largest first, with the subtractive pairs such as 900 and 4 as steps of their own. Roman depends
// on this order: if 1 stood before 4, the number 4 would come out as IIII.
constexpr std::array<std::pair<int, const char*>, 13> RomanSteps{{{1000, "M"},
                                                                  {900, "CM"},
                                                                  {500, "D"},
                                                                  {400, "CD"},
                                                                  {100, "C"},
                                                                  {90, "XC"},
                                                                  {50, "L"},
                                                                  {40, "XL"},
                                                                  {10, "X"},
                                                                  {9, "IX"},
                                                                  {5, "V"},
                                                                  {4, "IV"},
                                                                  {1, "I"}}};

// Puts the separator only between two pieces, so a growing text never starts with one. The first
// argument is taken by value so that callers can move their text in.
std::string Joined(std::string a, const std::string& b, const char* between) {
    if (!a.empty()) a += between;
    return a + b;
}

}  // namespace

std::string HudTexts::CostText(const ResourceBank* bank, std::span<const ResourceAmount> cost, bool onGold) {
    std::string text;
    for (const ResourceAmount& entry : cost) {
        // Without a bank every entry counts as covered, so the price takes its normal colours.
        // Holding exactly the amount is enough.
        const bool covered = bank == nullptr || bank->Get(entry.type) >= entry.amount;
        const Color colour = onGold ? (covered ? UiSkin::Ink : UnaffordableOnGold)
                                    : (covered ? UiSkin::ResourceColor(entry.type) : UiSkin::Coral);
        text =
            Joined(std::move(text),
                   UiSkin::Colored(fmt::format("{}{}", UiSkin::ResourceGlyph(entry.type), entry.amount), colour), " ");
    }
    return text;
}

std::string HudTexts::TraitsText(std::span<const HudTrait> traits) {
    std::string text;
    for (const HudTrait& trait : traits) {
        if (trait.name.empty()) continue;
        text = Joined(std::move(text), UiSkin::Colored(trait.name, trait.positive ? GoodTrait : BadTrait), " ");
    }
    // Tests the built text rather than the span, so a list of nothing but nameless traits gets the
    // fallback too.
    return text.empty() ? UiSkin::Colored("普通人", UiSkin::TextSoft) : text;
}

std::string HudTexts::TraitsDetail(std::span<const HudTrait> traits) {
    std::string text;
    for (const HudTrait& trait : traits) {
        if (trait.name.empty()) continue;
        std::string line = UiSkin::Colored("<b>" + trait.name + "</b>", trait.positive ? GoodTrait : BadTrait);
        if (!trait.description.empty()) line += " " + trait.description;
        text = Joined(std::move(text), line, "\n");
    }
    return text.empty() ? UiSkin::Colored("普通人：没有特别的本事", UiSkin::TextSoft) : text;
}

std::string HudTexts::Roman(int n) {
    if (n <= 0) return "0";
    std::string text;
    for (const auto& [value, letters] : RomanSteps) {
        // 14 takes X once and leaves 4; 9 and 5 don't fit, 4 gives IV, and the result is XIV. No
        // step is larger than 1000, so 4000 becomes MMMM.
        while (n >= value) {
            text += letters;
            n -= value;
        }
    }
    return text;
}

std::string HudTexts::FormatTime(float seconds) {
    // A clock of a day or a night never nears the limit; the clamp only keeps a broken value printable.
    constexpr float Longest = 1e9f;
    // Rounding up keeps the clock from reading 0:00 while time is left: 0.2 shows as 0:01, and
    // 65.2 becomes 66, or 1:06. The upper limit also fits an int, which the cast needs.
    const int n = static_cast<int>(std::ceil(std::clamp(seconds, 0.0f, Longest)));
    return fmt::format("{}:{:02}", n / 60, n % 60);
}

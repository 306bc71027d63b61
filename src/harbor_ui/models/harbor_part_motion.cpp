/*
 * Turns text into a motion or effect value; both parsers share one lookup that yields a position
 * in a name table.
 */
#include "harbor_ui/models/harbor_part_motion.h"

#include <array>
#include <charconv>

namespace {
// The order must match the enum's, since the index found is cast straight to it.
constexpr std::array<std::string_view, 10> MotionNames{"Spin",  "Swing", "Flap", "Shuttle", "Plunge",
                                                       "Hover", "Shake", "Sway", "Flow",    "Billow"};
constexpr std::array<std::string_view, 7> FxNames{"Smoke", "Steam", "Sparks", "Forge", "Glints", "Lamp", "Droplets"};

// Names are tried first, case-sensitively; otherwise the whole text must be a number in range.
// Among the motions "3" gives Shuttle, while "3x", "10" and empty text give nothing.
template <std::size_t N>
std::optional<int> Member(std::string_view text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<int>(i);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (number < 0 || number >= static_cast<int>(N)) return std::nullopt;
    return number;
}
}  // namespace

std::optional<HarborPartMotion> ParseHarborPartMotion(std::string_view text) {
    if (auto i = Member(text, MotionNames)) return static_cast<HarborPartMotion>(*i);
    return std::nullopt;
}

std::optional<HarborFx> ParseHarborFx(std::string_view text) {
    if (auto i = Member(text, FxNames)) return static_cast<HarborFx>(*i);
    return std::nullopt;
}

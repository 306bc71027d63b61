#pragma once

#include <string>
#include <string_view>

/// How the codex's pages print numbers and mark lines. Numbers round half away from zero, as every number
/// shown to the player does.
namespace CodexFormat {
/// At most that many decimals, trailing zeros dropped: Decimals(2.0, 1) is "2", Decimals(1.25, 2) "1.25".
std::string Decimals(float value, int maxDecimals);
/// A whole number: Whole(0.5) is "1".
std::string Whole(float value);
/// The value × 100 as a whole number with a percent sign: 0.25 is "25%".
std::string Percent(float value);

/// The four colours of the pages' markup; the view swaps them for the skin's current colours.
inline constexpr std::string_view HeadingHex = "#F2C46B";
inline constexpr std::string_view MutedHex = "#9FB0C4";
inline constexpr std::string_view GoodHex = "#9BD48A";
inline constexpr std::string_view CoralHex = "#E58F7A";
/// A heading line starts with HeadingPrefix and closes with HeadingSuffix.
inline constexpr std::string_view HeadingPrefix = "<b><color=#F2C46B>";
inline constexpr std::string_view HeadingSuffix = "</color></b>";

/// A heading line: the view splits a page into sections at these.
std::string H(std::string_view text);
/// A muted note.
std::string M(std::string_view text);
}  // namespace CodexFormat

#pragma once

#include "meta/codex/codex_entry.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

/// The encyclopedia's fixed pages: how the game works ("机制") and answers to the questions players ask
/// ("问答"). Their words are written here; the few figures that the game's economy decides are read from it.
class CodexText {
public:
    /// Answer lines longer than this are cut for the subtitle, which then ends in an ellipsis.
    static constexpr int SubtitleLength = 26;

    /// The 24 mechanics pages in reading order, made anew on every call.
    static std::vector<CodexEntry> Mechanics();
    /// The 25 question pages in reading order, made anew on every call.
    static std::vector<CodexEntry> Questions();

    static CodexEntry Mech(std::string_view title, std::string_view subtitle, std::string_view keywords,
                           std::initializer_list<std::string> lines);
    /// The subtitle is the first answer line, stripped of markup and cut to SubtitleLength characters.
    static CodexEntry Q(std::string_view question, std::string_view keywords,
                        std::initializer_list<std::string> answer);
    /// Drops every tag (from a "<" to the nearest ">" on the same line), then cuts the text to
    /// SubtitleLength characters followed by "…" when it has more than SubtitleLength.
    static std::string Strip(std::string_view text);

    static std::string H(std::string_view text);
    static std::string M(std::string_view text);
};

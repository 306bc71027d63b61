#include "meta/codex/codex_entry.h"

#include "meta/codex/codex_tabs.h"

namespace {

constexpr int TitleRank = 0;
constexpr int KeywordRank = 1;
constexpr int SubtitleRank = 2;
constexpr int GuideBodyRank = 3;
constexpr int OtherBodyRank = 4;
constexpr int NoMatch = -1;

bool Contains(std::string_view text, std::string_view query) {
    return text.find(query) != std::string_view::npos;
}

}  // namespace

int CodexEntry::MatchRank(std::string_view query) const {
    // Byte-wise search is character-exact here: UTF-8 never lets one character's bytes begin inside another.
    if (query.empty() || Contains(title, query)) return TitleRank;
    if (Contains(keywords, query)) return KeywordRank;
    if (Contains(subtitle, query)) return SubtitleRank;
    if (Contains(body, query))
        return tab == CodexTabs::Questions || tab == CodexTabs::Mechanics ? GuideBodyRank : OtherBodyRank;
    return NoMatch;
}

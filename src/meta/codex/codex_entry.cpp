#include "meta/codex/codex_entry.h"

#include "engine/gui/utf8_text.h"
#include "meta/codex/codex_tabs.h"

#include <utf8cpp/utf8.h>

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
    // A byte-wise search finds whole characters only when the query is valid UTF-8, since then no
    // character's bytes can begin inside another's. A stray byte, such as half a character from a cut
    // paste, becomes U+FFFD first, so it cannot match the middle of a character in the page.
    if (!utf8::is_valid(query.begin(), query.end())) return RankOf(Utf8::Encode(Utf8::Decode(query)));
    return RankOf(query);
}

int CodexEntry::RankOf(std::string_view query) const {
    if (query.empty() || Contains(title, query)) return TitleRank;
    if (Contains(keywords, query)) return KeywordRank;
    if (Contains(subtitle, query)) return SubtitleRank;
    if (Contains(body, query))
        return tab == CodexTabs::Questions || tab == CodexTabs::Mechanics ? GuideBodyRank : OtherBodyRank;
    return NoMatch;
}

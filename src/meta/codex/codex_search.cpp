/*
 * Decides which entries the codex list shows and builds its heading texts. List returns the tab's
 * own pages for an empty query and otherwise hands the whole codex to Rank. The heading passes the
 * query through Literal, because it is drawn as rich text.
 */
#include "meta/codex/codex_search.h"

#include "engine/gui/utf8_text.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_entry.h"
#include "meta/codex/codex_tabs.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace {

// U+2060: shown as nothing, and it keeps the characters on either side together when a line wraps.
constexpr std::string_view WordJoiner = "\u2060";

}  // namespace

// A negative rank means no match and lower ranks come first: ranks 2, -1, 0, 2 give the third,
// first and fourth entries. The pointers refer into the given vector, which must outlive them
// unchanged.
std::vector<const CodexEntry*> CodexSearch::Rank(const std::vector<CodexEntry>& entries, std::string_view query) {
    std::vector<std::pair<int, const CodexEntry*>> ranked;
    for (const CodexEntry& entry : entries) {
        const int rank = entry.MatchRank(query);
        if (rank >= 0) ranked.emplace_back(rank, &entry);
    }
    std::ranges::stable_sort(ranked, {}, &std::pair<int, const CodexEntry*>::first);
    std::vector<const CodexEntry*> out;
    out.reserve(ranked.size());
    for (const auto& [rank, entry] : ranked) out.push_back(entry);
    return out;
}

std::vector<const CodexEntry*> CodexSearch::List(std::string_view tab, std::string_view query) {
    if (query.empty()) return Codex::In(tab);
    return Rank(Codex::All(), query);
}

bool CodexSearch::GridTab(std::string_view tab, std::string_view query) {
    return query.empty() && tab != CodexTabs::Mechanics && tab != CodexTabs::Questions;
}

std::string CodexSearch::DesktopQuery(std::string_view text) {
    return Utf8::Left(text, DesktopMaxLength);
}

std::string CodexSearch::HeadingTitle(std::string_view tab, std::string_view query) {
    if (query.empty()) return fmt::format("<b>{}</b>　", tab);
    return fmt::format("<b>搜索「{}」</b>　", Literal(query));
}

std::string CodexSearch::HeadingCount(int count, bool searching) {
    return searching ? fmt::format("{} 条结果", count) : fmt::format("{} 条", count);
}

// Going byte by byte is sound in UTF-8, where "<" cannot occur inside a longer character. Each one
// found adds the joiner's three bytes, so the result can outgrow the reserved size.
std::string CodexSearch::Literal(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        out += c;
        if (c == '<') out += WordJoiner;
    }
    return out;
}

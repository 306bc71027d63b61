#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>

/// One page of the encyclopedia: where it is filed, what the list and the page show, and what the search
/// looks through. A plain record, rebuilt each time the codex opens.
struct CodexEntry {
    /// Badge colour of a page that sets none.
    static constexpr Color DefaultColor{0.7f, 0.55f, 0.4f, 1};

    /// One of the names of Codex::Tabs.
    std::string tab;
    std::string title;
    std::string subtitle;
    /// Lines joined with "\n", in the game's markup; headings and muted lines come from Codex::H and M.
    std::string body;
    /// Words separated by spaces, searched before the subtitle.
    std::string keywords;
    /// Drawn in the badge, as a rule one character: the first of the name for generated pages, and so empty
    /// for a definition without a name (the view then draws "?").
    std::string glyph;
    Color color = DefaultColor;
    /// Icon handed with the glyph to the skin's glyph drawer; empty for none.
    std::string icon;
    /// A defence tower the harbor has not unlocked yet.
    bool locked = false;

    /// How well the page answers a query, best first: 0 for an empty query or one in the title, 1 in the
    /// keywords, 2 in the subtitle, then a body match (3 on the mechanics and question tabs, 4 elsewhere);
    /// -1 when the query is nowhere. Exact, case-sensitive substring tests; the body is searched with its
    /// markup, as stored.
    int MatchRank(std::string_view query) const;

private:
    int RankOf(std::string_view query) const;
};

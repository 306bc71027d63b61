#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CodexEntry;

/// The codex's search and its list: which pages a tab or a query shows, in what order, and the texts of the
/// list's heading. Queries are taken as typed: any length, any characters, markup and braces included.
class CodexSearch {
public:
    /// The desktop search field stops at this many characters; a touch keyboard's text is taken whole.
    static constexpr int DesktopMaxLength = 20;

    /// The entries that match, best rank first; equal ranks keep the entries' order. An empty query matches
    /// every entry.
    static std::vector<const CodexEntry*> Rank(const std::vector<CodexEntry>& entries, std::string_view query);
    /// What the list shows: the tab's pages in catalogue order for an empty query, otherwise every page
    /// ranked for the query (tabs ignored).
    static std::vector<const CodexEntry*> List(std::string_view tab, std::string_view query);
    /// Whether the list shows cards: no query, and a tab other than the mechanics and question tabs.
    static bool GridTab(std::string_view tab, std::string_view query);
    /// The desktop field's text: the first DesktopMaxLength characters.
    static std::string DesktopQuery(std::string_view text);

    /// The bold half of the list heading: the tab's name, or "搜索「query」" with the query shown as typed.
    static std::string HeadingTitle(std::string_view tab, std::string_view query);
    /// The count after it: "{0} 条", or "{0} 条结果" during a search.
    static std::string HeadingCount(int count, bool searching);
    /// The text as it stands inside a marked-up label: every "<" is followed by an invisible word joiner, so
    /// no part of it can open or close a tag.
    static std::string Literal(std::string_view text);
};

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CodexEntry;

/// What the encyclopedia overlay shows, without its drawing: open or closed, the tab, the search text,
/// the page being read and the list it was picked from. One for the process, shared by both HUDs; the tab
/// and the search outlive closing. Entries are pointers into Codex::All, which only Open rebuilds, and
/// Open drops the page being read first, so none of them outlives its page.
class CodexBrowser {
public:
    static bool IsOpen();
    /// Opens on the named tab (a name that is no tab: the first one; none: the last tab shown), with no
    /// page selected and the pages rebuilt from today's data; plays the opening sound. The search stays.
    static void Open(std::optional<std::string_view> tabName);
    /// Closes and drops the page being read; plays the closing sound. Tab and search stay.
    static void Close();

    static int Tab() { return tab; }
    static std::string_view TabName();
    /// A tab button was pressed: that tab, no search, no page.
    static void PickTab(int index);

    static const std::string& Query() { return query; }
    /// A new search text (any length, taken as it stands); drops the page being read.
    static void SetQuery(std::string_view text);

    /// The list as it stands now, remembered for Step: the tab's pages, or every page ranked by the search.
    static const std::vector<const CodexEntry*>& Refresh();
    static const CodexEntry* Selected() { return selected; }
    /// Opens a page; none goes back to the list.
    static void Select(const CodexEntry* entry);
    /// The page `delta` places on in the remembered list, wrapping round; the selected page's own tab when
    /// it is not in that list. None when no page is selected or the list has a single page.
    static const CodexEntry* Step(int delta);
    /// "3 / 12" for the selected page's place in the list Step walks; empty when Step has nowhere to go.
    static std::string Counter();

    /// Closed, first tab, no search, nothing remembered: between tests.
    static void Reset();

private:
    static int IndexInShown();

    static inline int tab = 0;
    static inline std::string query;
    static inline const CodexEntry* selected = nullptr;
    static inline std::vector<const CodexEntry*> shown;
};

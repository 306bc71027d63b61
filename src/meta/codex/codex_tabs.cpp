/*
 * Finds a tab's index by exact name, in display order.
 */
#include "meta/codex/codex_tabs.h"

int CodexTabs::IndexOf(std::string_view name) {
    for (std::size_t i = 0; i < All.size(); ++i)
        if (All[i] == name) return static_cast<int>(i);
    return 0;
}

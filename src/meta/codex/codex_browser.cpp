/*
 * Holds the encyclopedia overlay's reading state for the whole process and moves it from one
 * action to the next; the open flag itself lives in CodexView and the pages in Codex. Refresh
 * stores the list it returns, and Step and Counter later find the selected page in that list
 * through IndexInShown. Picking a tab or changing the query drops the page, but the stored list
 * stays as it was until the next Refresh.
 */
#include "meta/codex/codex_browser.h"

#include "meta/codex/codex.h"
#include "meta/codex/codex_search.h"
#include "meta/codex/codex_tabs.h"
#include "presentation/audio/sfx.h"
#include "ui/state/codex_view.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr float OpenVolume = 0.3f;
constexpr float OpenPitchVariance = 0.1f;
constexpr float CloseVolume = 0.15f;
constexpr float ClosePitchVariance = 0.2f;
constexpr float TabVolume = 0.2f;
constexpr float TabPitchVariance = 0.1f;

}  // namespace

bool CodexBrowser::IsOpen() {
    return CodexView::IsOpen();
}

void CodexBrowser::Open(std::optional<std::string_view> tabName) {
    CodexView::SetOpen(true);
    selected = nullptr;
    // This list points into the page cache as well, so it is emptied with the selection before
    // Invalidate drops the pages.
    shown.clear();
    Codex::Invalidate();
    if (tabName) tab = CodexTabs::IndexOf(*tabName);
    Sfx::Play(SfxId::Collect, OpenVolume, OpenPitchVariance);
}

void CodexBrowser::Close() {
    CodexView::SetOpen(false);
    selected = nullptr;
    Sfx::Play(SfxId::Hit, CloseVolume, ClosePitchVariance);
}

std::string_view CodexBrowser::TabName() {
    return CodexTabs::All[static_cast<std::size_t>(tab)];
}

void CodexBrowser::PickTab(int index) {
    // TabName indexes CodexTabs::All without a check, so an index outside it must not reach tab;
    // such a call changes nothing and plays no sound.
    if (index < 0 || index >= static_cast<int>(CodexTabs::All.size())) return;
    selected = nullptr;
    tab = index;
    query.clear();
    Sfx::Play(SfxId::UiClick, TabVolume, TabPitchVariance);
}

void CodexBrowser::SetQuery(std::string_view text) {
    query = text;
    selected = nullptr;
}

const std::vector<const CodexEntry*>& CodexBrowser::Refresh() {
    shown = CodexSearch::List(TabName(), query);
    return shown;
}

void CodexBrowser::Select(const CodexEntry* entry) {
    selected = entry;
}

int CodexBrowser::IndexInShown() {
    if (!selected) return -1;
    auto at = std::ranges::find(shown, selected);
    // The selected page need not come from the stored list. Its whole tab then replaces that list,
    // so later steps and the counter agree on the same order.
    if (at == shown.end()) {
        shown = Codex::In(selected->tab);
        at = std::ranges::find(shown, selected);
        if (at == shown.end()) return -1;
    }
    return static_cast<int>(at - shown.begin());
}

const CodexEntry* CodexBrowser::Step(int delta) {
    const int index = IndexInShown();
    // Read after IndexInShown, which may have replaced the list with one of another length.
    const int count = static_cast<int>(shown.size());
    if (index < 0 || count < 2) return nullptr;
    // In C++ the remainder of a negative number is negative, hence the added count: with 5 pages,
    // index 0 and delta -1, -1 % 5 is -1, plus 5 is 4, the last page.
    const int next = ((index + delta) % count + count) % count;
    return shown[static_cast<std::size_t>(next)];
}

std::string CodexBrowser::Counter() {
    const int index = IndexInShown();
    if (index < 0 || shown.size() < 2) return {};
    return fmt::format("{} / {}", index + 1, shown.size());
}

void CodexBrowser::Reset() {
    CodexView::SetOpen(false);
    tab = 0;
    query.clear();
    selected = nullptr;
    shown.clear();
}

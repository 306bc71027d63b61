/*
 * Shows one tower's details in a panel over the HUD, with a heading, a scrolling text and a button
 * that closes it. Opening and closing change the stored pointer first, then the HUD's flag, and
 * last run the callback, so the callback already sees the new state. Each Draw builds the text
 * from the View again, measures it, lets the scroller take its input and only then draws.
 */
#include "ui/hud/tower_ledger.h"

#include "defence/towers/perk_def.h"
#include "engine/gui/gui.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// The scrolling view ends 122 - 54 = 68 units above the panel's bottom and the button starts at
// 58, which leaves a gap of 10 between them.
constexpr float SideMargin = 16;
constexpr float HeadingTop = 14;
constexpr float HeadingHeight = 30;
constexpr float ViewTop = 54;
constexpr float ViewShrink = 122;
constexpr float BarRoom = 14;
constexpr float BackBottom = 58;
constexpr float BackHeight = 42;

// Items in order of their first appearance, each with how often it came.
template <typename T, typename Same>
std::vector<std::pair<T, int>> Grouped(const std::vector<T>& items, Same same) {
    std::vector<std::pair<T, int>> groups;
    for (const T& item : items) {
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return same(g.first, item); });
        if (found == groups.end())
            groups.emplace_back(item, 1);
        else
            ++found->second;
    }
    return groups;
}

// Picks without a definition share the empty name, so they fall into one group.
std::string NameOf(const PerkPick& p) {
    return p.def != nullptr ? p.def->name : std::string();
}

}  // namespace

// The pointer is only an identity; opening on null leaves the ledger closed, though the callback
// still runs.
void TowerLedger::Open(const void* which) {
    tower = which;
    scroll.Reset();
    GameHUD::SetLedgerOpen(tower != nullptr);
    if (changed) changed();
}

void TowerLedger::Close() {
    tower = nullptr;
    GameHUD::SetLedgerOpen(false);
    if (changed) changed();
}

std::string TowerLedger::Body(const View& view) {
    std::string text = view.attributeText + "\n\n" + view.supportDescription + "\n";
    if (view.bonusText) text += "\n生效联动：" + *view.bonusText + "\n";
    if (view.perks.empty()) return text + "\n尚未获得强化";
    const auto byName =
        Grouped(view.perks, [](const PerkPick& a, const PerkPick& b) { return NameOf(a) == NameOf(b); });
    for (const auto& [first, count] : byName) {
        text += fmt::format("\n<b>{} ×{}</b>\n", NameOf(first), count);
        std::vector<PerkPick> same;
        for (const PerkPick& p : view.perks)
            if (NameOf(p) == NameOf(first)) same.push_back(p);
        // Tiers are counted within one name: picks of tiers 1, 2, 1 give the first tier ×2, then
        // the second ×1.
        const auto byTier = Grouped(same, [](const PerkPick& a, const PerkPick& b) { return a.tier == b.tier; });
        for (std::size_t i = 0; i < byTier.size(); ++i) {
            if (i > 0) text += "；";
            text += fmt::format("{} ×{}", byTier[i].first.Describe(), byTier[i].second);
        }
    }
    return text;
}

void TowerLedger::Draw(TooltipFrame& frame, const View& view) {
    if (!IsOpen()) return;
    // Closing here runs the callback in the middle of the GUI pass.
    if (!view.alive) {
        Close();
        return;
    }
    // A frame 400 wide gives 368; from 512 on the width stays at 480.
    const float width = std::min(frame.W - 2 * SideMargin, MaxWidth);
    const Rect panel =
        frame.TrackTop(Rect(frame.W / 2 - width / 2, TopFraction * frame.H, width, HeightFraction * frame.H));
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(panel, UiSkin::Panel);
    Gui::Label(Rect(panel.x + SideMargin, panel.y + HeadingTop, width - 2 * SideMargin, HeadingHeight),
               GuiContent(fmt::format("{} · Lv{}", view.displayId, view.level)), UiSkin::Heading);

    const Rect viewRect(panel.x + SideMargin, panel.y + ViewTop, width - 2 * SideMargin, panel.height - ViewShrink);
    const std::string body = Body(view);
    // Measured at the same width and style as the label below; otherwise the scroll range would
    // not match the wrapped text.
    const float content = Gui::TextHeight(body, UiSkin::RichSmall, viewRect.width - BarRoom);
    scroll.Update(viewRect, content);
    Gui::BeginGroup(viewRect);
    // Inside the group the origin is the view's top left, so a positive Pos lifts the text and the
    // group clips it.
    Gui::Label(Rect(0, -scroll.Pos, viewRect.width - BarRoom, content), GuiContent(body), UiSkin::RichSmall);
    Gui::EndGroup();
    scroll.DrawBar(viewRect, content);

    if (UiAnim::Button(Rect(panel.x + SideMargin, panel.YMax() - BackBottom, width - 2 * SideMargin, BackHeight),
                       "返回", UiSkin::Button))
        Close();
}

/*
 * Draws the talent page in two layouts: three branch columns side by side, or one branch at a time
 * behind tabs. Both walk the same catalogue, pick the talents of a branch in catalogue order and
 * hand each to DrawTalentCard. The card takes its wording and its right to buy from
 * MetaScreenText::CardButton and spends through MetaProgression::Buy. The narrow layout remembers
 * the open tab in talentBranch, and either back button returns to the main page.
 */
#include "engine/gui/gui.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"
#include "meta/progression/talent_definition.h"
#include "meta/screens/meta_screen.h"
#include "meta/screens/meta_screen_look.h"
#include "meta/screens/meta_screen_text.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>
#include <span>
#include <string>

namespace {

using Look = MetaScreenLook;

constexpr float ColumnMost = 300;
constexpr float ColumnGap = 16;
constexpr float PageSides = 64;
constexpr float TopLeast = 24;
constexpr float WideHalfHeight = 300;
constexpr float NarrowHalfHeight = 330;
constexpr float TitleHeight = 44;
constexpr float SubtitleHeight = 30;
constexpr float BranchTop = 90;
constexpr float BranchHeight = 28;
constexpr float WideCardsTop = 124;
constexpr float CardHeight = 96;
// The card height of 96 plus a gap of 8.
constexpr float CardStep = 104;
// Leaves room for four cards: 124 + 4 * 104 = 540, then 12 units of air. With its height of 44 the
// button ends at 596, inside the 600 that twice WideHalfHeight reserves.
constexpr float WideBackTop = 552;
constexpr float WideBackWidth = 200;
constexpr float WideBackHeight = 44;

constexpr float NarrowSide = 16;
constexpr float TabTop = 84;
constexpr float TabHeight = 46;
constexpr float TabGap = 6;
constexpr float NarrowCardsTop = 142;
/// The narrow back button stays below this many cards' room, so it does not jump between branches.
constexpr int NarrowCardRoom = 4;
constexpr float NarrowBackGap = 8;
constexpr float NarrowBackWidth = 220;
constexpr float NarrowBackHeight = 52;

constexpr float CardInset = 12;
constexpr float CardTitleTop = 8;
constexpr float CardTitleHeight = 26;
constexpr float CardLineTop = 36;
constexpr float CardLineHeight = 22;
// On a card 96 high the button begins at 96 - 38 = 58, just where the description line ends (36 +
// 22), and stops 8 above the lower edge.
constexpr float CardButtonBottom = 38;
constexpr float CardButtonHeight = 30;

// The span only points into the catalogue, so it must not outlive it. Without a catalogue it is
// empty and the pages show their titles and no cards.
std::span<const TalentDefinition> Talents(const MetaProgression& meta) {
    if (meta.catalog == nullptr) return {};
    return meta.catalog->talents;
}

}  // namespace

void MetaScreen::DrawTalents(MetaProgression& progress) {
    // PageSides covers the two column gaps and 16 at each screen edge. At W = 1000 the columns
    // stop at 300 and the block of 932 starts at x = 34; at W = 800 they are about 245 wide and
    // the block starts at 16.
    const float cw = std::min(ColumnMost, (W - PageSides) / 3);
    const float bw = 3 * cw + 2 * ColumnGap;
    const float x0 = W / 2 - bw / 2;
    // The block is centred by its half height but starts no higher than 24: H = 1080 gives 240,
    // and H = 600 would give 0 and is raised to 24.
    const float y0 = std::max(TopLeast, H / 2 - WideHalfHeight);

    Look::LabelAt(Rect(x0, y0, bw, TitleHeight), "守望者天赋", Look::title, UiSkin::Text);
    Look::LabelAt(Rect(x0, y0 + TitleHeight, bw, SubtitleHeight),
                  MetaScreenText::Memories(progress.Memories()) + " · 天赋永久生效，下一局开始时应用", Look::heading,
                  Look::Gold());
    // The widths above reckon with three columns, so the number of BranchNames and those figures
    // have to change together.
    for (int branch = 0; branch < static_cast<int>(BranchNames.size()); ++branch) {
        const float x = x0 + (cw + ColumnGap) * static_cast<float>(branch);
        Look::LabelAt(Rect(x, y0 + BranchTop, cw, BranchHeight), BranchNames[static_cast<std::size_t>(branch)],
                      Look::heading, UiSkin::Text);
        float y = y0 + WideCardsTop;
        for (const TalentDefinition& talent : Talents(progress)) {
            if (talent.branch != branch) continue;
            DrawTalentCard(progress, Rect(x, y, cw, CardHeight), talent);
            y += CardStep;
        }
    }
    if (UiAnim::Button(Rect(W / 2 - WideBackWidth / 2, y0 + WideBackTop, WideBackWidth, WideBackHeight), "返回",
                       Look::button))
        SetPage(Page::Main);
}

void MetaScreen::DrawTalentsNarrow(MetaProgression& progress) {
    const float y0 = std::max(TopLeast, H / 2 - NarrowHalfHeight);
    const float cw = W - 2 * NarrowSide;

    Look::LabelAt(Rect(NarrowSide, y0, cw, TitleHeight), "守望者天赋", Look::title, UiSkin::Text);
    Look::LabelAt(Rect(NarrowSide, y0 + TitleHeight, cw, SubtitleHeight),
                  MetaScreenText::Memories(progress.Memories()) + " · 下一局开始时生效", Look::heading, Look::Gold());

    // Three tabs share the width less two gaps; like the wide columns, this holds for three branch
    // names.
    const float tw = (cw - 2 * TabGap) / 3;
    for (int branch = 0; branch < static_cast<int>(BranchNames.size()); ++branch) {
        const Rect tab(NarrowSide + (tw + TabGap) * static_cast<float>(branch), y0 + TabTop, tw, TabHeight);
        const GuiStyle& style = branch == talentBranch ? UiSkin::ButtonGold : UiSkin::Button;
        // A press takes effect within the same pass: the cards below are already filtered by the
        // new branch.
        if (UiAnim::Button(tab, BranchNames[static_cast<std::size_t>(branch)], style)) talentBranch = branch;
    }

    int drawn = 0;
    float y = y0 + NarrowCardsTop;
    for (const TalentDefinition& talent : Talents(progress)) {
        if (talent.branch != talentBranch) continue;
        DrawTalentCard(progress, Rect(NarrowSide, y, cw, CardHeight), talent);
        y += CardStep;
        ++drawn;
    }
    // With two cards the room for four still counts, so the button sits 142 + 4 * 104 + 8 = 566
    // below y0. A fifth card moves it down to 670, so it does not cover the cards.
    const float backTop =
        y0 + NarrowCardsTop + static_cast<float>(std::max(drawn, NarrowCardRoom)) * CardStep + NarrowBackGap;
    if (UiAnim::Button(Rect(W / 2 - NarrowBackWidth / 2, backTop, NarrowBackWidth, NarrowBackHeight), "返回",
                       Look::button))
        SetPage(Page::Main);
}

void MetaScreen::DrawTalentCard(MetaProgression& progress, const Rect& r, const TalentDefinition& talent) {
    UiSkin::Paper(r, UiSkin::PanelSoft);
    const float inner = r.width - 2 * CardInset;
    const bool ranked = progress.RankOf(&talent) > 0;
    Look::LabelAt(Rect(r.x + CardInset, r.y + CardTitleTop, inner, CardTitleHeight),
                  MetaScreenText::CardTitle(progress, talent), Look::heading, ranked ? Look::Gold() : UiSkin::Text);
    Look::LabelAt(Rect(r.x + CardInset, r.y + CardLineTop, inner, CardLineHeight), "每级：" + talent.perRankText,
                  Look::small, Look::Muted());

    const Rect button(r.x + CardInset, r.YMax() - CardButtonBottom, inner, CardButtonHeight);
    const MetaScreenText::CardAction action = MetaScreenText::CardButton(progress, talent);
    if (action.buys) {
        if (UiAnim::Button(button, std::string_view(action.text), Look::button)) progress.Buy(talent);
        return;
    }
    // The refused button is drawn disabled to show its reason, and its result is dropped, because
    // a disabled button can still report a release. The flag is put back for whatever is drawn
    // next.
    const bool enabledBefore = Gui::enabled;
    Gui::enabled = false;
    UiAnim::Button(button, std::string_view(action.text), Look::button);
    Gui::enabled = enabledBefore;
}

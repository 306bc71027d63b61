/*
 * Draws the results page of a finished run and carries out its buttons. DrawResults takes one list
 * of survivors and splits the panel with Bands into scrolling results, an optional list of people
 * and a footer. ExpeditionBridge::Active decides throughout whether the page serves a plain run,
 * with an heir and a restart, or an expedition, with a recruit and a return to the harbor. Presses
 * end in Choose, Restart or ReturnHome, and the last two do nothing while a screen transition is
 * busy. The height of the results is measured while painting and used for scrolling in later
 * passes.
 */
#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "engine/gui/gui_layout.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/run/game_session.h"
#include "meta/progression/blueprint.h"
#include "meta/progression/meta_progression.h"
#include "meta/screens/meta_screen.h"
#include "meta/screens/meta_screen_look.h"
#include "meta/screens/meta_screen_text.h"
#include "ui/kit/screen_transition.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

using Look = MetaScreenLook;

constexpr float ResultsWidth = 640;
constexpr float ResultsHeight = 780;
constexpr float PanelInset = 28;

// Two rows of ActionHeight 52 with SecondRowGap 6 need 110 and one row needs 52, so each footer
// height leaves 2 units spare. A change to the button height has to be carried over here.
constexpr float TwoRowFooter = 112;
constexpr float OneRowFooter = 54;
constexpr float HeirMost = 210;
constexpr float HeirShare = 0.34f;
constexpr float ListLeast = 80;
constexpr float BandGaps = 16;
constexpr float HeirGap = 6;
constexpr float ScrollBarRoom = 12;
constexpr float ContentTail = 10;

constexpr float AfterHeld = 12;
constexpr float AfterRows = 8;
constexpr float AfterGain = 12;

constexpr float HeirTop = 12;
// The part of the heir band that the top gap and the caption take before the list begins: a band
// of 210 leaves 154 for the rows.
constexpr float HeirCaptionRoom = 56;
constexpr float HeirListLeast = 52;
// The text column ends 108 before the list's right edge, 8 short of the button, which begins at
// 100 and ends 10 before the edge. RowLeast 54 holds the button too, as it reaches from 4 down to
// 48.
constexpr float ChooseRoom = 108;
constexpr float RowPadding = 12;
constexpr float RowLeast = 54;
constexpr float ChooseRight = 100;
constexpr float ChooseTop = 4;
constexpr float ChooseWidth = 90;
constexpr float ChooseHeight = 44;

constexpr float ActionHeight = 52;
constexpr float ActionGap = 16;
constexpr float ReturnGap = 12;
constexpr float SecondRowGap = 6;

}  // namespace

// The heir band takes 34 percent of the height up to 210, a limit reached at a content height of
// about 618. A full panel has 780 - 2 * 28 = 724 units inside, so with an heir band and a one-row
// footer the list gets 724 - 54 - 210 - 16 = 444.
MetaScreen::ResultBands MetaScreen::Bands(const Rect& content, bool heirWanted, bool expedition) {
    ResultBands bands;
    // Endless is not asked here, so a narrow endless expedition gets the tall band for its single
    // row; the flexible space in DrawResultActions then pushes that row to the bottom.
    bands.footer = content.width < WideFooterWidth && expedition ? TwoRowFooter : OneRowFooter;
    bands.heir = heirWanted ? std::min(HeirMost, HeirShare * content.height) : 0.0f;
    bands.list = std::max(ListLeast, content.height - bands.footer - bands.heir - BandGaps);
    return bands;
}

void MetaScreen::DrawResults(const GameSession& run, const MetaProgression& progress) {
    const Rect panel = Look::Centered(ResultsWidth, ResultsHeight, W, H);
    UiSkin::Paper(panel, UiSkin::Panel);
    const Rect c = Look::Inset(panel, PanelInset);
    // One snapshot serves the rows, the index of a pressed row and the return buttons of this
    // pass. An unset link counts as nobody, which also removes the heir band.
    const People people = links.survivors ? links.survivors() : People{};
    const ResultBands bands = Bands(c, !people.empty(), ExpeditionBridge::Active);

    DrawResultContent(run, Rect(c.x, c.y, c.width, bands.list));
    if (!people.empty()) {
        GuiLayout::BeginArea(Rect(c.x, c.y + bands.list + HeirGap, c.width, bands.heir));
        DrawHeirChoice(progress, people, std::max(HeirListLeast, bands.heir - HeirCaptionRoom));
        GuiLayout::EndArea();
    }
    const Rect footer(c.x, c.YMax() - bands.footer, c.width, bands.footer);
    GuiLayout::BeginArea(footer);
    DrawResultActions(progress, people, footer);
    GuiLayout::EndArea();
}

void MetaScreen::DrawResultContent(const GameSession& run, const Rect& view) {
    // The scroll needs the content height before the content is laid out, so it works with the
    // height kept from the last paint pass.
    resultScroll.Update(view, resultContentHeight);
    Gui::BeginGroup(view);
    const Rect area(0, -resultScroll.Pos, view.width - ScrollBarRoom, std::max(view.height, resultContentHeight));
    GuiLayout::BeginArea(area);

    Look::Label(MetaScreenText::ResultTitle(run.Withdrew(), run.Victory()), Look::title,
                run.Victory() ? Look::Gold() : UiSkin::Coral);
    if (const std::optional<RunResult>& result = run.LastResult()) {
        Look::Label(MetaScreenText::Held(result->nights, result->newBestNight), Look::heading, UiSkin::Text);
        GuiLayout::Space(AfterHeld);
        for (const MetaScreenText::Row& row : MetaScreenText::ResultRows(*result)) Look::Row(row.left, row.right);
        GuiLayout::Space(AfterRows);
        // The count depends only on the time since the run ended, so it needs no counter of its
        // own and comes out right however often the page is drawn.
        const MetaScreenText::Tally tally = MetaScreenText::CountUp(*result, UiAnim::Now() - run.OverTime());
        Look::Label(MetaScreenText::Gained(tally), Look::heading, Look::Gold());
        GuiLayout::Space(AfterGain);
        for (const Blueprint* unlocked : result->newUnlocks)
            Look::Label("新蓝图解锁：" + unlocked->TargetName(), Look::heading, Look::Good());
        if (result->nextUnlockHint && !result->nextUnlockHint->empty())
            Look::Label("下一个解锁 · " + *result->nextUnlockHint, Look::body, Look::Muted());
    } else {
        Look::Label(MetaScreenText::Held(run.NightsSurvived(), false), Look::heading, UiSkin::Text);
    }

    const Rect last = GuiLayout::LastRect();
    GuiLayout::EndArea();
    Gui::EndGroup();
    // Only the paint pass stores a height, because the layout pass has no rectangles to measure
    // yet. area.y is minus the scroll position, so subtracting it adds the scrolled distance: a
    // last edge at 500 with the scroll at 100 gives 500 + 100 + 10 = 610. The result is at least
    // the view's height.
    if (Gui::CurrentPass() == GuiPass::Paint)
        resultContentHeight = std::max(view.height, last.YMax() - area.y + ContentTail);
    resultScroll.DrawBar(view, resultContentHeight);
}

void MetaScreen::DrawHeirChoice(const MetaProgression& progress, const People& people, float height) {
    if (people.empty()) return;
    GuiLayout::Space(HeirTop);
    // During an expedition the chosen one sails home as a resident; otherwise they stay as the next heir.
    const bool heirMode = !ExpeditionBridge::Active;
    Look::Label(heirMode ? "传承：选一名幸存者（可滚动查看全部）" : "带回港口：选一位居民（可滚动查看全部）",
                Look::heading, UiSkin::Text);
    const Rect list = GuiLayout::GetRect(0, height, GuiStyle::None(), {GuiLayout::ExpandWidth(true)});
    // The layout pass hands out no rectangles yet; there is nothing to measure or press.
    if (list.width <= 0) return;

    // A press beside the list must not reach a row scrolled out of sight under the rest of the page.
    const GuiEvent& event = Gui::CurrentEvent();
    const bool inputAllowed = !UiTap::IsInputPass(event) || list.Contains(UiTap::InputPosition(event));

    const float labelWidth = list.width - ChooseRoom;
    // All rows are measured before one is drawn, because the scroll needs their total height
    // first. Style and width must match those of the drawing below, or the text would not fit its
    // row. A text 30 high gives 42 and is raised to 54, one 60 high gives 72.
    std::vector<std::string> texts;
    std::vector<float> heights;
    float content = 0;
    for (const MetaScreenLinks::Person& person : people) {
        texts.push_back(person.name + "\n" + person.traitDetail);
        heights.push_back(std::max(RowLeast, Gui::TextHeight(texts.back(), Look::body, labelWidth) + RowPadding));
        content += heights.back();
    }
    residentScroll.Update(list, content);

    const bool enabledBefore = Gui::enabled;
    Gui::BeginGroup(list);
    float y = -residentScroll.Pos;
    for (std::size_t i = 0; i < people.size(); ++i) {
        const MetaScreenLinks::Person& person = people[i];
        const float rowHeight = heights[i];
        Look::LabelAt(Rect(0, y, labelWidth, rowHeight), texts[i], Look::body, UiSkin::Text);

        // A row counts as in view while any part of it shows: a row 54 high still does at y = -53
        // and no longer at y = -54.
        const bool inView = y + rowHeight > 0 && y < list.height;
        // The choice is recognised by name, not by place, so the mark stays with the person when
        // the list is read again in another order.
        const bool chosen = heirMode ? progress.Save().heirName == person.name
                                     : ExpeditionBridge::Recruit && ExpeditionBridge::Recruit->name == person.name;
        const char* label = chosen ? "已选择" : (heirMode ? "传承" : "带回");
        // A button disabled during its press still reports the release, so the press counts only while live.
        const bool live = enabledBefore && inputAllowed && !residentScroll.Moved() && inView;
        // live includes enabledBefore, so a page that was disabled from outside stays disabled;
        // the old value is restored before the next row.
        Gui::enabled = live;
        if (UiAnim::Button(Rect(list.width - ChooseRight, y + ChooseTop, ChooseWidth, ChooseHeight), label,
                           Look::button) &&
            live)
            Choose(people, i, heirMode);
        Gui::enabled = enabledBefore;
        y += rowHeight;
    }
    Gui::EndGroup();
    residentScroll.DrawBar(list, content);
}

// The index is only meaningful for the list that links.survivors returned, so people must be
// passed on unsorted and unfiltered. In an expedition a new pick replaces the earlier Recruit.
void MetaScreen::Choose(const People& people, std::size_t index, bool heirMode) {
    if (heirMode) {
        if (links.chooseHeir) links.chooseHeir(index);
        return;
    }
    const MetaScreenLinks::Person& person = people[index];
    ExpeditionBridge::Recruit = HarborResident{person.name, person.female, person.traitText};
}

void MetaScreen::DrawResultActions(const MetaProgression& progress, const People& people, const Rect& footer) {
    const bool expedition = ExpeditionBridge::Active;
    const bool endless = ExpeditionBridge::Endless;
    const bool wide = footer.width >= WideFooterWidth;
    // The plain return shares the first row unless a narrow panel would squeeze three buttons into it.
    const bool returnInRow = expedition && (wide || endless);
    const bool sailAgain = expedition && !endless;
    const float gaps = ActionGap + (returnInRow && sailAgain ? ReturnGap : 0.0f);
    // The talent button is always there. A plain run adds the restart, an endless expedition the
    // return, a narrow expedition the second voyage, and a wide one both of these. Two buttons in
    // a footer of 584 get (584 - 16) / 2 = 284 each; with three, the gaps take 16 + 12 = 28.
    const int buttons = 1 + (expedition ? (returnInRow ? 1 : 0) + (sailAgain ? 1 : 0) : 1);
    const float width = (footer.width - gaps) / static_cast<float>(buttons);
    const GuiLayoutOptions options = {GuiLayout::Width(width), GuiLayout::Height(ActionHeight)};

    GuiLayout::FlexibleSpace();
    GuiLayout::BeginHorizontal();
    TalentButton(progress, width);
    GuiLayout::Space(ActionGap);
    if (!expedition && UiAnim::LayoutButton("再来一局", Look::button, options)) Restart();
    if (returnInRow && UiAnim::LayoutButton("返航雾湾港", Look::button, options)) ReturnHome(people, false);
    if (returnInRow && sailAgain) GuiLayout::Space(ReturnGap);
    if (sailAgain && UiAnim::LayoutButton("领奖并再次出海", Look::button, options)) ReturnHome(people, true);
    GuiLayout::EndHorizontal();

    if (expedition && !returnInRow) {
        GuiLayout::Space(SecondRowGap);
        if (UiAnim::LayoutButton("返航雾湾港", Look::button, {GuiLayout::Height(ActionHeight)}))
            ReturnHome(people, false);
    }
}

void MetaScreen::Restart() {
    if (ScreenTransition::Busy()) return;
    ScreenTransition::Play(
        [run = session] {
            // The session is looked up when the transition calls back, not when the button is
            // pressed, so a run that has gone by then is skipped.
            if (GameSession* s = run.Get()) s->Restart();
        },
        "重新点亮灯塔");
}

// For callers that hold no list of survivors: it reads a fresh one and goes the same way as the
// footer buttons.
void MetaScreen::ReturnHome(bool sailAgain) {
    ReturnHome(links.survivors ? links.survivors() : People{}, sailAgain);
}

// Without a run the outcome stays empty and the bank is null; without survivors there is no first
// resident. A plain return leaves AutoRelaunch as it was and does not clear it.
void MetaScreen::ReturnHome(const People& people, bool sailAgain) {
    if (ScreenTransition::Busy()) return;
    const GameSession* run = session.Get();
    std::optional<ExpeditionBridge::RunOutcome> outcome;
    if (run != nullptr) outcome = ExpeditionBridge::RunOutcome{run->NightsSurvived(), run->Victory(), run->Kills()};
    std::optional<HarborResident> first;
    if (!people.empty()) first = HarborResident{people.front().name, people.front().female, people.front().traitText};

    // The wish to sail again is set first, so the return's report counts it; a refused return takes it back.
    const bool wishedBefore = ExpeditionBridge::AutoRelaunch;
    if (sailAgain) ExpeditionBridge::AutoRelaunch = true;
    if (!ExpeditionBridge::Return(outcome, run != nullptr ? run->bank.Get() : nullptr, first))
        ExpeditionBridge::AutoRelaunch = wishedBefore;
}

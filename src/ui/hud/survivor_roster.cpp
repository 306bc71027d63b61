/*
 * Draws the survivors' rows and turns clicks on them into the callbacks in Links. Draw picks the
 * landscape panel or the portrait tag and list; both share one Scroller, the RowLive test and
 * RowButtons. The only state kept between passes is the scroller, whether the list is open and
 * whose detail card is shown. In each pass the scroller is updated before the rows are placed by
 * its Pos, and Gui::enabled is put back to the value it had on entry.
 */
#include "ui/hud/survivor_roster.h"

#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_style.h"
#include "ui/hud/tooltip_text.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// The panel's height beyond its rows. The view takes the panel less ViewShrink, so it is 2 units
// taller than the rows shown, and up to PanelRows survivors fit without scrolling.
constexpr float PanelChrome = 38;
constexpr float ViewInset = 8;
constexpr float ViewTop = 32;
constexpr float ViewShrink = 36;
constexpr float ListGap = 6;
constexpr float ListPadding = 12;
constexpr float ListMinimum = 80;
constexpr float ListBottomGap = 20;
constexpr float OpenEnough = 0.01f;
constexpr float FullyOpen = 0.99f;
// The card's width of 230 plus a gap of 6 to the list.
constexpr float DetailLeft = 236;
constexpr float DetailPadding = 20;
constexpr float DetailMargin = 12;

const Color IdleBadge = UiSkin::Hex(0x5B6C86);

// Cuts by character, not by byte, since the first character of a Chinese name takes several bytes
// in UTF-8.
std::string Badge(const std::string& name) {
    return name.empty() ? std::string("?") : Utf8::Left(name, 1);
}

std::string JobText(const SurvivorRoster::Entry& e) {
    return e.job.empty() ? UiSkin::Colored("空闲", UiSkin::TextSoft) : e.job;
}

std::string Count(const SurvivorRoster::Links& links) {
    return UiSkin::Colored(fmt::format("{}/{}", links.survivors.size(), links.capacity), UiSkin::TextSoft);
}

// The tag's line sits in the middle of the tag.
GuiStyle& TagStyle() {
    static TooltipStyle style(UiSkin::Rich, [](GuiStyle& s) {
        s.alignment = TextAnchor::MiddleLeft;
        s.wordWrap = false;
    });
    return style.Get();
}

// The row's two buttons: send or cancel, and recall, which needs a job.
void RowButtons(const SurvivorRoster::Links& links, const SurvivorRoster::Entry& e, const Rect& send,
                const Rect& recall, bool live) {
    // Saved because the caller may have set its own value for the row, which must hold again after
    // the two buttons.
    const bool wasEnabled = Gui::enabled;
    Gui::enabled = live;
    const bool assigning = links.assigning == e.id;
    // A press that began on a button still lands on its release after the list was dragged under it, so
    // the click is judged by the row's state at the release too.
    if (UiAnim::Button(send, assigning ? "…" : "派", UiSkin::Button) && live) {
        // A click on the survivor being sent cancels; on another one it starts that one's
        // assignment without calling cancelAssign first. The callbacks are tested because calling
        // an empty std::function throws.
        if (assigning && links.cancelAssign)
            links.cancelAssign();
        else if (!assigning && links.startAssign)
            links.startAssign(e.id);
    }
    Gui::enabled = live && !e.job.empty();
    if (UiAnim::Button(recall, "撤", UiSkin::Button) && live && !e.job.empty() && links.unassign) links.unassign(e.id);
    Gui::enabled = wasEnabled;
}

}  // namespace

// Three survivors give a height of 3 * 44 + 38 = 170; from eight on it stays at 390 and the rest
// is reached by scrolling.
Rect SurvivorRoster::PanelRect(float W, float columnBottom, int n) {
    const float rows = static_cast<float>(std::min(n, PanelRows));
    return Rect(W - PanelRight, columnBottom + BelowColumn, PanelWidth, rows * PanelRow + PanelChrome);
}

// Hunger outranks assignment, so a hungry survivor being sent keeps the Coral badge. With a null
// assigning no entry counts as being sent.
Color SurvivorRoster::BadgeColor(const Entry& e, const void* assigning) {
    if (e.hungry) return UiSkin::Coral;
    if (assigning != nullptr && assigning == e.id) return UiSkin::Accent;
    return IdleBadge;
}

// The card lines up with its row but stays between the top bar's edge and the bottom margin. With
// H = 800, safeBottom = 0 and height = 150 the lowest y is 638, so a row at 700 gets 638. A card
// too tall for that range starts at the top edge.
float SurvivorRoster::DetailY(const TooltipFrame& frame, float rowY, float height) {
    const float top = frame.Top();
    if (rowY < top) return top;
    return std::min(rowY, std::max(top, frame.H - frame.safeBottom - height - DetailMargin));
}

// The pointer counts only in input passes; in the others a row stays live wherever the pointer is.
// A row partly cut off by the view's edge still counts as visible, which is why pointerInView is
// needed to refuse clicks on its hidden part.
bool SurvivorRoster::RowLive(bool rosterEnabled, bool pointerInView, float rowTop, float rowHeight,
                             float viewHeight) const {
    const bool inputPass = UiTap::IsInputPass(Gui::CurrentEvent());
    const bool visible = rowTop + rowHeight > 0 && rowTop < viewHeight;
    return rosterEnabled && (pointerInView || !inputPass) && !scroll.Moved() && visible;
}

// The portrait result is columnBottom + 50 (gap and tag); the unfolded list is not included, so
// opening it does not move what is placed below.
float SurvivorRoster::Draw(TooltipFrame& frame, const Links& links, float columnBottom, float listBottom) {
    if (links.survivors.empty()) return columnBottom;
    if (!frame.Portrait()) {
        DrawPanel(frame, links, columnBottom);
        return columnBottom;
    }
    DrawTag(frame, links, columnBottom + BelowColumn, listBottom);
    return columnBottom + BelowColumn + TagHeight;
}

void SurvivorRoster::DrawPanel(TooltipFrame& frame, const Links& links, float columnBottom) {
    const int n = static_cast<int>(links.survivors.size());
    const Rect panel = frame.Track(PanelRect(frame.W, columnBottom, n));
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(panel, UiSkin::PanelSoft);
    Gui::Label(Rect(panel.x + 12, panel.y + 8, 192, 20), GuiContent("<b>幸存者</b>  " + Count(links)), UiSkin::Rich);

    const Rect view(panel.x + ViewInset, panel.y + ViewTop, 200, panel.height - ViewShrink);
    const float content = PanelRow * static_cast<float>(n);
    scroll.Update(view, content);
    const bool rosterEnabled = Gui::enabled;
    // Both pointer tests compare with the view in the panel's coordinates, so they come before
    // BeginGroup; inside the group positions count from the view's corner.
    const bool pointerInView = view.Contains(UiTap::InputPosition(Gui::CurrentEvent()));
    // The tip follows the resting mouse in every pass, the one that paints it included, whereas the input
    // position of a pass without mouse events is the last tap's.
    const bool mouseInView = view.Contains(Gui::MousePosition());

    Gui::BeginGroup(view);
    for (int i = 0; i < n; ++i) {
        const Entry& e = links.survivors[static_cast<std::size_t>(i)];
        const float ry = PanelRow * static_cast<float>(i) - scroll.Pos;
        const bool live = RowLive(rosterEnabled, pointerInView, ry, PanelRow, view.height);
        const bool assigning = links.assigning == e.id;
        UiSkin::DrawGlyph(Rect(2, ry + 5, 30, 30), Badge(e.name), BadgeColor(e, links.assigning),
                          assigning ? std::optional<Color>(UiSkin::Ink) : std::nullopt);
        std::string label = "<b>" + e.name + "</b>\n" + JobText(e);
        if (e.hungry) label += UiSkin::Colored(" · 挨饿", TooltipText::BadTrait);
        Gui::Label(Rect(38, ry + 2, 100, 38), GuiContent(label), UiSkin::RichSmall);
        RowButtons(links, e, Rect(124, ry + 8, 38, 24), Rect(164, ry + 8, 34, 24), live);
        // Needs mouseInView as well, since a row scrolled partly out of the view would otherwise
        // show its tip while the mouse is beyond the edge.
        if (!UiTap::TouchMode() && mouseInView && Rect(2, ry, 196, 40).Contains(Gui::MousePosition()))
            frame.hoverTip = "<b>" + e.name + "</b>\n" + TooltipText::TraitsDetail(e.traits) + "\n" +
                             UiSkin::Colored("「派」分配工作，「撤」撤回", UiSkin::TextSoft);
    }
    Gui::enabled = rosterEnabled;
    Gui::EndGroup();
    scroll.DrawBar(view, content);
}

void SurvivorRoster::DrawTag(TooltipFrame& frame, const Links& links, float top, float listBottom) {
    const int n = static_cast<int>(links.survivors.size());
    const Rect tag = frame.Track(Rect(frame.W - TagRight, top, TagWidth, TagHeight));
    // The button has no content of its own; the text and the arrow are drawn over it as labels.
    if (UiAnim::Button(tag, GuiContent(), UiSkin::PanelSoft)) rosterOpen = !rosterOpen;
    const bool anyHungry =
        std::any_of(links.survivors.begin(), links.survivors.end(), [](const Entry& e) { return e.hungry; });
    std::string line = "<b>幸存者</b>  " + Count(links);
    if (anyHungry) line += UiSkin::Colored("  挨饿", TooltipText::BadTrait);
    Gui::Label(Rect(tag.x + 14, top, 222, TagHeight), GuiContent(line), TagStyle());
    Gui::Label(Rect(tag.x + 220, top, 20, TagHeight), GuiContent(rosterOpen ? "▲" : "▼"), UiSkin::Center);

    // The list also unfolds while a survivor is being sent, even if rosterOpen is false, so that
    // its cancel button can be reached. It folds again afterwards unless rosterOpen is set.
    const float k = UiAnim::OutCubic(UiAnim::Toggle("roster", rosterOpen || links.assigning != nullptr, FoldTime));
    if (k <= OpenEnough) return;

    // ListPadding covers the ListGap above the first row and an equal space below the last.
    const float content = ListRow * static_cast<float>(n) + ListPadding;
    // With top = 300 and listBottom = 700 there are 340 units: ten rows need 552 and scroll in
    // 340, two need 120 and get just that. The height offered is never below ListMinimum.
    const float available = std::max(ListMinimum, listBottom - (top + TagHeight) - ListBottomGap);
    const float h = std::min(content, available);
    // While folding, only the group's height follows k. The view, the paper and the scroll range
    // use the full h, so the rows stay in place and are uncovered rather than squeezed.
    const Rect list = frame.Track(Rect(tag.x, top + TagHeight + ListGap, TagWidth, k * h));
    const Rect view(list.x, list.y, list.width, h);
    scroll.Update(view, content);
    const bool rosterEnabled = Gui::enabled;
    // Tested against the uncovered part, so rows still folded away take no clicks.
    const bool pointerInView = list.Contains(UiTap::InputPosition(Gui::CurrentEvent()));

    Gui::BeginGroup(list);
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(Rect(0, 0, TagWidth, h), UiSkin::PanelSoft);
    for (int i = 0; i < n; ++i) {
        const Entry& e = links.survivors[static_cast<std::size_t>(i)];
        const float ry = ListRow * static_cast<float>(i) + ListGap - scroll.Pos;
        const bool live = RowLive(rosterEnabled, pointerInView, ry, ListRow, list.height);
        const bool assigning = links.assigning == e.id;
        UiSkin::DrawGlyph(Rect(8, ry + 8, 32, 32), Badge(e.name), BadgeColor(e, links.assigning),
                          assigning ? std::optional<Color>(UiSkin::Ink) : std::nullopt);
        std::string label = "<b>" + e.name + "</b> " + JobText(e);
        if (e.hungry) label += UiSkin::Colored(" 挨饿", TooltipText::BadTrait);
        label += "\n" + TooltipText::Traits(e.traits);
        Gui::Label(Rect(46, ry + 4, 116, 42), GuiContent(label), UiSkin::RichSmall);
        Gui::enabled = live;
        // The name area ends at x = 162, short of the send button at 166, so one tap cannot hit
        // both. A second tap on the same name closes the card, a tap on another moves it.
        if (UiAnim::Click(Rect(8, ry, 154, 50)) && live) rosterDetail = rosterDetail == e.id ? nullptr : e.id;
        RowButtons(links, e, Rect(166, ry + 6, 40, 38), Rect(208, ry + 6, 34, 38), live);
    }
    // RowButtons only restores the live value of the last row, so the roster's own value has to be
    // put back here.
    Gui::enabled = rosterEnabled;
    Gui::EndGroup();
    scroll.DrawBar(view, content);
    // Drawn after EndGroup because the card stands outside the list's rect and uses screen
    // coordinates. Folding the list hides the card but keeps rosterDetail, so it returns once the
    // list is fully open again.
    if (k >= FullyOpen && rosterDetail != nullptr) DrawDetail(frame, links, list);
}

void SurvivorRoster::DrawDetail(TooltipFrame& frame, const Links& links, const Rect& list) {
    const auto found = std::find_if(links.survivors.begin(), links.survivors.end(),
                                    [this](const Entry& e) { return e.id == rosterDetail; });
    // The survivor is no longer in the roster, so the id is dropped; it is only ever compared,
    // which makes a stale one harmless up to here.
    if (found == links.survivors.end()) {
        rosterDetail = nullptr;
        return;
    }
    const auto g = static_cast<float>(found - links.survivors.begin());
    const std::string text = "<b>" + found->name + "</b>\n" + TooltipText::TraitsDetail(found->traits) + "\n" +
                             UiSkin::Colored("派到生产建筑或防御塔才生效；再点名字收起", UiSkin::TextSoft);
    const float height = Gui::TextHeight(text, UiSkin::RichSmall, DetailTextWidth) + DetailPadding;
    // The same formula as the row's position in DrawTag, moved by list.y to screen coordinates;
    // change both together, or the card drifts from its row.
    const float rowY = list.y + ListGap + ListRow * g - scroll.Pos;
    const float y = DetailY(frame, rowY, height);
    // On a narrow screen the card overlaps the list: with W = 480 the list starts at 216, the card
    // is held at 12 and ends at 242. It is therefore registered with TrackTop, as lying over other
    // widgets.
    const Rect card = frame.TrackTop(Rect(std::max(DetailMargin, list.x - DetailLeft), y, DetailWidth, height));
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(card, UiSkin::Panel);
    Gui::Label(Rect(card.x + 12, card.y + 10, DetailTextWidth, height - DetailPadding), GuiContent(text),
               UiSkin::RichSmall);
}

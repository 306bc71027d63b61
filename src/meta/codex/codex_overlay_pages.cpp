/*
 * Draws the two contents of the codex panel: the scrolling list of rows or cards, and the page of
 * one selected entry. DrawList takes the entries from CodexBrowser and passes a clicked one to
 * Select, after which the overlay's Draw comes to DrawDetail instead. Both work out the full
 * content height first, update their scroller with it, then draw only the visible parts inside a
 * group whose origin is the view's corner. Items and badges change the shared GUI colour and
 * matrix, and restore them before they finish.
 */
#include "engine/gui/gui.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_browser.h"
#include "meta/codex/codex_entry.h"
#include "meta/codex/codex_overlay.h"
#include "meta/codex/codex_overlay_look.h"
#include "meta/codex/codex_search.h"
#include "meta/codex/codex_sections.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

// Only the step used to count columns; the drawn width comes from sharing out the view.
constexpr float CardWidth = 200;
constexpr float CardHeight = 132;
constexpr float RowHeight = 66;
constexpr float ItemGap = 10;
constexpr float HeadingHeight = 28;
constexpr float CascadeStep = 0.025f;
// Caps the stagger, so items far down a long list do not wait longer than the thirteenth.
constexpr int CascadeSteps = 12;
constexpr float CascadeTime = 0.3f;
constexpr float CascadeDrop = 18;
constexpr float PressedScale = 0.96f;
constexpr float LockedRowAlpha = 0.55f;
constexpr float LockedCardAlpha = 0.5f;
constexpr float SlideTime = 0.22f;
constexpr float SlideDistance = 24;
constexpr float HeroHeight = 100;
// The hero panel starts 50 below the page's top and is 100 high, which leaves a gap of 10 above
// the body.
constexpr float BodyTop = 160;
constexpr float SectionHeading = 30;
constexpr float SectionPadding = 30;
constexpr float SectionGap = 8;
constexpr float OpenPageVolume = 0.15f;
constexpr float OpenPagePitchVariance = 0.4f;

/// The badge's glyph; a page without one shows a question mark.
std::string_view GlyphOf(const CodexEntry& entry) {
    return entry.glyph.empty() ? std::string_view("?") : std::string_view(entry.glyph);
}

std::string Bold(std::string_view text) {
    return fmt::format("<b>{}</b>", text);
}

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

/// The page markup's four colours, as the skin writes them tonight.
CodexSections::Palette Palette() {
    // The values are positional, so their order must match the palette's: accent, soft text, good,
    // coral.
    return {CodexLook::Hex(UiSkin::Accent), CodexLook::Hex(UiSkin::TextSoft), CodexLook::Hex(UiSkin::Good),
            CodexLook::Hex(UiSkin::Coral)};
}

// Multiplies in the current alpha, so a fill fades with the row or panel it belongs to: a chip's
// 0.18 under an alpha of 0.5 is painted at 0.09.
void Fill(const Rect& r, Color color) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    const Color before = Gui::color;
    Gui::color = Color(color.r, color.g, color.b, color.a * before.a);
    Gui::DrawTexture(r, UiSkin::White.get());
    Gui::color = before;
}

// The page being read, cut into its sections once rather than at every pass.
const CodexEntry* sectionsOf = nullptr;
// A copy of the text rather than a pointer to it, so that a body rewritten in place is noticed.
std::string sectionsBody;
std::vector<CodexSections::Section> sections;

// Splits again when either the entry's address or its text differs from last time; the address
// alone would miss an entry whose body has changed. The reference returned points at the one
// shared cache, so a call for another entry replaces its contents.
const std::vector<CodexSections::Section>& SectionsOf(const CodexEntry& entry) {
    if (sectionsOf != &entry || sectionsBody != entry.body) {
        sectionsOf = &entry;
        sectionsBody = entry.body;
        sections = CodexSections::Split(entry.body);
    }
    return sections;
}

}  // namespace

// A view 952 wide gives floor(962 / 200) = 4 columns. A view 300 wide would give 1 and is raised
// to 2, so its cards are narrower than 200.
int CodexOverlay::Columns(float viewWidth) {
    return std::max(2, static_cast<int>(std::floor((viewWidth + ItemGap) / CardWidth)));
}

// Both branches return a matrix, so callers restore it without asking whether the item was held.
// Disabled items and a list being dragged do not shrink.
Mat4 CodexOverlay::Press(const Rect& r, const Scroller& scroller) {
    if (Gui::enabled && !scroller.Dragging() && UiAnim::Pressed(r)) return UiAnim::PushScale(PressedScale, r.Center());
    return Gui::matrix;
}

void CodexOverlay::DrawList(const Rect& area) {
    const std::vector<const CodexEntry*>& shown = CodexBrowser::Refresh();
    const std::string& query = CodexBrowser::Query();
    const bool searching = !query.empty();
    const int count = static_cast<int>(shown.size());

    // The title half brings its own bold and the wide gap before the count.
    const std::string heading = CodexSearch::HeadingTitle(CodexBrowser::TabName(), query) +
                                UiSkin::Colored(CodexSearch::HeadingCount(count, searching), UiSkin::TextSoft);
    Gui::Label(Rect(area.x + 4, area.y, area.width - 8, 24), heading, CodexLook::titleStyle);

    // Leaving here also keeps the layout below from running with zero rows, where the gap term
    // would turn negative.
    if (count == 0) {
        GuiStyle center = UiSkin::Center;
        center.fontSize = 15;
        center.wordWrap = true;
        Gui::Label(Rect(area.x + 10, area.y + 68, area.width - 20, 60),
                   UiSkin::Colored("没有找到。换个词试试，比如怪物名、建筑名、「灯光」「升级」。", UiSkin::TextSoft),
                   center);
        return;
    }

    const Rect view(area.x, area.y + HeadingHeight, area.width, area.height - HeadingHeight);
    const bool grid = CodexSearch::GridTab(CodexBrowser::TabName(), query);
    const int columns = grid ? Columns(view.width) : 1;
    const float itemHeight = grid ? CardHeight : RowHeight;
    // Rounds up so a part-filled last row counts: 7 cards in 4 columns make 2 rows, and the
    // content is 2 * 132 + 10 + 8 = 282 high.
    const int rows = (count + columns - 1) / columns;
    const float contentHeight =
        itemHeight * static_cast<float>(rows) + ItemGap * static_cast<float>(rows - 1) + SectionGap;
    const float itemWidth = (view.width - ItemGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);

    Scroller& scroll = CodexLook::listScroll;
    scroll.Update(view, contentHeight);

    // A tap beside the list must not reach an item scrolled out of sight under it.
    const bool enabledBefore = Gui::enabled;
    if (UiTap::Pending() && !view.Contains(UiTap::GuiPosition())) Gui::enabled = false;

    // From here positions are relative to the view's corner, which is why x starts at 0 and y only
    // subtracts the scroll offset.
    Gui::BeginGroup(view);
    const float now = UiAnim::Now();
    for (int i = 0; i < count; ++i) {
        const int row = i / columns;
        const float x = static_cast<float>(i % columns) * (itemWidth + ItemGap);
        const float y = (itemHeight + ItemGap) * static_cast<float>(row) - scroll.Pos;
        // Skipped items are neither drawn nor tested for clicks, so a long list costs only what is
        // in view.
        if (y + itemHeight < 0 || y > view.height) continue;

        // Item 4 starts 0.1 after opening and settles at 0.4; items from index 12 on start at 0.3
        // and settle at 0.6. The count runs from the opening, so items scrolled into view later
        // appear settled.
        const float k = std::clamp(
            (now - openTime - CascadeStep * static_cast<float>(std::min(i, CascadeSteps))) / CascadeTime, 0.0f, 1.0f);
        const float alpha = UiAnim::OutCubic(k);
        const Rect item(x, y + (1 - alpha) * CascadeDrop, itemWidth, itemHeight);
        const CodexEntry& entry = *shown[static_cast<std::size_t>(i)];
        const bool clicked = grid ? Card(item, entry, alpha) : Row(item, entry, alpha);
        // A press that scrolled the list ends over some item too; it must not open that page.
        if (clicked && !scroll.Moved()) {
            Select(&entry);
            Sfx::Play(SfxId::Hit, OpenPageVolume, OpenPagePitchVariance);
        }
    }
    Gui::EndGroup();
    // Restored before anything else is drawn, or the controls that follow would stay disabled for
    // an outside tap.
    Gui::enabled = enabledBefore;
    scroll.DrawBar(view, contentHeight);
}

bool CodexOverlay::Row(const Rect& r, const CodexEntry& entry, float alpha) {
    const Mat4 matrix = Press(r, CodexLook::listScroll);
    const Color before = Gui::color;
    Gui::color.a *= alpha;
    UiSkin::Paper(r, UiSkin::PanelSoft);
    // Set after the paper is drawn, so a locked row keeps its full background and only its
    // contents dim.
    if (entry.locked) Gui::color.a *= LockedRowAlpha;

    const bool searching = !CodexBrowser::Query().empty();
    const float badgeY = r.y + (r.height - 44) / 2;
    UiSkin::DrawGlow(Rect(r.x + 2, badgeY - 8, 64, 60), Faded(entry.color, 0.35f));
    UiSkin::DrawGlyph(Rect(r.x + 12, badgeY, 44, 44), GlyphOf(entry), entry.color, std::nullopt, entry.icon);

    const float right = r.x + r.width;
    const float textWidth = right - (searching ? 76 : 30) - (r.x + 68);
    Gui::Label(Rect(r.x + 68, r.y + 9, textWidth, 26), Bold(entry.title), CodexLook::titleStyle);
    Gui::Label(Rect(r.x + 68, r.y + 36, right - 30 - (r.x + 68), 20), UiSkin::Colored(entry.subtitle, UiSkin::TextSoft),
               CodexLook::subStyle);
    if (searching) Chip(Rect(right - 96, r.y + (r.height - 22) / 2, 62, 22), entry.tab, UiSkin::Accent);
    Gui::Label(Rect(right - 30, r.y, 22, r.height), UiSkin::Colored("›", UiSkin::Pencil), CodexLook::chevron);

    // The matrix goes back before the click test, so the whole unshrunk rectangle takes the click
    // even while the row is drawn at 0.96.
    Gui::color = before;
    Gui::matrix = matrix;
    return UiAnim::Click(r);
}

bool CodexOverlay::Card(const Rect& r, const CodexEntry& entry, float alpha) {
    const Mat4 matrix = Press(r, CodexLook::listScroll);
    const Color before = Gui::color;
    Gui::color.a *= alpha;
    UiSkin::Paper(r, UiSkin::PanelSoft);
    if (entry.locked) Gui::color.a *= LockedCardAlpha;

    // The parts stack to fit the 132 height: the badge ends at 72, the title runs from 76 to 100
    // and the subtitle from 100 to 130.
    const Rect badge(r.x + r.width / 2 - 30, r.y + 12, 60, 60);
    UiSkin::DrawGlow(Rect(badge.x - 20, r.y - 4, 100, 92), Faded(entry.color, 0.45f));
    UiSkin::DrawGlyph(badge, GlyphOf(entry), entry.color, std::nullopt, entry.icon);
    Gui::Label(Rect(r.x + 6, r.y + 76, r.width - 12, 24), Bold(entry.title), CodexLook::cardTitle);
    Gui::Label(Rect(r.x + 8, r.y + 100, r.width - 16, 30), UiSkin::Colored(entry.subtitle, UiSkin::TextSoft),
               CodexLook::cardSub);
    if (entry.locked) Chip(Rect(r.x + r.width - 62, r.y + 8, 54, 20), "未解锁", UiSkin::Coral);

    Gui::color = before;
    Gui::matrix = matrix;
    return UiAnim::Click(r);
}

void CodexOverlay::Chip(const Rect& r, std::string_view text, Color color) {
    constexpr float FillAlpha = 0.18f;
    constexpr float Inset = 3;
    UiSkin::Paper(r, UiSkin::Pill);
    Fill(Rect(r.x + Inset, r.y + Inset, r.width - 2 * Inset, r.height - 2 * Inset), Faded(color, FillAlpha));
    Gui::Label(r, Bold(UiSkin::Colored(text, color)), CodexLook::chipStyle);
}

// Needs a selected entry. Each button that changes the selection returns at once, since the rest
// of the method would still draw the entry fetched at the top.
void CodexOverlay::DrawDetail(const Rect& source) {
    const CodexEntry& entry = *CodexBrowser::Selected();
    const float k = std::clamp((UiAnim::Now() - detailTime) / SlideTime, 0.0f, 1.0f);
    Rect area = source;
    // Only x moves, from 24 units to the right back to its place, so the heights below can mix the
    // source and the shifted area.
    area.x += (1 - UiAnim::OutCubic(k)) * SlideDistance;
    const float right = area.x + area.width;

    if (UiAnim::Button(Rect(area.x, area.y, 96, 40), "‹ 返回", UiSkin::Button)) {
        Select(nullptr);
        return;
    }
    const std::string counter = CodexBrowser::Counter();
    // An empty counter means no stepping: both arrows and the number are left out.
    if (!counter.empty()) {
        if (UiAnim::Button(Rect(right - 148, area.y, 44, 40), "‹", UiSkin::Button)) {
            Select(CodexBrowser::Step(-1));
            return;
        }
        GuiStyle center = UiSkin::Center;
        center.fontSize = 14;
        Gui::Label(Rect(right - 104, area.y, 60, 40), UiSkin::Colored(counter, UiSkin::TextSoft), center);
        if (UiAnim::Button(Rect(right - 44, area.y, 44, 40), "›", UiSkin::Button)) {
            Select(CodexBrowser::Step(1));
            return;
        }
    }

    UiSkin::Paper(Rect(area.x, area.y + 50, area.width, HeroHeight), UiSkin::PanelSoft);
    UiSkin::DrawGlow(Rect(area.x - 8, area.y + 42, 124, 116), Faded(entry.color, 0.5f));
    {
        const Color before = Gui::color;
        if (entry.locked) Gui::color.a *= LockedRowAlpha;
        UiSkin::DrawGlyph(Rect(area.x + 16, area.y + 62, 76, 76), GlyphOf(entry), entry.color, std::nullopt,
                          entry.icon);
        Gui::color = before;
    }
    // A copy, so the larger size does not leak into the skin's shared title style.
    GuiStyle title = UiSkin::Title;
    title.fontSize = 22;
    Gui::Label(Rect(area.x + 106, area.y + 64, right - 80 - (area.x + 106), 34), entry.title, title);
    Gui::Label(Rect(area.x + 106, area.y + 100, right - 14 - (area.x + 106), 40),
               UiSkin::Colored(entry.subtitle, UiSkin::TextSoft), CodexLook::heroSub);
    Chip(Rect(right - 72, area.y + 62, 60, 22), entry.tab, UiSkin::Accent);
    if (entry.locked) Chip(Rect(right - 72, area.y + 88, 60, 22), "未解锁", UiSkin::Coral);

    const std::vector<CodexSections::Section>& parts = SectionsOf(entry);
    const CodexSections::Palette palette = Palette();
    // Has to equal the label width used when drawing, view.width - 36, or the text would wrap
    // differently from how it was measured.
    const float textWidth = area.width - 36;
    std::vector<float> heights;
    // The heights are gathered in a pass of their own because the scroller needs the total before
    // the first section can be placed. A section with a heading and 40 of text is 30 + 30 + 40 =
    // 100 high and adds 108 with its gap.
    float contentHeight = 4;
    for (const CodexSections::Section& part : parts) {
        float h = SectionPadding + (part.hasHead ? SectionHeading : 0);
        if (!part.text.empty())
            h += CodexLook::bodyStyle.CalcHeight(GuiContent(CodexSections::Recolor(part.text, palette)), textWidth);
        heights.push_back(h);
        contentHeight += h + SectionGap;
    }

    const Rect view(area.x, area.y + BodyTop, area.width, source.y + source.height - (area.y + BodyTop));
    Scroller& scroll = CodexLook::bodyScroll;
    scroll.Update(view, contentHeight);
    Gui::BeginGroup(view);
    float top = -scroll.Pos;
    for (std::size_t j = 0; j < parts.size(); ++j) {
        const float h = heights[j];
        const CodexSections::Section& part = parts[j];
        if (top + h >= 0 && top <= view.height) {
            UiSkin::Paper(Rect(0, top, view.width, h), UiSkin::PanelSoft);
            float textTop = top + 11;
            if (part.hasHead) {
                Fill(Rect(14, top + 16, 4, 18), UiSkin::Accent);
                Gui::Label(Rect(24, top + 11, view.width - 36, 28),
                           UiSkin::Colored(Bold(CodexSections::Recolor(part.head, palette)), UiSkin::Accent),
                           CodexLook::headStyle);
                textTop += SectionHeading;
            }
            if (!part.text.empty())
                Gui::Label(Rect(18, textTop, view.width - 36, top + h - textTop),
                           CodexSections::Recolor(part.text, palette), CodexLook::bodyStyle);
        }
        // Advances for sections out of view as well, since the later ones are placed from it.
        top += h + SectionGap;
    }
    Gui::EndGroup();
    scroll.DrawBar(view, contentHeight);
}

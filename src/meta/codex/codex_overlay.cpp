/*
 * Draws the codex panel and handles its input in immediate mode: each Draw call lays out the
 * frame, paints it and takes the clicks of that pass. Control runs down the panel from the header
 * to the search field and the tabs, the last two returning the y where they end, and finishes in
 * either the open page or the list. The tab, query and selection are read from CodexBrowser each
 * pass, while scroll positions and styles are held in CodexLook. Open and Select stamp the times
 * that the entry animations count from.
 */
#include "meta/codex/codex_overlay.h"

#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "island/analytics/game_analytics.h"
#include "meta/codex/codex.h"
#include "meta/codex/codex_browser.h"
#include "meta/codex/codex_overlay_look.h"
#include "meta/codex/codex_search.h"
#include "meta/codex/codex_tabs.h"
#include "ui/kit/scroller.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <fmt/core.h>

#include <algorithm>
#include <string>

namespace {

constexpr float DimAlpha = 0.6f;
constexpr float FadeRate = 4;
constexpr float PanelMargin = 10;
constexpr float PanelMaxWidth = 980;
constexpr float PanelDrop = 40;
constexpr float SearchTop = 64;
constexpr float SearchHeight = 42;
constexpr float TabHeight = 58;
constexpr float TabGap = 4;
constexpr float TabMaxWidth = 120;
constexpr float TabToggleTime = 0.18f;
constexpr float NarrowTab = 60;
constexpr float SeparatorAlpha = 0.35f;

}  // namespace

// The browser opens first, so the event reports the tab it settled on, not the name asked for. The
// stamp starts both the panel's fade and the cascade of the list items.
void CodexOverlay::Open(std::optional<std::string_view> tabName) {
    CodexBrowser::Open(tabName);
    openTime = UiAnim::Now();
    CodexLook::listScroll.Reset();
    GameAnalytics::Event("codex_open", {{"tab", std::string(CodexBrowser::TabName())}});
}

void CodexOverlay::Close() {
    CodexBrowser::Close();
}

bool CodexOverlay::IsOpen() {
    return CodexBrowser::IsOpen();
}

// The opening time is left alone, so results typed after the cascade has finished appear at once.
void CodexOverlay::SetQuery(std::string_view query) {
    CodexBrowser::SetQuery(query);
    CodexLook::listScroll.Reset();
}

// Null is accepted and leads back to the list. The list's scroller is not reset here, so the
// reader returns to the place the page was opened from.
void CodexOverlay::Select(const CodexEntry* entry) {
    CodexBrowser::Select(entry);
    detailTime = UiAnim::Now();
    CodexLook::bodyScroll.Reset();
}

void CodexOverlay::Styles() {
    CodexLook::Build();
}

void CodexOverlay::Draw(float width, float height, float safeTop, float safeBottom) {
    if (!IsOpen()) return;
    // The skin has to be ready before Styles copies from it, and the styles have to exist before
    // the search field is recoloured. The dim comes before the tint is set below, so the panel's
    // fade does not apply to it.
    UiSkin::Ensure();
    Styles();
    CodexLook::RefreshField();
    UiSkin::DrawDim(DimAlpha);

    // Reaches 1 when 0.25 has passed on the UiAnim clock (0.25 * 4). Until then the panel is
    // partly transparent and sits up to 40 units low: at e = 0.5 it is 20 below its place.
    const float e = UiAnim::OutCubic(std::clamp((UiAnim::Now() - openTime) * FadeRate, 0.0f, 1.0f));
    const Color before = Gui::color;
    Gui::color = Color(1, 1, 1, e);

    const float boxWidth = std::min(width - 2 * PanelMargin, PanelMaxWidth);
    const Rect box((width - boxWidth) / 2, safeTop + PanelMargin + (1 - e) * PanelDrop, boxWidth,
                   height - safeTop - safeBottom - 2 * PanelMargin);
    UiSkin::Paper(box, UiSkin::Panel);

    // Outside presses are handled before any control is drawn, and using the event up keeps the
    // same click from acting on what lies beneath. Gui::color is shared state, so every way out
    // from here on has to put it back.
    GuiEvent& event = Gui::CurrentEvent();
    if (event.type == GuiEventType::PointerDown && !event.touch && !box.Contains(Gui::MousePosition())) {
        Gui::color = before;
        Close();
        event.Use();
        return;
    }
    if (UiTap::TouchMode() && UiTap::ConsumeOutside(box)) {
        Gui::color = before;
        Close();
        return;
    }

    DrawHeader(box);
    // Measured from the panel's top, the search field ends at 64 + 42 = 106, the tabs start at 114
    // and end at 178, and the content starts at 186. The 20 taken off the height is that gap of 8
    // plus 12 left free at the bottom.
    const float searchBottom = DrawSearch(box, box.y + SearchTop) + 8;
    const float tabsBottom = DrawTabs(box, searchBottom);
    const Rect area(box.x + 14, tabsBottom + 8, box.width - 28, box.y + box.height - tabsBottom - 20);
    // DrawDetail dereferences the selection without a check, so this test is its precondition.
    if (CodexBrowser::Selected() != nullptr)
        DrawDetail(area);
    else
        DrawList(area);
    Gui::color = before;
}

void CodexOverlay::DrawHeader(const Rect& box) {
    const Rect icon(box.x + 18, box.y + 12, 42, 42);
    if (!UiSkin::DrawIcon(icon, "icon_codex")) UiSkin::DrawGlyph(icon, "鉴", UiSkin::Moon);

    GuiStyle title = UiSkin::Title;
    title.fontSize = 24;
    Gui::Label(Rect(box.x + 68, box.y + 10, 120, 30), "图鉴", title);
    const std::string count =
        fmt::format("收录 {} 条 · 游戏里的问题都能在这里搜到", static_cast<int>(Codex::All().size()));
    Gui::Label(Rect(box.x + 70, box.y + 38, box.width - 200, 18), UiSkin::Colored(count, UiSkin::TextSoft),
               CodexLook::subStyle);

    if (UiAnim::Button(Rect(box.x + box.width - 58, box.y + 12, 44, 44), "×", UiSkin::Button)) Close();
}

float CodexOverlay::DrawSearch(const Rect& box, float y) {
    constexpr float GlyphAlpha = 0.35f;
    constexpr float ClearRoom = 46;
    const Rect field(box.x + 14, y, box.width - 28, SearchHeight);
    UiSkin::Paper(field, UiSkin::Pill);
    Color glyphDisc = UiSkin::Pencil;
    glyphDisc.a = GlyphAlpha;
    UiSkin::DrawGlyph(Rect(field.x + 9, y + 9, 24, 24), "搜", glyphDisc, UiSkin::Text);

    const std::string& query = CodexBrowser::Query();
    // On touch the field takes the platform's text input whole; a desktop field stops at its cap. A tap
    // lands on the field less the clear button, so the button stays free.
    const bool touch = UiTap::TouchMode();
    if (touch) {
        const Rect tapArea(field.x, field.y, field.width - (query.empty() ? 0 : ClearRoom), field.height);
        if (UiTap::Consume(tapArea)) Gui::FocusControl(CodexLook::SearchControl);
    }
    Gui::SetNextControlName(std::string(CodexLook::SearchControl));
    Gui::Skin().caretColor = UiSkin::Text;
    const std::string text =
        Gui::TextField(field, query, touch ? 0 : CodexSearch::DesktopMaxLength, CodexLook::fieldStyle);
    if (text != query) SetQuery(text);

    // The query is fetched again because SetQuery may have just changed it; the hint and the clear
    // button then follow the new text in the same pass.
    if (CodexBrowser::Query().empty()) {
        Gui::Label(Rect(field.x + 40, y, field.width - 48, SearchHeight),
                   UiSkin::Colored("搜索：礁甲蟹 / 不能建 / 灯油 / 涨价…", UiSkin::TextSoft), CodexLook::hintStyle);
    } else if (UiAnim::Button(Rect(field.x + field.width - 42, y + 5, 32, 32), "×", UiSkin::Button)) {
        SetQuery({});
        Gui::SetKeyboardControl(0);
    }
    return y + SearchHeight;
}

float CodexOverlay::DrawTabs(const Rect& box, float y) {
    const int n = static_cast<int>(CodexTabs::All.size());
    const float gaps = TabGap * static_cast<float>(n - 1);
    // With seven tabs in a panel 980 wide, (980 - 24 - 24) / 7 gives 133, capped to 120. In one
    // 400 wide it gives about 50, which is under NarrowTab, so the tower tab takes its short
    // label.
    const float tabWidth = std::min(TabMaxWidth, (box.width - 24 - gaps) / static_cast<float>(n));
    const float x0 = box.x + box.width / 2 - (gaps + tabWidth * static_cast<float>(n)) / 2;
    const bool searching = !CodexBrowser::Query().empty();
    const float alpha = Gui::color.a;

    for (int i = 0; i < n; ++i) {
        const std::string_view name = CodexTabs::All[static_cast<std::size_t>(i)];
        const Rect tab(x0 + static_cast<float>(i) * (tabWidth + TabGap), y, tabWidth, TabHeight);
        // No tab counts as active during a search, so even the current one can be clicked; an
        // active tab ignores clicks.
        const bool active = i == CodexBrowser::Tab() && !searching;
        const float t = UiAnim::Toggle(fmt::format("codex_tab{}", i), active, TabToggleTime);
        if (t > 0.01f && Gui::CurrentPass() == GuiPass::Paint) {
            const Color before = Gui::color;
            // Scaled by the incoming alpha as well, so the gold button fades in with the panel
            // instead of showing at full strength.
            Gui::color.a = t * alpha;
            UiSkin::PaintButton(tab, UiSkin::ButtonGold, UiAnim::Pressed(tab));
            Gui::color = before;
        }

        const CodexLook::TabLook look = CodexLook::LookOf(name);
        const float s = 26 + 3 * t;
        UiSkin::DrawGlyph(Rect(tab.Center().x - s / 2, y + 7 - 2 * t, s, s), look.glyph, look.color, std::nullopt,
                          look.icon);
        const std::string_view label = name == CodexTabs::Towers && tabWidth < NarrowTab ? "防御" : name;
        const std::string text = active ? fmt::format("<b>{}</b>", label) : UiSkin::Colored(label, UiSkin::TextSoft);
        Gui::Label(Rect(tab.x, y + 36, tabWidth, 18), text, CodexLook::tabLabel);

        if (!active && UiAnim::Click(tab)) {
            CodexBrowser::PickTab(i);
            CodexLook::listScroll.Reset();
            Gui::SetKeyboardControl(0);
        }
    }

    if (Gui::CurrentPass() == GuiPass::Paint) {
        const Color before = Gui::color;
        Gui::color = UiSkin::Pencil;
        Gui::color.a = SeparatorAlpha * alpha;
        Gui::DrawTexture(Rect(box.x + 18, y + TabHeight + 6, box.width - 36, 1.5f), UiSkin::White.get());
        Gui::color = before;
    }
    return y + TabHeight + 6;
}

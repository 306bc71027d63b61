/*
 * Shows the one open panel over a dimmed harbor and supplies the parts panels share: the box, the
 * close button, the title and the pager. DrawPanels picks the drawing method by the panel field,
 * and that method asks PanelRect for its box. Open stamps panelTime, which drives the slide-in,
 * and resets page, a single counter that all panels share.
 */
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "harbor/world/harbor_game.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float PanelDim = 0.55f;
constexpr float PanelMaxWidth = 680;
constexpr float PopTime = 0.3f;
constexpr float PopRise = 60;
constexpr float CloseVolume = 0.15f;
constexpr float ClosePitchVariance = 0.2f;
constexpr float SubtitleHeight = 36;

}  // namespace

void HarborHudScreen::DrawPanels() {
    if (panel == Panel::None) return;
    UiSkin::DrawDim(PanelDim);
    switch (panel) {
    case Panel::Expedition: DrawExpedition(); break;
    case Panel::Refit: DrawRefit(); break;
    case Panel::Settings: DrawSettings(); break;
    case Panel::Quests: DrawQuests(); break;
    case Panel::Tech: DrawTech(); break;
    case Panel::Trade: DrawTrade(); break;
    case Panel::Warehouse: DrawWarehouse(); break;
    case Panel::None: break;
    }
}

// The height is capped to leave 40 units beyond the safe insets: with H at 600 and no insets, a
// request for 660 gives 560. The box starts 60 units low and settles within 0.3 s, overshooting
// slightly on the way.
Rect HarborHudScreen::PanelRect(float h) const {
    const float pw = std::min(W - 24, PanelMaxWidth);
    const float ph = std::min(h, H - safeTop - safeBottom - 40);
    const float k = std::clamp((UiAnim::Now() - panelTime) / PopTime, 0.0f, 1.0f);
    const float e = UiAnim::OutBack(k, 1.6f);
    return Rect(W / 2 - pw / 2, H / 2 - ph / 2 + (1 - e) * PopRise, pw, ph);
}

// True only in the pass that takes the click, when panel is already None. The caller should then
// stop drawing its content.
bool HarborHudScreen::CloseButton(const Rect& box) {
    if (!UiAnim::Button(Rect(box.x + box.width - 56, box.y + 12, 44, 44), "×", UiSkin::Button)) return false;
    panel = Panel::None;
    Sfx::Play(SfxId::Hit, CloseVolume, ClosePitchVariance);
    return true;
}

void HarborHudScreen::Title(const Rect& box, std::string_view title, std::string_view sub) {
    GuiStyle titleStyle = UiSkin::Title;
    titleStyle.fontSize = 24;
    Gui::Label(Rect(box.x + 24, box.y + 16, box.width - 90, 34), std::string(title), titleStyle);
    GuiStyle subStyle = UiSkin::RichSmall;
    subStyle.fontSize = 13;
    subStyle.wordWrap = true;
    // The close button reaches a little below the title; the subtitle keeps clear of it unless that would
    // cost it a third line.
    const std::string text = UiSkin::Colored(sub, UiSkin::TextSoft);
    const float clear = box.width - 90;
    const float width = Gui::TextHeight(text, subStyle, clear) <= SubtitleHeight ? clear : box.width - 48;
    Gui::Label(Rect(box.x + 24, box.y + 50, width, SubtitleHeight), text, subStyle);
}

int HarborHudScreen::Pager(const Rect& box, int total, int perPage) {
    // Guards the division below against a page size of zero or less.
    perPage = std::max(1, perPage);
    // Rounds up: 13 items at 6 a page give (13 + 5) / 6 = 3 pages. An empty list still has one
    // page.
    const int pages = std::max(1, (total + perPage - 1) / perPage);
    // Brings page back into range when the list has shrunk since the last pass.
    page = std::clamp(page, 0, pages - 1);
    if (pages == 1) return perPage * page;
    const float y = box.y + box.height - 54;
    const float x0 = box.Center().x - 110;
    // Adding pages first keeps the value from going negative: from the first of 3 pages, (3 + 0 -
    // 1) % 3 wraps to the last. The method returns the index of the page's first item.
    if (UiAnim::Button(Rect(x0, y, 60, 42), "◀", UiSkin::Button)) page = (pages + page - 1) % pages;
    GuiStyle center = UiSkin::Center;
    center.fontSize = 14;
    Gui::Label(Rect(x0 + 60, y, 100, 42), fmt::format("{} / {}", page + 1, pages), center);
    if (UiAnim::Button(Rect(x0 + 160, y, 60, 42), "▶", UiSkin::Button)) page = (page + 1) % pages;
    return perPage * page;
}

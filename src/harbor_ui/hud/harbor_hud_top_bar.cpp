/*
 * Draws the harbor HUD over the world: tags above people and troubled buildings, then a top bar of
 * resource pills, a row for warehouse, wishes and ship, and a guide card. Drawing and input share
 * one call, so a button that reports a click opens its panel on the spot. World points pass
 * through ToGui, which turns screen pixels into GUI units. DrawWorldLabels returns quietly when
 * there is no session, but DrawTopBar and DockSummary read it at once, so a session must exist
 * before they run.
 */
#include "engine/core/scene_object.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/render/camera.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/world/harbor_building.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_ship.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "meta/codex/codex_overlay.h"
#include "meta/codex/codex_tabs.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr float NpcLabelHeight = 1.15f;
constexpr float ProblemLabelRise = 0.25f;
// Has to equal the text a building's Problem() returns, character for character; on a mismatch the
// label falls back to the coral colour.
constexpr std::string_view FullStock = "堆满了";
constexpr float GoldRollSpeed = 10;
constexpr int DockExtraGoods = 2;
constexpr float DockFont = 14;
// Below this the warehouse line is no longer read at a glance; goods are left out instead.
constexpr float DockMinFont = 11;
constexpr float HintMinFont = 10;

// Works on a copy, so the shared skin style keeps its own font size for everyone else.
GuiStyle Sized(const GuiStyle& base, float size) {
    GuiStyle style = base;
    style.fontSize = size;
    return style;
}

std::string Soft(std::string_view text) {
    return UiSkin::Colored(text, UiSkin::TextSoft);
}

// Rounds up, so a countdown shows 1 until the time has really run out: 0.2 gives 1, and -1.5 gives
// 0.
int CeilSeconds(float seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds)));
}

}  // namespace

// Empty without a camera or for a point behind it, which would otherwise land on the screen as if
// it were in front. Screen y grows upward and GUI y downward, hence the flip: on a screen 1920
// high at scale 2, y 1720 becomes 100.
std::optional<Vec2> HarborHudScreen::ToGui(Vec3 world) const {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return std::nullopt;
    const Vec3 screen = camera->WorldToScreenPoint(world);
    if (screen.z < 0) return std::nullopt;
    return Vec2(screen.x / scale, (static_cast<float>(DeviceInfo::Current().screenHeight) - screen.y) / scale);
}

void HarborHudScreen::DrawWorldLabels() {
    if (Camera::Main() == nullptr) return;
    HarborSession* session = game->Session();
    if (session == nullptr) return;
    const HarborShip* ship = game->Ship();
    GuiStyle nameStyle = Sized(UiSkin::Center, 13);
    for (const HarborNpc* npc : {game->Captain(), game->Scholar(), game->Shipwright()}) {
        if (npc == nullptr || !npc->Owner().ActiveInHierarchy()) continue;
        const std::optional<Vec2> at = ToGui(npc->Owner().Position() + Vec3(0, NpcLabelHeight, 0));
        if (!at) continue;
        bool offers = false;
        // The "!" means this person has something for the player now: tech points in hand, the
        // "ready" story beat seen, or the ship in dock.
        switch (npc->role) {
        case HarborNpc::Role::Scholar: offers = session->save.techPoints > 0; break;
        case HarborNpc::Role::Shipwright: offers = session->rules.story.Seen("ready"); break;
        case HarborNpc::Role::Captain: offers = ship != nullptr && ship->Docked(); break;
        }
        const std::string text = npc->displayName + (offers ? " " + UiSkin::Colored("!", UiSkin::Accent) : "");
        // The box is centred on the projected point and ends 2 units above it, so the tag sits
        // over the head.
        UiSkin::ShadowLabel(Rect(at->x - 60, at->y - 22, 120, 20), text, nameStyle);
    }
    GuiStyle problemStyle = Sized(UiSkin::Center, 12);
    for (const HarborBuildingState* building : session->layout.Buildings()) {
        const std::optional<std::string> found = building->Problem();
        if (!found) continue;
        const std::string& problem = *found;
        const HarborBuilding* model = game->BuildingModelAt(building->Coord());
        const Vec3 base = model != nullptr ? model->Owner().Position() : Vec3(0);
        const float height = model != nullptr ? model->Height() : 0;
        const std::optional<Vec2> at = ToGui(base + Vec3(0, height + ProblemLabelRise, 0));
        if (!at) continue;
        const Color color = problem == FullStock ? UiSkin::Accent : UiSkin::Coral;
        UiSkin::ShadowLabel(Rect(at->x - 50, at->y - 10, 100, 18), UiSkin::Colored(problem, color), problemStyle);
    }
}

// Wood and stone are listed even at zero; up to `extras` further goods follow, and only those in
// stock.
std::string HarborHudScreen::DockSummary(int extras) const {
    const HarborSave& save = game->Session()->save;
    const auto stock = [&](HarborGood good) { return save.goods[static_cast<std::size_t>(good)]; };
    std::string text = fmt::format("木{} 石{}", stock(HarborGood::Wood), stock(HarborGood::Stone));
    std::vector<HarborGood> others;
    for (HarborGood good : HarborGoods::All())
        if (good != HarborGood::Wood && good != HarborGood::Stone && stock(good) > 0) others.push_back(good);
    // Ranks by the worth of the whole stock, not by count: 10 pieces at 4 (40) come before 3 at 12
    // (36). The sort is stable, so goods of equal worth keep catalog order and do not swap places
    // between frames.
    std::ranges::stable_sort(others, [&](HarborGood a, HarborGood b) {
        return stock(a) * HarborGoods::BasePrice(a) > stock(b) * HarborGoods::BasePrice(b);
    });
    // std::cmp_less compares the unsigned index with the signed `extras` by value; with 0 extras
    // nothing is added.
    for (std::size_t i = 0; i < others.size() && std::cmp_less(i, extras); ++i)
        text += fmt::format(" {}{}", HarborGoods::Glyph(others[i]), stock(others[i]));
    return Soft(text);
}

void HarborHudScreen::DrawDockLabel(const Rect& r) {
    // On an upright phone the button is narrow and the line would run on under the wish button: it
    // shrinks a little first, then leaves out the least valuable goods.
    std::string label;
    for (int extras = DockExtraGoods; extras >= 0; --extras) {
        label = "<b>仓库</b>  " + DockSummary(extras);
        // ShrinkToFit leaves its reduced size in midText, so each shorter text has to start again
        // from the full size. If even the text without extras is too wide, it is still drawn, at
        // DockMinFont.
        midText.fontSize = DockFont;
        if (ShrinkToFit(label, midText, r.width, DockMinFont)) break;
    }
    Gui::Label(r, label, midText);
}

void HarborHudScreen::DrawTopBar() {
    HarborSession* session = game->Session();
    const HarborSave& save = session->save;
    const HarborEconomy& economy = session->rules.economy;
    const float tw = TopW();
    const float y1 = safeTop + 10;

    // Four pills share the width left by two margins of 12 and three gaps of 6. With tw = 402 each
    // is 90 wide, the second starts at 108 and the last ends at 390, 12 short of the edge.
    const float pw = (tw - 24 - 18) / 4;
    const auto pill = [&](int i) { return Rect(12 + static_cast<float>(i) * (pw + 6), y1, pw, 38); };
    const int gold = UiAnim::Roll("hgold", save.gold, GoldRollSpeed);
    Pill(pill(0), "金", Color(1, 0.82f, 0.35f, 1), fmt::format("<b>{}</b> 金币", gold), "icon_coin");
    Pill(pill(1), "研", Color(0.55f, 0.7f, 1, 1), fmt::format("<b>{}</b> 科技点", save.techPoints), "icon_tech");
    std::string workers = fmt::format("{}/{}", economy.FreeWorkers(), economy.Residents());
    // The colour compares all residents with the workers needed, not the free ones, so 0 free
    // alone does not turn it coral.
    if (economy.Residents() < economy.WorkersNeeded()) workers = UiSkin::Colored(workers, UiSkin::Coral);
    Pill(pill(2), "民", Color(0.85f, 0.7f, 0.6f, 1), "空闲 <b>" + workers + "</b>", "icon_resident");
    const HarborLogistics& logistics = session->logistics;
    std::string carts = fmt::format("{}/{}", logistics.Busy(), logistics.Total());
    // Coral when every cart is out; the test for at least one cart keeps "0/0" from counting as
    // fully busy.
    if (logistics.Total() >= 1 && logistics.Busy() >= logistics.Total()) carts = UiSkin::Colored(carts, UiSkin::Coral);
    Pill(pill(3), "车", Color(0.75f, 0.6f, 0.45f, 1), "搬运 <b>" + carts + "</b>", "icon_cart");

    const float y2 = y1 + 38 + 8;
    const float ww = tw * 0.34f;
    const Rect warehouse(12, y2, ww, 46);
    // The button carries no content of its own: the glow and the dock label are drawn after it, so
    // they come out on top.
    if (UiAnim::Button(warehouse, GuiContent(), UiSkin::Button)) Open(Panel::Warehouse);
    // A filter tutorial is carried out inside the warehouse, so its button glows first;
    // DrawWarehouse then marks the exact switch.
    const HarborQuest* tutorial = session->rules.quests.Tutorial();
    if (tutorial != nullptr && tutorial->kind == QuestKind::Filter) GlowFrame(warehouse);
    DrawDockLabel(Rect(24, y2, ww - 14, 46));

    // The tutorial has its own card below and is left out of the wish count.
    const auto wishes = std::ranges::count_if(save.quests, [](const HarborQuest& quest) { return !quest.tutorial; });
    const std::string wishText =
        wishes == 0 ? "心愿" : "心愿 " + UiSkin::Colored(std::to_string(wishes), UiSkin::Accent);
    if (IconButton(Rect(ww + 18, y2, 92, 46), wishText, "icon_wish", UiSkin::Button)) Open(Panel::Quests);

    // Takes the rest of the row after the wish button and ends 12 units before the right edge.
    const Rect market(ww + 116, y2, tw - ww - 128, 46);
    UiSkin::Paper(market, UiSkin::PanelSoft);
    // ShipCountdown serves two lines: time left in dock while docked, time until arrival while
    // away. In the states between, no number is shown. Without a ship the arrival line is used.
    const HarborShip* ship = game->Ship();
    std::string shipLine;
    if (ship != nullptr && ship->Docked())
        shipLine =
            UiSkin::Colored(fmt::format("海鸥号停靠 {} 秒", CeilSeconds(economy.ShipCountdown())), UiSkin::Accent);
    else if (ship != nullptr && ship->Current() != ShipState::Away)
        shipLine = "海鸥号航行中…";
    else
        shipLine = fmt::format("海鸥号 {} 秒后到", CeilSeconds(economy.ShipCountdown()));
    Gui::Label(Rect(market.x + 10, y2 + 4, market.width - 14, 20), shipLine, Sized(UiSkin::RichSmall, 13));
    // The multiplier is read only when there is a hot good to go with it.
    const std::optional<HarborGood> hot = session->rules.market.Hot();
    const std::string news =
        hot ? UiSkin::Colored(fmt::format("行情：{}暴涨 ×{:.1f}", HarborGoods::Name(*hot), save.hotMult), UiSkin::Coral)
            : Soft("行情平稳");
    Gui::Label(Rect(market.x + 10, y2 + 24, market.width - 14, 18), news, Sized(UiSkin::RichSmall, 12));
    // Covers the full width from the top edge to 4 units below the second row. Track hands its
    // rectangle back, which is why the calls below can wrap it round the one they draw in.
    Track(Rect(0, 0, tw, y2 + 50));

    const float y3 = y2 + 54;
    // With a tutorial the card needs room for title, hint and progress bar; otherwise 40 is enough
    // for the chapter goal. The buttons beside it follow its height but never drop below 48.
    const float gh = tutorial != nullptr ? 62 : 40;
    const float bh = std::max(gh, 48.0f);
    if (IconButton(Track(Rect(tw - 130, y3, 56, bh)), "图鉴", "icon_codex", UiSkin::Button))
        CodexOverlay::Open(CodexTabs::Harbor);
    if (IconButton(Track(Rect(tw - 68, y3, 56, bh)), "设置", "icon_settings", UiSkin::Button)) Open(Panel::Settings);

    // The card starts at 12 and so ends 6 units before the codex button at tw - 130.
    const float gw = tw - 148;
    UiSkin::Paper(Track(Rect(12, y3, gw, gh)), UiSkin::PanelSoft);
    if (tutorial != nullptr) {
        Gui::Label(Rect(22, y3 + 4, gw - 100, 22),
                   UiSkin::Colored("引导", UiSkin::Accent) + "  <b>" + tutorial->text + "</b>",
                   Sized(UiSkin::RichSmall, 14));
        // On an upright phone a long hint would wrap under the progress bar; it stays on its one line.
        FitLabel(Rect(22, y3 + 26, gw - 20, 18), tutorial->hint, Sized(UiSkin::RichSmall, 12), HintMinFont,
                 UiSkin::TextSoft);
        Gui::Label(Rect(gw - 80, y3 + 4, 84, 22),
                   UiSkin::Colored(fmt::format("+{} 金", tutorial->rewardGold), UiSkin::Accent),
                   Sized(UiSkin::RichSmall, 14));
        // A quest with an amount below 1 shows an empty bar instead of dividing by zero; 3 of 4
        // gives 0.75.
        const float k =
            tutorial->amount < 1 ? 0.0f : static_cast<float>(tutorial->progress) / static_cast<float>(tutorial->amount);
        Bar(Rect(22, y3 + 49, gw - 70, 7), k, UiSkin::Accent);
        Gui::Label(Rect(gw - 44, y3 + 42, 50, 18), Soft(fmt::format("{}/{}", tutorial->progress, tutorial->amount)),
                   Sized(UiSkin::RichSmall, 12));
    } else {
        // The chapter goal may take two lines, so unlike the tutorial hint it wraps inside the
        // card instead of shrinking.
        GuiStyle hint = Sized(UiSkin::RichSmall, 12);
        hint.wordWrap = true;
        hint.alignment = TextAnchor::MiddleLeft;
        Gui::Label(Rect(22, y3, gw - 20, 40),
                   UiSkin::Colored("目标", UiSkin::Accent) + "  " +
                       session->rules.story.ChapterHint(economy.Residents()),
                   hint);
    }
}

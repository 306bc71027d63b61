/*
 * Draws the build bar along the bottom of the harbor screen with its tabs, building cards, road
 * confirmation bar and placement tip. DrawBuildBar runs the pass: it empties the slot list, fixes
 * barTop, then draws the tabs before the cards, because a pressed tab changes which cards are
 * shown. Drawing the cards refills the slots, and BuildSlotAt later reads them to tell which open
 * building lies under a finger. Tabs and cards steer the placer, whose mode in turn decides which
 * extra bars appear. Drawing needs a live game and session, while BuildSlotAt checks for both
 * itself.
 */
#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "engine/input/device_info.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "island/input/pointer_input.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr float BarBottomGap = 12;
// One row is a 100-high card plus the 6 gap below it, so this has to move with CardHeight and
// CardGap.
constexpr float RowHeight = 106;
// Covers the height that isn't rows: one row gives 106 + 58 = 164, and its cards run from 54 to
// 154, which leaves the 10 inset below them.
constexpr float BarChrome = 58;
constexpr int CardsPerRow = 5;
constexpr int MaxRows = 2;
constexpr int MaxCards = CardsPerRow * MaxRows;
constexpr float Inset = 10;
constexpr float TabHeight = 38;
constexpr float TabGap = 6;
constexpr float ContentTop = 54;
constexpr float CardHeight = 100;
constexpr float CardGap = 6;
// The mining tab shows once the story passes its second chapter.
constexpr int LastChapterWithoutMining = 2;
constexpr float TabVolume = 0.15f;
constexpr float TabPitchVariance = 0.2f;

constexpr float ModeTitleFont = 17;
constexpr float ModeHintFont = 13;
constexpr float EmptyFont = 13;
constexpr float CenterFont = 14;

// The road confirmation bar above the build bar; in portrait it leaves room for the sail button.
constexpr float RoadBarLift = 104;
constexpr float RoadBarHeight = 54;
constexpr float RoadBarMaxWidth = 480;
constexpr float RoadBarPortraitRoom = 154;
constexpr float RoadBarPortraitX = 14;
constexpr float RoadBarMargin = 28;
constexpr float RoadButtonHeight = 44;
constexpr float RoadButtonTop = 5;
// Confirm takes the bar from 0 to 0.55, clear from 0.55 to 0.77 and undo from 0.78 to 0.99. On a
// 480-wide bar clear ends at 369.6 and undo starts at 374.4, so they don't touch.
constexpr float ConfirmShare = 0.55f;
constexpr float ClearShare = 0.22f;
constexpr float UndoFrom = 0.78f;
constexpr float UndoShare = 0.21f;

constexpr float TipWidth = 460;
constexpr float TipHeight = 36;
// The tip and the road bar can show together: the tip covers 44 to 8 above the build bar and the
// road bar 104 to 50, which leaves 6 between them.
constexpr float TipLift = 44;
// Room left between the tool's bars and the stick above them.
constexpr float ToolGap = 8;

// A card.
constexpr float LockedAlpha = 0.45f;
constexpr float UnaffordableAlpha = 0.7f;
constexpr float SelectedGrow = 4;
constexpr float SelectedAlpha = 0.45f;
constexpr float GlyphSize = 48;
constexpr float GlyphTop = 6;
constexpr float NameTop = 56;
constexpr float NameHeight = 20;
constexpr float NameFont = 13;
constexpr float LineTop = 76;
constexpr float LineHeight = 18;
constexpr float LineFont = 12;
constexpr float LockSize = 18;
constexpr float LockInset = 22;
constexpr float LockTop = 4;
constexpr float LockDiscAlpha = 0.3f;
constexpr Color Wood{0.7f, 0.55f, 0.4f, 1};

// Null without a game, a session or a tutorial quest, so a non-null result also proves that the
// session can be used. GuideTab relies on that.
const HarborQuest* TutorialQuest(const HarborGame* game) {
    const HarborSession* session = game != nullptr ? game->Session() : nullptr;
    return session != nullptr ? session->rules.quests.Tutorial() : nullptr;
}

// Depends on the order of the enum: tabs up to Decor hold buildings, and Road and Demolish have to
// come after it.
bool BuildingTab(HarborHudScreen::Tab t) {
    return t <= HarborHudScreen::Tab::Decor;
}

}  // namespace

// Tab and category share their numbers up to Decor, so a cast is enough. A later tab is clamped to
// Decor, which is why CardsOf asks BuildingTab first; otherwise the road tab would list
// decorations.
HarborCategory HarborHudScreen::CategoryOf(Tab t) {
    return static_cast<HarborCategory>(std::min(static_cast<int>(t), static_cast<int>(HarborCategory::Decor)));
}

// Finds the open card under a screen point from the rectangles of the latest draw. Gives null when
// the HUD is missing or modal, when the tab holds no buildings, or when there is no session.
const HarborBuildingDef* HarborHudScreen::BuildSlotAt(Vec2 screen) {
    const HarborHudScreen* hud = Instance();
    if (hud == nullptr || hud->Modal() || !BuildingTab(hud->tab)) return nullptr;
    const HarborSession* session = hud->game != nullptr ? hud->game->Session() : nullptr;
    if (session == nullptr) return nullptr;
    const float screenHeight = static_cast<float>(DeviceInfo::Current().screenHeight);
    // Screen points count y from the bottom and GUI rectangles from the top, so y is flipped
    // before the scale is divided out. With a height of 1000 and a scale of 2, the point (300,
    // 200) becomes (150, 400).
    const Vec2 gui(screen.x / scale, (screenHeight - screen.y) / scale);
    for (const BuildSlot& slot : hud->slots) {
        const Rect& r = slot.rect;
        const bool inside = gui.x >= r.x && gui.x < r.x + r.width && gui.y >= r.y && gui.y < r.y + r.height;
        // A locked card gives nothing, and the cards after it are still asked.
        if (inside && !session->rules.unlocks.LockReason(*slot.def)) return slot.def;
    }
    return nullptr;
}

// Picks the tab to highlight for the tutorial. A road quest maps straight to the road tab; a build
// quest goes through its target's category, whose number equals its tab's. An unknown target, a
// category past Decor or another kind of quest gives nothing, and no tab glows.
std::optional<HarborHudScreen::Tab> HarborHudScreen::GuideTab() const {
    const HarborQuest* quest = TutorialQuest(game);
    if (quest == nullptr) return std::nullopt;
    if (quest->kind == QuestKind::Road) return Tab::Road;
    if (quest->kind != QuestKind::Build) return std::nullopt;
    const HarborBuildingDef* target = game->Session()->rules.catalog.Building(quest->target);
    if (target == nullptr || target->category > HarborCategory::Decor) return std::nullopt;
    return static_cast<Tab>(target->category);
}

// A borrowed visual wins over the product's icon, so a producer that has one shows the build_
// picture. With neither, the name is empty; DrawCard passes a text glyph along in any case.
std::string HarborHudScreen::IconFor(const HarborBuildingDef& d) {
    if (!d.borrowVisual.empty()) return "build_" + d.borrowVisual;
    if (d.produces) return HarborGoods::Icon(d.output);
    return {};
}

Color HarborHudScreen::GlyphColor(const HarborBuildingDef& d) {
    return d.produces ? HarborGoods::ColorOf(d.output) : Wood;
}

// Lists the tab's visible buildings in catalog order; road and demolish give an empty list. The
// pointers refer to the catalog's own entries, so they hold only while that list isn't resized.
std::vector<const HarborBuildingDef*> HarborHudScreen::CardsOf(Tab t) const {
    const HarborSession* session = game->Session();
    std::vector<const HarborBuildingDef*> cards;
    if (BuildingTab(t))
        for (const HarborBuildingDef& def : session->rules.catalog.buildings)
            if (def.category == CategoryOf(t) && session->rules.unlocks.Visible(def)) cards.push_back(&def);
    return cards;
}

void HarborHudScreen::DrawBuildBar() {
    // Emptied before anything is drawn, so a tab without cards leaves no old rectangles for
    // BuildSlotAt to hit.
    slots.clear();
    std::vector<const HarborBuildingDef*> cards = CardsOf(tab);
    const int count = static_cast<int>(cards.size());
    // Rounds up to whole rows: 5 cards take one row and 6 take two. An empty tab keeps one row for
    // its message, and 11 cards are held to two.
    const int rows = BuildingTab(tab) ? std::clamp((count + CardsPerRow - 1) / CardsPerRow, 1, MaxRows) : 1;
    const float height = static_cast<float>(rows) * RowHeight + BarChrome;
    const Rect bar = Track(Rect(BarX(), H - safeBottom - BarBottomGap - height, BarW(), height));
    // Set before the rest is drawn, since the tabs, cards, road bar, tip and ToolTop measure from
    // it.
    barTop = bar.y;
    UiSkin::Paper(bar, UiSkin::Panel);
    const Tab shown = tab;
    DrawBuildTabs(bar);
    // A tab chosen in this pass lays out its own cards at once, so that a finger landing on one before
    // the next pass finds it.
    if (tab != shown) cards = CardsOf(tab);
    DrawBuildContent(bar, cards);
    DrawRoadBar();
    DrawPlacementTip();
}

// A press changes tab while the loop is still running, so tabs drawn later in the same pass
// already compare with the new choice.
void HarborHudScreen::DrawBuildTabs(const Rect& bar) {
    std::vector<Tab> tabs;
    const bool mining = game->Session()->save.chapter > LastChapterWithoutMining;
    // The number doubles as the index into TabNames, so the names have to keep the enum's order.
    for (int t = 0; t < static_cast<int>(TabNames.size()); ++t)
        if (static_cast<Tab>(t) != Tab::Mining || mining) tabs.push_back(static_cast<Tab>(t));
    const auto n = static_cast<float>(tabs.size());
    // Shares out what the insets and gaps leave: a 524-wide bar with 5 tabs gives (524 - 20 - 24)
    // / 5 = 96. Hiding the mining tab makes the others wider.
    const float width = (bar.width - 2 * Inset - (n - 1) * TabGap) / n;
    const std::optional<Tab> guide = GuideTab();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const Tab t = tabs[i];
        const Rect r(bar.x + Inset + static_cast<float>(i) * (width + TabGap), barTop + Inset, width, TabHeight);
        // Drawn first, so the tab's paper covers the frame's middle and only its rim shows.
        if (guide == t && t != tab) GlowFrame(r);
        const GuiStyle& style = t == tab ? UiSkin::ButtonGold : UiSkin::Button;
        if (!UiAnim::Button(r, TabNames[static_cast<std::size_t>(t)], style)) continue;
        tab = t;
        // The tool follows the tab. Pressing a building tab cancels what the placer was doing,
        // even if that tab was already open, so road or demolish mode doesn't stay on behind the
        // cards.
        if (placer != nullptr) {
            if (t == Tab::Demolish)
                placer->SetMode(HarborPlacer::Mode::Demolish);
            else if (t == Tab::Road)
                placer->SetMode(HarborPlacer::Mode::Road);
            else
                placer->Cancel();
        }
        Sfx::Play(SfxId::Hit, TabVolume, TabPitchVariance);
    }
}

// Fills the area below the tabs in one of three ways: an instruction box for road and demolish, a
// message when the tab has no visible building, or the card grid. The grid alone adds slots.
void HarborHudScreen::DrawBuildContent(const Rect& bar, const std::vector<const HarborBuildingDef*>& cards) {
    const float y = barTop + ContentTop;
    // A copy, so the sizes and wrapping set below don't leak into the shared style.
    GuiStyle center = UiSkin::Center;
    if (!BuildingTab(tab)) {
        const Rect box(bar.x + Inset, y, bar.width - 2 * Inset, CardHeight);
        UiSkin::Paper(box, UiSkin::Button);
        const bool road = tab == Tab::Road;
        center.fontSize = ModeTitleFont;
        // The road price is read from the catalog, while the half refund is fixed text and has to
        // be kept in step with the demolish rules.
        const std::string title =
            road ? fmt::format("<b>修路</b>  每格 {} 木材", game->Session()->rules.catalog.roadWood)
                 : std::string("<b>拆除</b>  返还一半材料");
        Gui::Label(Rect(box.x, y + 14, box.width, 30), title, center);
        center.fontSize = ModeHintFont;
        center.wordWrap = true;
        const char* hint = road ? "拖动预览路线，点确认才花木材；双指移动视角。建筑门口的路要连到码头。"
                                : "轻点一座建筑或一段路把它拆掉。里面的存货会搬回码头。";
        Gui::Label(Rect(box.x + Inset, y + 48, box.width - 2 * Inset, 40), UiSkin::Colored(hint, UiSkin::TextSoft),
                   center);
        return;
    }
    if (cards.empty()) {
        center.fontSize = EmptyFont;
        Gui::Label(Rect(bar.x, y + 30, bar.width, 30), UiSkin::Colored("后面的章节会解锁这里的建筑", UiSkin::TextSoft),
                   center);
        return;
    }
    // Five cards and four gaps fill the width between the insets: 544 gives (544 - 20 - 24) / 5 =
    // 100. A row with fewer cards keeps this width and stays on the left.
    const float cw = (bar.width - 2 * Inset - (CardsPerRow - 1) * CardGap) / CardsPerRow;
    const HarborQuest* quest = TutorialQuest(game);
    // The bar has room for two rows, so cards after the tenth are neither drawn nor given a slot.
    const int shown = std::min(static_cast<int>(cards.size()), MaxCards);
    for (int i = 0; i < shown; ++i) {
        const HarborBuildingDef& d = *cards[static_cast<std::size_t>(i)];
        // Fills left to right, then down: index 7 lands in row 1, column 2.
        const int row = i / CardsPerRow;
        const int column = i % CardsPerRow;
        const Rect r(bar.x + Inset + static_cast<float>(column) * (cw + CardGap),
                     y + static_cast<float>(row) * RowHeight, cw, CardHeight);
        if (quest != nullptr && quest->kind == QuestKind::Build && quest->target == d.id) GlowFrame(r);
        DrawCard(r, d);
        // Locked cards get a slot too. BuildSlotAt checks the lock at lookup time, so an unlock
        // after this draw counts at once.
        slots.push_back({&d, r});
    }
}

// A lock outranks the cost: a locked card is dimmed to 0.45 and says what is missing, while an
// open one that can't be afforded is dimmed to 0.7 and shows its cost in coral.
void HarborHudScreen::DrawCard(const Rect& r, const HarborBuildingDef& d) {
    HarborSession* session = game->Session();
    const std::optional<std::string> reason = session->rules.unlocks.LockReason(d);
    const bool affordable = session->rules.unlocks.CanAfford(d);
    // Compares addresses, so the placer has to hold the catalog's own entry and not a copy.
    const bool chosen = placer != nullptr && placer->Current() == HarborPlacer::Mode::Build && placer->Selected() == &d;
    if (chosen) {
        Color frame = UiSkin::Accent;
        frame.a = SelectedAlpha;
        UiSkin::DrawFrame(
            Rect(r.x - SelectedGrow, r.y - SelectedGrow, r.width + 2 * SelectedGrow, r.height + 2 * SelectedGrow),
            frame);
    }

    // The tint stays on through the glyph and both labels. It is put back before the lock badge,
    // which therefore isn't dimmed along with the card.
    const Color before = Gui::color;
    if (reason)
        Gui::color = Color(1, 1, 1, LockedAlpha);
    else if (!affordable)
        Gui::color = Color(1, 1, 1, UnaffordableAlpha);

    // By touch an open card is picked up by the build tool; only a locked card answers here, and only while
    // the layer takes input, so a tap through a story or a panel over it does nothing.
    bool clicked = false;
    if (PointerInput::TouchMode) {
        UiSkin::PaintButton(r, UiSkin::Button, false);
        clicked = reason && Gui::enabled && UiTap::Consume(r);
    } else {
        clicked = PaintedButton(r);
    }
    // Cost isn't checked here, so a card that can't be afforded can still be selected. In touch
    // mode only locked cards get this far, which leaves the selection below to the mouse path.
    if (clicked) {
        if (reason)
            session->rules.outbox.Toast(d.name + "：" + *reason, HarborTone::TextSoft);
        else if (placer != nullptr)
            placer->SelectBuilding(d);
    }

    // Cuts by character and not by byte, since a Chinese character takes several bytes in UTF-8.
    const std::string glyph = d.produces ? std::string(HarborGoods::Glyph(d.output)) : Utf8::Left(d.name, 1);
    UiSkin::DrawGlyph(Rect(r.x + r.width / 2 - GlyphSize / 2, r.y + GlyphTop, GlyphSize, GlyphSize), glyph,
                      GlyphColor(d), std::nullopt, IconFor(d));
    GuiStyle center = UiSkin::Center;
    center.fontSize = NameFont;
    Gui::Label(Rect(r.x, r.y + NameTop, r.width, NameHeight), "<b>" + d.name + "</b>", center);
    center.fontSize = LineFont;
    std::string line;
    if (reason) {
        // A reason starting with this character is printed whole; others are shortened, and the
        // toast gives the full text. The blueprint is named only once the tech is held, so a card
        // lacking both asks for the tech first. The test depends on how LockReason words its text.
        if (reason->starts_with("第"))
            line = *reason;
        else if (d.blueprint && !session->rules.unlocks.HasBlueprint(d.id) && session->rules.unlocks.HasTech(d.tech))
            line = "需要蓝图";
        else
            line = "需要科技";
        line = UiSkin::Colored(line, UiSkin::TextSoft);
    } else {
        line = HarborUnlocks::CostText(d);
        if (!affordable) line = UiSkin::Colored(line, UiSkin::Coral);
    }
    Gui::Label(Rect(r.x, r.y + LineTop, r.width, LineHeight), line, center);
    Gui::color = before;

    if (reason) {
        Color disc = UiSkin::Pencil;
        disc.a = LockDiscAlpha;
        UiSkin::DrawGlyph(Rect(r.x + r.width - LockInset, r.y + LockTop, LockSize, LockSize), "锁", disc, UiSkin::Text);
    }
}

void HarborHudScreen::DrawRoadBar() {
    if (placer == nullptr || placer->Current() != HarborPlacer::Mode::Road) return;
    const bool portrait = W < H;
    // A portrait width of 400 gives 400 - 154 = 246, set at the left; a landscape width of 1000
    // reaches the 480 limit and is centred at x 260.
    const float rw =
        portrait ? std::min(W - RoadBarPortraitRoom, RoadBarMaxWidth) : std::min(W - RoadBarMargin, RoadBarMaxWidth);
    const float x = portrait ? RoadBarPortraitX : (W - rw) / 2;
    const Rect box = Track(Rect(x, barTop - RoadBarLift, rw, RoadBarHeight));
    UiSkin::Paper(box, UiSkin::PanelSoft);
    const int count = placer->PreviewRoadCount();
    const int roadWood = game->Session()->rules.catalog.roadWood;
    const float y = box.y + RoadButtonTop;
    const bool layerEnabled = Gui::enabled;

    // The state the layer came in with is part of each condition below, so a blocked layer stays
    // blocked. Confirm also needs at least one previewed tile.
    Gui::enabled = layerEnabled && count > 0;
    const std::string confirm = fmt::format("确认 {} 格 · {} 木材", count, count * roadWood);
    if (UiAnim::Button(Rect(x + 6, y, rw * ConfirmShare - 8, RoadButtonHeight), confirm.c_str(), UiSkin::ButtonGold))
        placer->ConfirmRoad();
    Gui::enabled = layerEnabled;
    if (UiAnim::Button(Rect(x + rw * ConfirmShare, y, rw * ClearShare, RoadButtonHeight), "清除", UiSkin::Button))
        placer->ClearRoadPreview();
    // Asked after the two buttons above have run, so a confirm or clear in this pass already
    // counts.
    Gui::enabled = layerEnabled && placer->CanUndoRoad();
    if (UiAnim::Button(Rect(x + rw * UndoFrom, y, rw * UndoShare, RoadButtonHeight), "撤销", UiSkin::Button))
        placer->UndoRoad();
    Gui::enabled = layerEnabled;
}

// Measures from barTop, so DrawBuildBar has to run first. In portrait, road mode reserves 104 + 8
// = 112 and the other modes 44 + 8 = 52, whether or not a tip is showing.
float HarborHudScreen::ToolTop() const {
    // In portrait the road bar and the tooltip reach under the stick and the sail button, which then
    // stand above them; in landscape they lie between the two.
    if (placer == nullptr || placer->Current() == HarborPlacer::Mode::None || W >= H) return barTop;
    return barTop - (placer->Current() == HarborPlacer::Mode::Road ? RoadBarLift : TipLift) - ToolGap;
}

void HarborHudScreen::DrawPlacementTip() {
    if (placer == nullptr || placer->Current() == HarborPlacer::Mode::None) return;
    const std::optional<std::string>& reason = placer->PreviewReason();
    // An absent and an empty reason both mean there is nothing to tell, so no blank paper is
    // drawn.
    if (!reason || reason->empty()) return;
    const Rect tip(W / 2 - TipWidth / 2, barTop - TipLift, TipWidth, TipHeight);
    UiSkin::Paper(tip, UiSkin::Tooltip);
    GuiStyle center = UiSkin::Center;
    center.fontSize = CenterFont;
    Gui::Label(tip, *reason, center);
}

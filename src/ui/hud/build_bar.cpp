/*
 * Lays out and draws the bar of buildings on offer, as tabs of cards in portrait and one row in
 * landscape. Layout computes the area and the card slots; Draw paints those slots and handles
 * clicks, so Layout has to run first. The slots stay in the object afterwards, where the static
 * lookups reach them through the current bar to match screen points with buildings. The placer
 * supplies offers, prices, limits and the selection, while the bar keeps the open tab and its
 * easing values.
 */
#include "ui/hud/build_bar.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/gui/utf8_text.h"
#include "engine/input/device_info.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/run/resource_info.h"
#include "meta/codex/codex_format.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_style.h"
#include "ui/hud/tooltip_text.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float SideMargin = 16;
constexpr float Inset = 12;
constexpr float TabGap = 8;
constexpr float CardSpacing = 8;
constexpr float LandscapeInset = 14;
constexpr float LandscapeCardTop = 11;
constexpr float SeparatorInset = 7;
constexpr float SeparatorTop = 18;
constexpr float SeparatorHeight = 78;
constexpr float SeparatorAlpha = 0.5f;
// Added to the slide so that a hidden portrait bar ends fully below the screen edge.
constexpr float HiddenSlack = 30;
constexpr float SelectedLift = -6;
constexpr float HoverLift = -3;
constexpr float PressedScale = 0.94f;
constexpr float SelectedFrameGrow = 4;
constexpr float SelectedFrameAlpha = 0.45f;
constexpr float LimitShade = 0.8f;
constexpr float LimitAlpha = 0.4f;
constexpr float RefusedAlpha = 0.6f;
constexpr float FanFloor = 0.2f;
constexpr float FanSpeed = 4;
constexpr float HintSize = 12;
constexpr float DefaultCenterSize = 14;
constexpr int HintUpTo = 2;
constexpr float LockAlpha = 0.9f;
constexpr float LockTop = 23;
constexpr float ChipAlpha = 0.22f;

struct Sizes {
    float icon, iconTop, nameSize, nameGap, costSize, countSize, lockSize;
};
constexpr Sizes PortraitSizes{60, 6, 15, 8, 13, 12, 12};
constexpr Sizes LandscapeSizes{38, 10, 13, 14, 11, 10, 10};

const Color TowerBadge = UiSkin::Hex(0xC9744A);
const Color PlainBadge = UiSkin::Hex(0x7C8AA0);

float Ease(float rate) {
    // Exponential easing: the share of the remaining way to cover this frame, much the same motion
    // at any frame rate. A rate times delta of 0.1 gives about 0.095. Unscaled time keeps it
    // moving when game time is slowed or stopped.
    return Math::Clamp01(1 - std::exp(-rate * Time::UnscaledDelta()));
}

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

// The first character of a name, for a glyph badge.
std::string FirstChar(const std::string& text) {
    // Cuts by character, not by byte, since a Chinese name takes several bytes for its first
    // character.
    return text.empty() ? std::string("?") : Utf8::Left(text, 1);
}

}  // namespace

BuildBar::BuildBar() {
    current = this;
}

BuildBar::~BuildBar() {
    // A newer bar may have taken the place already; destroying the older one must not clear it.
    if (current == this) current = nullptr;
}

GuiStyle& BuildBar::CountStyle() {
    // One style shared by all cards. DrawCard sets its font size before use, as portrait and
    // landscape differ.
    static TooltipStyle style(UiSkin::RichSmall, [](GuiStyle& s) { s.alignment = TextAnchor::UpperRight; });
    return style.Get();
}

GuiStyle& BuildBar::SelectedStyle() {
    static TooltipStyle style(UiSkin::ButtonGold, nullptr);
    return style.Get();
}

float BuildBar::BarTop(const TooltipFrame& frame) const {
    // With no bar laid out, area.y is the screen's bottom edge, so the frame's own limit holds if
    // it lies higher.
    return std::min(area.y, frame.BottomLimit());
}

void BuildBar::ShowNight() {
    ShowTowerTab(true);
}

void BuildBar::ShowTowerTab(bool towers) {
    tabTowers = towers;
    // Restarts the cards' fan-in, even when the asked tab is already open.
    tabSwitchTime = Time::UnscaledNow();
}

bool BuildBar::NeedsOutputFirst(const BuildingDefinition& def, const Links& links) {
    // The advice is for support towers on the first day alone, and not during the tutorial
    // expedition. Without a cycle the day is unknown, so none is given.
    if (!def.IsSupportTower() || links.cycle == nullptr || links.cycle->Day() > 1 || links.tutorialExpedition)
        return false;
    // Counts living towers that are not support towers; a dead one does not help against the first
    // night.
    int shooters = 0;
    if (links.placer != nullptr)
        for (const Building* b : links.placer->Buildings()) {
            const BuildingDefinition* d = b->Definition();
            if (d != nullptr && d->IsTower() && !d->IsSupportTower() && !b->IsDead()) ++shooters;
        }
    return shooters < OpeningOutputTowers;
}

void BuildBar::Layout(TooltipFrame& frame, const Links& links) {
    // Cleared before the early returns below, so a bar that is hidden or has nothing to offer
    // leaves no old cards for Draw, SlotAt or SlotRect to find.
    slots.clear();
    separators.clear();
    tabs.reset();
    area = Rect(0, frame.H, frame.W, 0);
    portrait = frame.Portrait();
    // Kept for SlotAt, which is static and is handed no frame.
    topContains = frame.topContains;
    if (links.placer == nullptr || links.placer->Available().empty()) return;

    // The GUI goes through several passes for one frame. Easing in just one of them keeps the
    // speed independent of how many there are.
    if (Gui::CurrentPass() == GuiPass::Layout) {
        const float f = Ease(HideEase);
        // Runs from 0, fully shown, to 1, fully hidden, and can turn back midway when building is
        // allowed again.
        buildHide += ((links.placer->BuildAllowed() ? 0.0f : 1.0f) - buildHide) * f;
        const bool night = links.cycle != nullptr && links.cycle->Phase() == DayPhase::Night;
        flashShow += ((night ? 1.0f : 0.0f) - flashShow) * f;
    }
    // The easing nears 1 without quite reaching it, so past this threshold the bar counts as gone.
    if (buildHide > GoneAt) return;

    if (portrait)
        LayoutPortrait(frame, links.placer->Available());
    else
        LayoutLandscape(frame, links.placer->Available());
}

void BuildBar::LayoutPortrait(const TooltipFrame& frame, const std::vector<const BuildingDefinition*>& offered) {
    const auto towers = std::count_if(offered.begin(), offered.end(), [](auto* d) { return d->IsTower(); });
    const auto economy = static_cast<std::ptrdiff_t>(offered.size()) - towers;
    // An empty tab is never left open while the other one has cards. This overrides the player's
    // last choice.
    if (economy == 0) tabTowers = true;
    if (towers == 0) tabTowers = false;
    const auto shown = tabTowers ? towers : economy;

    // Rounds up to whole rows: with four columns, 5 cards would give (5 + 3) / 4 = 2. At least one
    // row is kept.
    const auto rows = std::max<std::ptrdiff_t>(1, (shown + PortraitColumns - 1) / PortraitColumns);
    const float target = static_cast<float>(rows) * PortraitRow + PortraitChrome;
    // A negative height means none has been set yet; the first layout takes the target at once
    // instead of growing into it.
    if (buildBarHeight < 0) buildBarHeight = target;
    if (Gui::CurrentPass() == GuiPass::Paint) buildBarHeight += (target - buildBarHeight) * Ease(HeightEase);

    const float height = buildBarHeight;
    // When shown, the panel ends 12 above the safe area. Fully hidden, it has moved down by its
    // height, the safe area and 30, which puts its top 30 - 12 = 18 below the screen edge.
    const float y = frame.H - frame.safeBottom - Inset - height +
                    (height + frame.safeBottom + HiddenSlack) * UiAnim::InCubic(buildHide);
    area = Rect(SideMargin, y, frame.W - 2 * SideMargin, height);

    // The 64 is two side margins of 16, two insets of 12 and the gap of 8, so both tabs fill the
    // panel exactly.
    const float tabWidth = (frame.W - 64) / 2;
    tabs = std::array<Rect, 2>{Rect(area.x + Inset, y + Inset, tabWidth, TabHeight),
                               Rect(area.x + Inset + tabWidth + TabGap, y + Inset, tabWidth, TabHeight)};

    const float cardWidth = (frame.W - 80) / PortraitColumns;
    int k = 0;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        if (offered[i]->IsTower() != tabTowers) continue;
        // Rows and columns follow k, which counts the shown cards, while the slot keeps i, its
        // place in the whole offer. Using k for both would change the index with the open tab.
        const int column = k % PortraitColumns;
        const int row = k / PortraitColumns;
        const float cx = area.x + Inset + (cardWidth + CardSpacing) * static_cast<float>(column);
        const float cy = y + Inset + TabHeight + CardSpacing + PortraitRow * static_cast<float>(row);
        slots.push_back(Slot{offered[i], Rect(cx, cy, cardWidth, PortraitCardHeight), static_cast<int>(i)});
        ++k;
    }
}

void BuildBar::LayoutLandscape(const TooltipFrame& frame, const std::vector<const BuildingDefinition*>& offered) {
    const int n = static_cast<int>(offered.size());
    const float cardWidth = n < NarrowFrom ? WideCard : NarrowCard;
    const bool anyTower = std::any_of(offered.begin(), offered.end(), [](auto* d) { return d->IsTower(); });
    const bool anyEconomy = std::any_of(offered.begin(), offered.end(), [](auto* d) { return !d->IsTower(); });
    const bool mixed = anyTower && anyEconomy;

    // Cards, the gaps between them, the group gap if both kinds are present, and an inset at
    // either end. The loop below steps by the same amounts, so a change here needs one there.
    const float width = cardWidth * static_cast<float>(n) + CardGap * static_cast<float>(n - 1) +
                        (mixed ? GroupGap : 0) + 2 * LandscapeInset;
    const float y = frame.H - LandscapeRise + LandscapeDrop * UiAnim::InCubic(buildHide);
    area = Rect(frame.W / 2 - width / 2, y, width, LandscapeHeight);

    float cx = area.x + LandscapeInset;
    bool towersBegun = false;
    for (int i = 0; i < n; ++i) {
        // Happens once, before the first tower, so the line parts the two groups as long as
        // economy buildings come first in the offer.
        if (mixed && !towersBegun && offered[static_cast<std::size_t>(i)]->IsTower()) {
            separators.push_back(cx + SeparatorInset);
            cx += GroupGap;
            towersBegun = true;
        }
        slots.push_back(Slot{offered[static_cast<std::size_t>(i)],
                             Rect(cx, y + LandscapeCardTop, cardWidth, LandscapeCardHeight), i});
        cx += cardWidth + CardGap;
    }
}

void BuildBar::Draw(TooltipFrame& frame, const Links& links) {
    if (links.placer == nullptr || links.bank == nullptr || slots.empty()) return;
    frame.Track(area);
    if (Gui::CurrentPass() == GuiPass::Paint) {
        UiSkin::Paper(area, UiSkin::Panel);
        // Gui::color is global and tints what is drawn next, so it is put back after the
        // separators.
        const Color saved = Gui::color;
        Gui::color = WithAlpha(UiSkin::Pencil, SeparatorAlpha);
        for (float sx : separators)
            Gui::DrawTexture(Rect(sx, area.y + SeparatorTop, 2, SeparatorHeight), UiSkin::White.get());
        Gui::color = saved;
    }
    if (tabs) DrawTabs(links);

    const float now = Time::UnscaledNow();
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Each portrait card starts FanStagger after the one before it, counted from the tab
        // switch. Landscape uses 1, which means no shift and full opacity.
        const float c =
            portrait ? UiAnim::OutCubic(FanSpeed * (now - tabSwitchTime - FanStagger * static_cast<float>(i))) : 1;
        const Color saved = Gui::color;
        // Fades from a fifth of the opacity upwards: at c = 0.5 the factor is 0.2 + 0.8 * 0.5 =
        // 0.6.
        Gui::color.a = saved.a * (FanFloor + (1 - FanFloor) * Math::Clamp01(c));
        // Moves a copy, so the stored slots keep their resting places for SlotAt and SlotRect.
        // Towers slide in from the right, economy cards from the left.
        Slot shifted = slots[i];
        shifted.rect.x += (1 - c) * FanShift * (tabTowers ? 1.0f : -1.0f);
        DrawCard(frame, shifted, links);
        Gui::color = Color(1);
    }

    // The hint appears when the tower tab offers two cards or fewer. It borrows the shared small
    // style, so the old font size is put back below.
    if (portrait && tabTowers && slots.size() <= HintUpTo) {
        const float savedSize = UiSkin::RichSmall.fontSize;
        UiSkin::RichSmall.fontSize = HintSize;
        UiSkin::ShadowLabel(Rect(area.x + Inset, area.YMax() - 20, area.width - 2 * Inset, 18),
                            UiSkin::Colored("更多防御塔：回雾湾港研究「军械」，或出海带回蓝图", UiSkin::TextSoft),
                            UiSkin::RichSmall);
        UiSkin::RichSmall.fontSize = savedSize;
    }
}

void BuildBar::DrawTabs(const Links& links) {
    static constexpr const char* Labels[2] = {"经营", "防御"};
    for (int t = 0; t < 2; ++t) {
        const bool shown = (t == 1) == tabTowers;
        const std::string text = shown ? "<b>" + std::string(Labels[t]) + "</b>" : std::string(Labels[t]);
        // The button comes first in the condition because the call also draws it. Testing shown
        // first would leave the open tab undrawn.
        if (UiAnim::Button((*tabs)[static_cast<std::size_t>(t)], GuiContent(text),
                           shown ? UiSkin::ButtonGold : UiSkin::Button) &&
            !shown) {
            tabTowers = t == 1;
            tabSwitchTime = Time::UnscaledNow();
            // A selection from the tab just left would stay active with its card out of sight, so
            // it is cancelled.
            const BuildingDefinition* selected = links.placer->Selected();
            if (selected != nullptr && selected->IsTower() != tabTowers) links.placer->Cancel();
        }
    }
}

std::string BuildBar::CardTip(const BuildingDefinition& def, const Links& links) {
    // The placer's price is preferred, as it can differ from the definition's base cost; the
    // latter serves when no placer is linked.
    const auto cost = links.placer != nullptr ? links.placer->CostOf(&def) : def.cost;
    std::string detail;
    if (def.IsTower()) {
        const float growth = links.placer != nullptr ? links.placer->towerPriceGrowth : 0.0f;
        detail = fmt::format("白天射程 {} · 夜晚 {}　每多一座塔，造价 +{}", CodexFormat::Decimals(def.range, 1),
                             CodexFormat::Decimals(def.range * def.nightRangeFactor, 1), CodexFormat::Percent(growth));
    } else if (def.produces) {
        detail = fmt::format("每 {} 秒产出 {}", CodexFormat::Whole(def.interval), ResourceInfo::Name(def.output));
    } else if (def.housing >= 1) {
        detail = fmt::format("住房 +{}", def.housing);
    }
    // A maxCount of 0 means no limit, and the tip then has no count line.
    if (def.maxCount > 0) {
        const int count = links.placer != nullptr ? links.placer->CountOf(&def) : 0;
        detail += fmt::format("\n本局最多 {} 座（已造 {}）", def.maxCount, count);
        if (count >= def.maxCount) detail += "，" + UiSkin::Colored("已造满：升级已有的，或换别的种类", UiSkin::Coral);
    }
    std::string tip = "<b>" + def.displayName + "</b>  " + TooltipText::Cost(links.bank, cost, false) + "\n" +
                      UiSkin::Colored(def.description, UiSkin::TextSoft) + "\n" + detail;
    // A building at its limit cannot be added anyway, so the advice to build others first is left
    // out.
    const bool atLimit = links.placer != nullptr && links.placer->AtLimit(def);
    if (!atLimit && NeedsOutputFirst(def, links))
        tip +=
            "\n" + UiSkin::Colored(fmt::format("它杀怪慢，先造 {} 座弩塔，否则第一夜容易被打穿", OpeningOutputTowers),
                                   UiSkin::Coral);
    return tip;
}

void BuildBar::DrawCard(TooltipFrame& frame, const Slot& slot, const Links& links) {
    const BuildingDefinition& def = *slot.def;
    BuildingPlacer& placer = *links.placer;
    const auto cost = placer.CostOf(&def);
    const bool atLimit = placer.AtLimit(def);
    const bool afford = links.bank->CanAfford(cost);
    const bool selected = placer.Selected() == &def;
    const bool ready = afford && !atLimit;
    const bool touch = UiTap::TouchMode();
    const Sizes& s = portrait ? PortraitSizes : LandscapeSizes;

    const bool hover = !touch && slot.rect.Contains(Gui::MousePosition());
    // Hover was tested on the resting slot, not on this lifted copy. Otherwise a pointer at the
    // card's lower edge would lose it as it rose, and the card would flicker.
    Rect r = slot.rect;
    if (selected)
        r.y += SelectedLift;
    else if (hover && !portrait)
        r.y += HoverLift;

    // The old matrix is put back at the end, so the press scale covers this card and not the next.
    const Mat4 savedMatrix = UiAnim::Pressed(r) ? UiAnim::PushScale(PressedScale, r.Center()) : Gui::matrix;
    const bool paint = Gui::CurrentPass() == GuiPass::Paint;
    if (selected && paint)
        UiSkin::DrawFrame(Rect(r.x - SelectedFrameGrow, r.y - SelectedFrameGrow, r.width + 2 * SelectedFrameGrow,
                               r.height + 2 * SelectedFrameGrow),
                          WithAlpha(UiSkin::Accent, SelectedFrameAlpha));

    // Dimming multiplies the incoming alpha, so it combines with the fan-in: a card at 0.6 that
    // cannot be afforded is drawn at 0.6 * 0.6 = 0.36. It covers the button and the glyph; the
    // text is drawn after the colour is restored.
    const Color undimmed = Gui::color;
    if (atLimit)
        Gui::color = Color(Vec3(undimmed) * LimitShade, undimmed.a * LimitAlpha);
    else if (!ready)
        Gui::color.a = undimmed.a * RefusedAlpha;

    if (paint) UiSkin::PaintButton(r, UiSkin::Button, false);
    // In touch mode this method selects nothing; SlotAt can tell a caller which card lies under a
    // point. Cost and limit are not checked here.
    if (!touch && UiAnim::Click(r)) placer.Select(&def);
    if (selected && paint) UiSkin::Paper(r, SelectedStyle());

    // The tower test comes first, so a tower that also produces something keeps the tower colour.
    const Color badge = def.IsTower() ? TowerBadge : def.produces ? UiSkin::ResourceColor(def.output) : PlainBadge;
    UiSkin::DrawGlyph(Rect(r.x + r.width / 2 - s.icon / 2, r.y + s.iconTop, s.icon, s.icon), FirstChar(def.displayName),
                      badge, std::nullopt, "build_" + def.id);
    Gui::color = undimmed;

    const float nameY = r.y + s.icon + s.nameGap;
    // The Center style is shared, so its size is set before each kind of label and returned to the
    // default after the last one.
    UiSkin::Center.fontSize = s.nameSize;
    Gui::Label(
        Rect(r.x, nameY, r.width, 20),
        GuiContent(ready ? "<b>" + def.displayName + "</b>" : UiSkin::Colored(def.displayName, UiSkin::TextSoft)),
        UiSkin::Center);
    UiSkin::Center.fontSize = s.costSize;
    Gui::Label(
        Rect(r.x, nameY + 19, r.width, 18),
        GuiContent(atLimit ? UiSkin::Colored("已造满", UiSkin::TextSoft) : TooltipText::Cost(links.bank, cost, false)),
        UiSkin::Center);

    if (def.maxCount > 0) {
        GuiStyle& count = CountStyle();
        count.fontSize = s.countSize;
        const std::string number = fmt::format("{}/{}", placer.CountOf(&def), def.maxCount);
        Gui::Label(Rect(r.XMax() - 48, r.y + 4, 42, 16),
                   GuiContent("<b>" + UiSkin::Colored(number, atLimit ? UiSkin::Coral : UiSkin::TextSoft) + "</b>"),
                   count);
    }
    // The banner is advice: it covers part of the icon but does not block the selection above.
    if (!atLimit && NeedsOutputFirst(def, links)) {
        // Under the count and the key chip, across the icon, so that all three stay readable.
        const Rect lock(r.x + 6, r.y + LockTop, r.width - 12, 20);
        if (paint) UiSkin::DrawBar(lock, 1, WithAlpha(UiSkin::Coral, LockAlpha), Color(0, 0, 0, 0));
        UiSkin::Center.fontSize = s.lockSize;
        // Paper-white on the red bar, where the text colour would not read.
        Gui::Label(
            lock,
            GuiContent(UiSkin::Colored(fmt::format("<b>先造 {} 座弩塔</b>", OpeningOutputTowers), UiSkin::PaperWhite)),
            UiSkin::Center);
    }
    UiSkin::Center.fontSize = DefaultCenterSize;

    if (!portrait) {
        // Uses the place in the whole offer, and an empty label means the card has no key to show.
        const std::string_view key = BuildingPlacer::HotKeyLabel(slot.index);
        if (!key.empty())
            UiSkin::DrawGlyph(Rect(r.x + 4, r.y + 4, 18, 18), key, WithAlpha(UiSkin::Pencil, ChipAlpha), UiSkin::Text);
    }
    Gui::color = Color(1);
    Gui::matrix = savedMatrix;

    // Builds the text for the hovered card alone; touch mode has no hover and so sets no tip here.
    if (hover) frame.hoverTip = CardTip(def, links);
}

const BuildingDefinition* BuildBar::SlotAt(Vec2 screen) {
    if (current == nullptr || !GameHUD::Present() || GameHUD::ModalOpen()) return nullptr;
    // The lower bound keeps the divisions below from dividing by zero.
    const float scale = std::max(0.01f, GameHUD::Rects().Scale());
    const auto height = static_cast<float>(DeviceInfo::Current().screenHeight);
    // Screen points count up from the bottom, GUI points down from the top. With scale 2 and a
    // height of 1080, the point (200, 80) becomes (100, 500).
    const Vec2 gui(screen.x / scale, (height - screen.y) / scale);
    // Whatever covers the bar at this point takes precedence over the card beneath.
    if (current->topContains && current->topContains(gui)) return nullptr;
    // The first card containing the point decides. If the tutorial does not allow that building,
    // the answer is null, as for an empty spot.
    for (const Slot& slot : current->slots)
        if (slot.rect.Contains(gui)) return RunTutorial::AllowsBuilding(slot.def->id) ? slot.def : nullptr;
    return nullptr;
}

std::optional<Rect> BuildBar::SlotRect(const BuildingDefinition* def) {
    if (current == nullptr || def == nullptr) return std::nullopt;
    // In portrait the slots hold the open tab alone, so a building on the other tab yields no
    // rectangle.
    for (const Slot& slot : current->slots)
        if (slot.def == def) return slot.rect;
    return std::nullopt;
}

std::optional<Vec2> BuildBar::SlotScreenPos(const BuildingDefinition* def) {
    const auto rect = SlotRect(def);
    if (!rect) return std::nullopt;
    const float scale = GameHUD::Rects().Scale();
    const auto height = static_cast<float>(DeviceInfo::Current().screenHeight);
    // Reverses the conversion in SlotAt: with scale 2 and a height of 1080, a centre of (100, 500)
    // becomes (200, 80).
    const Vec2 centre = rect->Center();
    return Vec2(centre.x * scale, height - centre.y * scale);
}

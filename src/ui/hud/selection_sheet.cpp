/*
 * Turns a Subject, a snapshot of the selected building, tower or beacon, into the sheet shown for
 * it. The caller fills the subject, in part through FromBuilding, and hands it to Draw, which
 * works out the height, places the sheet, then runs DrawBody from the top down and DrawFoot
 * against the bottom edge. Clicks leave through the subject's hooks. Between passes the sheet
 * keeps just the armed demolition and its own top. Height and DrawBody must agree on the line
 * sizes, because the height is not measured from the drawn text.
 */
#include "ui/hud/selection_sheet.h"

#include "defence/towers/perk_catalog.h"
#include "defence/towers/perk_def.h"
#include "engine/gui/gui.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_worker.h"
#include "island/run/health.h"
#include "island/run/resource_info.h"
#include "meta/codex/codex_format.h"
#include "ui/hud/choice_card_layout.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_style.h"
#include "ui/hud/tooltip_text.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr float TraitLine = 18;
constexpr float PerkLineHeight = 20;
constexpr float PortraitFrame = 170;
constexpr float LandscapeFrame = 150;
// The ledger button's 32 and the gaps of 4 above and below it.
constexpr float TowerExtra = 40;
constexpr float BonusLine = 22;
constexpr int MinWorkerLines = 2;
constexpr float BarGap = 12;
constexpr float SlideSlack = 30;
constexpr float Side = 16;
constexpr float LandscapeBottom = 120;
constexpr float ContentInset = 16;
constexpr float ContentTop = 12;
constexpr float HeaderHeight = 30;
constexpr float RichLine = 22;
constexpr float LedgerButton = 32;
constexpr float LineGap = 4;
constexpr float PortraitFoot = 54;
constexpr float LandscapeFoot = 38;
constexpr float ProgressBar = 10;
// Taken from the upgrade button's width: the demolish button's 84 and a gap of 6.
constexpr float DemolishGap = 90;
// This and HousingUpgrade are only printed in the upgrade lines; the sheet does not derive them
// from the building.
constexpr float ProducerUpgrade = 35;
constexpr int HousingUpgrade = 2;
constexpr float SmallestButtonText = 10;

// Right-aligned and unwrapped, because the level shares one row with the name.
GuiStyle& LevelStyle() {
    static TooltipStyle style(UiSkin::Rich, [](GuiStyle& s) {
        s.alignment = TextAnchor::MiddleRight;
        s.wordWrap = false;
    });
    return style.Get();
}

std::string Ranges(float day, float night) {
    return UiSkin::Colored("白天 " + CodexFormat::Decimals(day, 1), UiSkin::Accent) + " · " +
           UiSkin::Colored("夜晚 " + CodexFormat::Decimals(night, 1), UiSkin::Moon);
}

// The upgrade button on one line: a long price shrinks the text rather than wrapping it over the time.
const GuiStyle& FittedButton(bool gold, const std::string& label, float width) {
    static TooltipStyle goldStyle(UiSkin::ButtonGold, [](GuiStyle& st) { st.wordWrap = false; });
    static TooltipStyle plainStyle(UiSkin::Button, [](GuiStyle& st) { st.wordWrap = false; });
    GuiStyle& style = gold ? goldStyle.Get() : plainStyle.Get();
    const GuiStyle& base = gold ? UiSkin::ButtonGold : UiSkin::Button;
    // The style is static and a previous call may have shrunk it, so the size is reset before
    // measuring. For the same reason the returned reference holds this label's size only until the
    // next call with the same `gold`.
    style.fontSize = base.fontSize;
    const float needed = style.CalcSize(GuiContent(label)).x;
    // The text is scaled by the ratio of widths: 260 needed in 208 turns size 20 into 16. Below
    // SmallestButtonText it shrinks no further, so a very long price can still overrun.
    if (needed > width && needed > 0)
        style.fontSize = std::max(SmallestButtonText, base.EffectiveFontSize() * width / needed);
    return style;
}

int WorkerLines(const SelectionSheet::Subject& s) {
    // One line for the name and one for each trait, but at least two: no trait or one gives 2,
    // three give 4.
    return s.hasWorker ? std::max(MinWorkerLines, static_cast<int>(s.workerTraits.size()) + 1) : 0;
}

int PerkLines(const SelectionSheet::Subject& s) {
    return s.tower ? std::min(SelectionSheet::MaxPerkLines, static_cast<int>(s.tower->perks.size())) : 0;
}

}  // namespace

// A building without a definition gets an empty name and counts as neither producing nor housing;
// the rest is still read from the building itself.
SelectionSheet::Subject SelectionSheet::FromBuilding(Building& building, ResourceBank* refundTo) {
    Subject s;
    s.open = true;
    s.id = &building;
    const BuildingDefinition* def = building.Definition();
    s.name = def != nullptr ? def->displayName : std::string();
    s.level = building.Level();
    s.produces = def != nullptr && def->produces;
    s.output = building.EffectiveOutput();
    s.outputType = building.Output();
    s.levelMultiplier = building.LevelOutputMultiplier();
    s.housing = def != nullptr && def->housing >= 1 ? building.Housing() : 0;
    s.hasWorker = building.Worker() != nullptr;
    // A span that does not own the traits, so the subject must not outlive the worker's list.
    if (s.hasWorker) s.workerTraits = building.Worker()->WorkerTraits();
    s.refund = building.DemolishRefund();
    s.upgrading = building.IsUpgrading();
    s.progress = building.UpgradeProgress01();
    s.secondsLeft = building.UpgradeSecondsLeft();
    // The hook holds a handle, not the reference, and does nothing if the handle no longer yields
    // the building. `refundTo` is captured as a plain pointer and has to stay valid as long as the
    // hook.
    Handle<Building> target = &building;
    s.demolish = [target, refundTo] {
        if (Building* b = target.Get()) b->Demolish(refundTo);
    };
    return s;
}

// A landscape tower with two perks, no worker and no bonus gives 2 * 20 + 150 + 40 = 230. The line
// shown for a tower without perks and the one counting older perks are not included; they use the
// spare room above the foot, 36 in landscape and 40 in portrait. A taller foot or a new body line
// needs a larger frame.
float SelectionSheet::Height(const Subject& s, bool portrait) {
    const float b = s.tower && s.tower->bonusText ? BonusLine : 0.0f;
    return TraitLine * static_cast<float>(WorkerLines(s)) + PerkLineHeight * static_cast<float>(PerkLines(s)) +
           (portrait ? PortraitFrame : LandscapeFrame) + (s.tower ? TowerExtra : 0.0f) + b;
}

// The time limit is exclusive: armed at 10, the button is disarmed again at 13. A null id is never
// armed.
bool SelectionSheet::Armed(const void* id, float now) const {
    return id != nullptr && demolishTarget == id && now < demolishUntil;
}

// A press after the time has run out, or on another building, arms afresh instead of demolishing.
// Only a press replaces the target, so selecting something else and coming back in time finds the
// button still armed.
bool SelectionSheet::PressDemolish(const void* id, float now) {
    if (Armed(id, now)) {
        demolishTarget = nullptr;
        return true;
    }
    demolishTarget = id;
    demolishUntil = now + DemolishSeconds;
    return false;
}

std::string SelectionSheet::PerkLine(const PerkPick& pick) {
    const std::string name = pick.def != nullptr ? pick.def->name : std::string();
    // Silver and gold are drawn a shade darker, as on the cards, so that they read on paper.
    return UiSkin::Colored("<b>" + name + "</b>",
                           ChoiceCardLayout::Darken(PerkCatalog::TierColor(pick.tier, UiAnim::Now()))) +
           UiSkin::Colored("  " + pick.Describe(), UiSkin::TextSoft);
}

void SelectionSheet::Draw(TooltipFrame& frame, const Subject& s, const ResourceBank* bank) {
    // Set before the early return, so that a closed sheet reports the bar's top.
    sheetTop = frame.barTop;
    // Called while the sheet is closed too, so that the timer is told of the closing as well as
    // the opening.
    const float age = UiAnim::SinceOpened("sheet", s.open);
    if (!s.open) return;

    const bool portrait = frame.Portrait();
    const float height = Height(s, portrait);
    Rect sheet;
    if (portrait) {
        // The offset shrinks from height + 30 to 0. With the bar at 1000 and a height of 300 the
        // sheet starts at 1018, behind the bar's top edge, and comes to rest at 688.
        const float y =
            frame.barTop - BarGap - height + (height + SlideSlack) * (1 - UiAnim::OutCubic(age / SlideTime));
        sheet = Rect(Side, y, frame.W - 2 * Side, height);
        // Follows the slide, so readers of SheetTop move with the sheet. In landscape the bar's
        // top stays, since the sheet stands to the side.
        sheetTop = y;
    } else {
        sheet = Rect(Side, frame.H - LandscapeBottom - height, LandscapeWidth, height);
    }
    frame.Track(sheet);
    if (Gui::CurrentPass() == GuiPass::Paint) UiSkin::Paper(sheet, UiSkin::Panel);
    const Rect content(sheet.x + ContentInset, sheet.y + ContentTop, sheet.width - 2 * ContentInset,
                       sheet.height - 2 * ContentTop);
    DrawBody(s, content);
    // The result can be ignored because nothing after this call uses the subject; anything added
    // below would have to stop on false.
    DrawFoot(frame, s, bank, content, portrait);
}

void SelectionSheet::DrawBody(const Subject& s, const Rect& c) {
    const Color accent = s.tower && s.tower->bestTier
                             ? ChoiceCardLayout::Darken(PerkCatalog::TierColor(*s.tower->bestTier, UiAnim::Now()))
                             : UiSkin::Accent;
    float y = c.y;
    Gui::Label(Rect(c.x, y, c.width, HeaderHeight), GuiContent(s.name), UiSkin::Title);
    Gui::Label(Rect(c.x, y, c.width, HeaderHeight),
               GuiContent(UiSkin::Colored(fmt::format("<b>Lv {}</b>", s.level), accent)), LevelStyle());
    y += HeaderHeight;
    // Draws one text row and moves y down by its height, so the order of the calls is the order on
    // the sheet.
    auto line = [&](const std::string& text, const GuiStyle& style, float h) {
        Gui::Label(Rect(c.x, y, c.width, h), GuiContent(text), style);
        y += h;
    };

    if (s.beacon) {
        // Durability is rounded up, so a beacon with 0.3 left shows 1 and not 0.
        line(fmt::format("灯光半径 {} 格 · 耐久 {}/{}",
                         UiSkin::Colored(fmt::format("<b>{}</b>", s.radius), UiSkin::Accent),
                         static_cast<int>(std::ceil(s.health)), CodexFormat::Whole(s.maxHealth)),
             UiSkin::Rich, RichLine);
        line(UiSkin::Colored(fmt::format("升级：灯光 +{} 格（可建造范围、夜里照亮的区域），耐久 +{}", s.radiusPerLevel,
                                         CodexFormat::Whole(s.healthPerLevel)),
                             UiSkin::TextSoft),
             UiSkin::RichSmall, TraitLine * 2);
        return;
    }
    if (s.tower) {
        const TowerInfo& t = *s.tower;
        line("射程 " + Ranges(t.dayRange, t.nightRange), UiSkin::Rich, RichLine);
        if (t.bonusText) line(UiSkin::Colored(*t.bonusText, UiSkin::Good), UiSkin::RichSmall, BonusLine);
        y += LineGap;
        // The button stands first in the condition so that it is drawn even when the ledger hook
        // is empty; a click then does nothing.
        if (UiAnim::Button(Rect(c.x, y, c.width, LedgerButton), GuiContent(t.displayId + " · 属性 / 全部强化"),
                           UiSkin::Button) &&
            s.openLedger)
            s.openLedger();
        y += LedgerButton + LineGap;
        if (t.perks.empty()) {
            line(UiSkin::Colored("还没有强化：升级后三选一", UiSkin::TextSoft), UiSkin::RichSmall, PerkLineHeight);
        } else {
            // The list is taken as oldest first and its tail is shown: with 9 perks, indices 3 to
            // 8 are drawn and the last line counts 3 earlier ones.
            const std::size_t shown = std::min<std::size_t>(MaxPerkLines, t.perks.size());
            for (std::size_t i = t.perks.size() - shown; i < t.perks.size(); ++i)
                line(PerkLine(t.perks[i]), UiSkin::RichSmall, PerkLineHeight);
            if (t.perks.size() > MaxPerkLines)
                line(UiSkin::Colored(fmt::format("…以及更早的 {} 个强化", t.perks.size() - MaxPerkLines),
                                     UiSkin::TextSoft),
                     UiSkin::RichSmall, PerkLineHeight);
        }
    } else if (s.produces) {
        const std::string batch =
            UiSkin::Colored(fmt::format("<b>+{}</b> {}", s.output, ResourceInfo::Name(s.outputType)),
                            UiSkin::ResourceColor(s.outputType));
        // Shows the gain over level one's factor of 1: a multiplier of 1.35 reads as +35%.
        line(fmt::format("每批 {} · 等级加成 +{}%", batch, CodexFormat::Whole((s.levelMultiplier - 1) * 100)),
             UiSkin::Rich, RichLine);
        line(UiSkin::Colored(fmt::format("升级：产出 +{}%", ProducerUpgrade), UiSkin::TextSoft), UiSkin::RichSmall,
             TraitLine);
    } else if (s.housing >= 1) {
        line(fmt::format("住房 <b>{}</b> 人", s.housing), UiSkin::Rich, RichLine);
        line(UiSkin::Colored(fmt::format("升级：住房 +{}", HousingUpgrade), UiSkin::TextSoft), UiSkin::RichSmall,
             TraitLine);
    }
    // Outside the chain above, so a worker is listed for towers, producers and housing alike.
    if (s.hasWorker)
        line("值守 <b>" + s.workerName + "</b>\n" + TooltipText::TraitsDetail(s.workerTraits), UiSkin::RichSmall,
             TraitLine * static_cast<float>(WorkerLines(s)));
}

bool SelectionSheet::DrawFoot(TooltipFrame& frame, const Subject& s, const ResourceBank* bank, const Rect& c,
                              bool portrait) {
    // Construction replaces the whole foot: until it is done the building can be neither upgraded
    // nor demolished from here.
    if (s.upgrading) {
        const float bottom = c.YMax();
        Gui::Label(Rect(c.x, bottom - ProgressBar - 26, c.width, 22),
                   GuiContent(fmt::format("施工中… 还剩 {:.1f} 秒", s.secondsLeft)), UiSkin::Body);
        if (Gui::CurrentPass() == GuiPass::Paint)
            UiSkin::DrawBar(Rect(c.x, bottom - ProgressBar, c.width, ProgressBar), s.progress, UiSkin::Accent,
                            Color(0, 0, 0, 0.4f));
        return true;
    }
    const float rowHeight = portrait ? PortraitFoot : LandscapeFoot;
    const Rect row(c.x, c.YMax() - rowHeight, c.width, rowHeight);
    float upgradeWidth = row.width;
    // The beacon cannot be demolished, so its upgrade button takes the full row.
    if (!s.beacon) {
        upgradeWidth = row.width - DemolishGap;
        const Rect demolish(row.XMax() - DemolishWidth, row.y, DemolishWidth, rowHeight);
        const float now = UiAnim::Now();
        const bool armed = Armed(s.id, now);
        if (demolish.Contains(Gui::MousePosition()))
            frame.hoverTip = "拆掉它，返还一半建造材料（" + ResourceInfo::Format(s.refund) + "）";
        // PressDemolish changes the armed state, so it must stay behind the click test. `armed`
        // was read before the click, so the new label appears in the next pass.
        if (UiAnim::Button(demolish, armed ? "确认拆除" : "拆除", armed ? UiSkin::ButtonGold : UiSkin::Button) &&
            PressDemolish(s.id, now)) {
            // The selection is dropped while the building still exists, so it is not left pointing
            // at a demolished one.
            if (s.deselect) s.deselect();
            if (s.demolish) s.demolish();
            return false;
        }
    }
    const std::string label =
        std::string(portrait ? "升级" : "升级 [U]") + "   " + TooltipText::Cost(bank, s.cost, s.possible) + "   " +
        UiSkin::Colored(fmt::format("{} 秒", CodexFormat::Whole(s.time)), s.possible ? UiSkin::Ink : UiSkin::TextSoft);
    const bool wasEnabled = Gui::enabled;
    // Disables only the upgrade button, which stays visible with its price; the demolish button
    // has already been handled.
    Gui::enabled = wasEnabled && s.possible;
    const Rect button(row.x, row.y, upgradeWidth, rowHeight);
    if (UiAnim::Button(button, GuiContent(label), FittedButton(s.possible, label, button.width)) && s.upgrade)
        s.upgrade();
    Gui::enabled = wasEnabled;
    return true;
}

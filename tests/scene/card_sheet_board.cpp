/*
 * Shows the run HUD's cards with fixed sample data. Keys read in OnUpdate change a few fields
 * (page, subject, night, the ledger), and OnGui rebuilds the picture from them in each pass: the
 * background, then DrawBase with bar, roster and sheet, then DrawPage with the ledger or the
 * choice screens on top. Button callbacks change the board's own fields, which the next pass
 * reads. Both draw methods share one TooltipFrame, and DrawBase comes first because it fills in
 * barTop.
 */
#include "scene/card_sheet_board.h"

#include "defence/defence_catalogs.h"
#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_synergy.h"
#include "defence/towers/perk_def.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/storage/content_folder.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor_catalog.h"
#include "ui/hud/choice_card_arrival.h"
#include "ui/hud/choice_card_chest.h"
#include "ui/hud/choice_card_perk.h"
#include "ui/hud/tooltip.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/hud/tooltip_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const Color DaySea{0.76f, 0.86f, 0.87f, 1};
const Color NightSea{0.10f, 0.13f, 0.24f, 1};
// The day dial and its panel stand above the roster in the HUD; the sheet leaves their room empty.
constexpr float LandscapeColumn = 170;
constexpr float PortraitColumn = 150;
// The tower, the lumber mill, the beacon, a house being built, and nothing selected.
constexpr int SubjectCount = 5;
// The last index below SubjectCount. DrawBase has no case for it and keeps the sheet closed
// instead.
constexpr int NothingSelected = 4;
// Enough for the lumber mill, the house and one crossbow tower; the rest are shown as refused.
const std::vector<ResourceAmount> SampleStock{
    {ResourceType::Wood, 30}, {ResourceType::Stone, 12}, {ResourceType::Food, 6}, {ResourceType::Oil, 8}};

// Loads on the first call and lives as long as the process. Faults are logged and the catalogue is
// returned with whatever Load left in it, so the helpers below check sizes before they index.
const SurvivorCatalog& Survivors() {
    static const SurvivorCatalog catalog = [] {
        SurvivorCatalog c;
        for (const auto& fault : SurvivorCatalog::Load(ContentFolder::Of("run"), c)) Log::Error("{}", fault.ToString());
        return c;
    }();
    return catalog;
}

// Filled in place, and the second static makes that happen once. The catalogue must not be
// reloaded later: perk picks and relic choices point at its elements, and synergies are matched by
// address.
const DefenceCatalogs& Defence() {
    static DefenceCatalogs catalogs;
    static const bool loaded = [] {
        for (const auto& fault : DefenceCatalogs::Load(ContentFolder::Of("defence"), catalogs))
            Log::Error("{}", fault.ToString());
        return true;
    }();
    (void)loaded;
    return catalogs;
}

// A few traits in a row of the catalogue, as one survivor carries them.
std::span<const TraitDefinition> Traits(std::size_t from, std::size_t count) {
    const auto& all = Survivors().traits;
    // A start past the end gives an empty span, and the length is cut to what is left: with 10
    // traits, Traits(9, 2) gives one.
    if (from >= all.size()) return {};
    return std::span<const TraitDefinition>(all).subspan(from, std::min(count, all.size() - from));
}

std::string Name(std::size_t i) {
    const auto& names = Survivors().names;
    return i < names.size() ? names[i] : std::string("?");
}

// The crossbow's perks, one of each tier, the way an upgrade offers them.
std::vector<PerkPick> SamplePicks(std::size_t count) {
    std::vector<PerkPick> picks;
    const PerkTier tiers[3] = {PerkTier::Silver, PerkTier::Gold, PerkTier::Rainbow};
    for (const PerkDef& def : Defence().perks.perks) {
        if (def.tower != TowerType::Single) continue;
        // The list's own size picks the tier, so three picks come out Silver, Gold, Rainbow.
        picks.push_back(PerkPick{&def, tiers[picks.size() % 3]});
        // Tested after the push, so count has to be at least 1. With fewer matching perks the list
        // is simply shorter.
        if (picks.size() == count) break;
    }
    return picks;
}

const RelicDefinition* Relic(std::string_view id) {
    for (const RelicDefinition& r : Defence().relics.relics)
        if (r.id == id) return &r;
    return nullptr;
}

// Catalogue order decides. The result is null when no relic has the rarity, and DrawPage drops
// such entries.
const RelicDefinition* FirstOf(RelicRarity rarity) {
    for (const RelicDefinition& r : Defence().relics.relics)
        if (r.rarity == rarity) return &r;
    return nullptr;
}

}  // namespace

void CardSheetBoard::OnCreate() {
    GameHUD::Attach(*this);
    // Candidate 0 starts out accepted, so the arrival screen shows both states at once.
    accepted = {0};
    if (bank != nullptr) bank->SetAll(SampleStock);
    // The sheet stands still on the first day, so the support towers show their lock.
    if (cycle != nullptr) cycle->SetPaused(true);
}

void CardSheetBoard::OnUpdate() {
    const auto open = [this](Page p) {
        // The key of the open page closes it; another page's key switches over directly. The
        // choice screens share one outro, so it is cleared on each change.
        page = page == p ? Page::None : p;
        outro.Clear();
    };
    if (Input::KeyDown("A")) open(Page::Arrival);
    if (Input::KeyDown("C")) open(Page::Chest);
    if (Input::KeyDown("O")) open(Page::ChestOpening);
    if (Input::KeyDown("P")) open(Page::Perk);
    if (Input::KeyDown("S")) subject = (subject + 1) % SubjectCount;
    if (Input::KeyDown("N")) night = !night;
    if (Input::KeyDown("L")) {
        if (ledger.IsOpen())
            ledger.Close();
        else
            ledger.Open(this);
    }
    if (Input::KeyDown("Escape")) {
        page = Page::None;
        ledger.Close();
    }
    // DrawPage builds this offer again for drawing. Both use SamplePicks(3), so index i means the
    // same perk to the keys and to the screen.
    ChoiceCardPerk::Offer perk;
    perk.open = page == Page::Perk;
    perk.picks = SamplePicks(3);
    perk.choose = [this](int i) {
        lastPick = fmt::format("选了强化 {}", i + 1);
        page = Page::None;
    };
    ChoiceCardPerk::HandleKeys(perk, outro, ledger.IsOpen());
    // Ticked once per update and not in OnGui, which runs more than one pass a frame.
    outro.Tick();
}

void CardSheetBoard::OnGui() {
    UiSkin::Ensure();
    if (Gui::CurrentPass() == GuiPass::Layout) UiSkin::SetNight(night ? 1.0f : 0.0f, false);
    const float scale = GameHUD::UiScale();
    TooltipFrame frame;
    // Sizes from here on are in GUI units: a screen 1920 pixels wide at scale 2 gives W = 960.
    frame.W = Gui::ScreenWidth() / scale;
    frame.H = Gui::ScreenHeight() / scale;
    frame.safeTop = 0;
    frame.safeBottom = 0;
    frame.layout = Gui::CurrentPass() == GuiPass::Layout;
    // The rects are emptied in the Layout pass alone, so later passes can still ask about those
    // gathered there.
    if (frame.layout) {
        GameHUD::Rects().Begin(scale);
        topRects.clear();
    }
    frame.track = [](const Rect& r) { GameHUD::Rects().Add(Vec4(r.x, r.y, r.width, r.height)); };
    // Adds to the HUD's list as well as topRects, so topContains answers for the top layer only.
    frame.trackTop = [this](const Rect& r) {
        GameHUD::Rects().Add(Vec4(r.x, r.y, r.width, r.height));
        topRects.push_back(r);
    };
    frame.topContains = [this](Vec2 p) {
        return std::any_of(topRects.begin(), topRects.end(), [p](const Rect& r) { return r.Contains(p); });
    };

    // The background is measured in raw pixels, so it is drawn before the UI scale is set. The
    // tint is put back, or later drawing would take on the sea's colour.
    Gui::matrix = Mat4(1);
    const Color saved = Gui::color;
    Gui::color = night ? NightSea : DaySea;
    Gui::DrawTexture(Rect(0, 0, Gui::ScreenWidth(), Gui::ScreenHeight()), UiSkin::White.get());
    Gui::color = saved;
    Gui::matrix = glm::scale(Mat4(1), Vec3(scale, scale, 1));

    DrawBase(frame);
    DrawPage(frame);
    Gui::matrix = Mat4(1);
}

void CardSheetBoard::DrawBase(TooltipFrame& frame) {
    const BuildBar::Links barLinks{placer, bank, cycle, false};
    // Laid out first because the bar's top edge limits the roster, yet drawn after the sheet with
    // the same links.
    bar.Layout(frame, barLinks);
    frame.barTop = bar.BarTop(frame);
    UiSkin::ShadowLabel(Rect(16, frame.Top(), 300, 40), night ? "卡片总览 · 夜晚" : "卡片总览 · 白天", UiSkin::Big);
    if (!lastPick.empty()) UiSkin::ShadowLabel(Rect(16, frame.Top() + 44, 300, 24), lastPick, UiSkin::Center);

    SurvivorRoster::Links people;
    people.capacity = 6;
    // Static because the addresses of these strings serve as the survivors' ids and must stay the
    // same from pass to pass; assigning points at the second survivor.
    static const std::string jobs[5] = {"伐木场", "", "弩塔", "渔场", ""};
    for (std::size_t i = 0; i < 5; ++i)
        people.survivors.push_back(SurvivorRoster::Entry{&jobs[i], Name(i), jobs[i], i == 3, Traits(i * 2, i % 3)});
    people.assigning = &jobs[1];
    roster.Draw(frame, people, frame.Top() + (frame.Portrait() ? PortraitColumn : LandscapeColumn),
                std::min(frame.barTop, sheet.SheetTop()));

    SelectionSheet::Subject s;
    // As in the run, a choice screen stands alone over the map; the sheet waits under it.
    s.open = page == Page::None && subject != NothingSelected;
    // Any steady non-null address will do as the id here; the beacon replaces it with null.
    s.id = &sheet;
    // Against the starting stock, wood (25 of 30) and stone (12 of 12) are covered, but oil (15 of
    // 8) is not, so the cost shows both states.
    s.cost = {{ResourceType::Wood, 25}, {ResourceType::Stone, 12}, {ResourceType::Oil, 15}};
    s.time = 3;
    s.possible = subject != 1;
    s.refund = {{ResourceType::Wood, 5}, {ResourceType::Stone, 2}};
    switch (subject) {
    case 0: {
        SelectionSheet::TowerInfo t;
        t.displayId = "弩塔 #2";
        t.dayRange = 4.5f;
        t.nightRange = 2.25f;
        t.bonusText = "高地 +15% 射程 · 风车 +15% 攻速";
        t.perks = SamplePicks(3);
        t.bestTier = PerkTier::Gold;
        s.tower = t;
        s.name = "弩塔";
        s.level = 3;
        s.hasWorker = true;
        s.workerName = Name(2);
        s.workerTraits = Traits(9, 2);
        break;
    }
    case 1:
        s.name = "伐木场";
        s.level = 2;
        s.produces = true;
        s.output = 4;
        s.outputType = ResourceType::Wood;
        s.levelMultiplier = 1.35f;
        s.hasWorker = true;
        s.workerName = Name(0);
        break;
    case 2:
        s.beacon = true;
        s.id = nullptr;
        s.name = "灯塔 · 大本营";
        s.level = 2;
        s.radius = 4;
        s.health = 212.4f;
        s.maxHealth = 260;
        s.radiusPerLevel = 1;
        s.healthPerLevel = 40;
        break;
    // The house under construction, index 3. Index 4 lands here too, but s.open is already false
    // for it.
    default:
        s.name = "住屋";
        s.housing = 4;
        s.upgrading = true;
        s.progress = 0.4f;
        s.secondsLeft = 3.6f;
        break;
    }
    s.openLedger = [this] { ledger.Open(this); };
    s.upgrade = [this] { lastPick = "开始升级"; };
    // Steps on as S does: from the house (3) to nothing selected (4), then round to the tower (0).
    s.deselect = [this] { subject = (subject + 1) % SubjectCount; };
    s.demolish = [this] { lastPick = "拆掉了"; };
    sheet.Draw(frame, s, bank);
    bar.Draw(frame, barLinks);
    Tooltip::DrawCursor(frame, placer);
    Tooltip::DrawPending(frame);
}

void CardSheetBoard::DrawPage(TooltipFrame& frame) {
    // An open ledger replaces the choice screens. The page field is left alone, so closing the
    // ledger brings back the screen it was opened from.
    if (ledger.IsOpen()) {
        TowerLedger::View view;
        view.displayId = "弩塔 #2";
        view.level = 3;
        view.attributeText =
            "伤害 12 · 攻速 1.2 次/秒 · 射程 白天 4.5 / 夜晚 2.3\n暴击 8% · 穿透 1 · 连射叠加 +2 (上限 10)";
        view.supportDescription = "单体输出：连射同一目标时伤害逐发叠加。";
        view.bonusText = "高地 +15% 射程";
        view.perks = SamplePicks(3);
        // Repeats the first pick, which is Silver, as Gold, so the ledger lists one perk at two
        // tiers.
        view.perks.push_back(view.perks.front());
        view.perks.back().tier = PerkTier::Gold;
        ledger.Draw(frame, view);
        return;
    }
    ChoiceCardArrival::Offer arrival;
    arrival.open = page == Page::Arrival;
    for (std::size_t i = 0; i < 3; ++i) {
        const bool in = std::find(accepted.begin(), accepted.end(), static_cast<int>(i)) != accepted.end();
        // The candidates ask for 0, 1 and 2 traits, and their names start at 5, after the five in
        // the roster.
        arrival.candidates.push_back({Name(5 + i), Traits(i * 3, i), in});
    }
    arrival.freeHousing = 2;
    arrival.acceptedCount = static_cast<int>(accepted.size());
    arrival.baseHousing = Survivors().baseHousing;
    arrival.toggle = [this](int i) {
        // An index is added only when absent, so accepted never holds duplicates and its size is
        // the head count.
        auto found = std::find(accepted.begin(), accepted.end(), i);
        if (found != accepted.end())
            accepted.erase(found);
        else
            accepted.push_back(i);
    };
    arrival.confirm = [this] {
        lastPick = fmt::format("收留了 {} 人", accepted.size());
        page = Page::None;
    };
    ChoiceCardArrival::Draw(frame, outro, arrival);

    ChoiceCardChest::Offer chest;
    // Both chest pages use one offer. ChestOpening leaves it unrevealed with the progress held at
    // 0.7, so the moment can be looked at for as long as needed.
    chest.open = page == Page::Chest || page == Page::ChestOpening;
    chest.revealed = page == Page::Chest;
    chest.openProgress = 0.7f;
    chest.bestRarity = RelicRarity::Legendary;
    chest.choices = {Relic("rel_sharp_bolts"), FirstOf(RelicRarity::Rare), FirstOf(RelicRarity::Legendary)};
    // Relics the catalogue lacks came back as null; they go before the card sees the list, which
    // may then be shorter than three.
    std::erase(chest.choices, nullptr);
    // Compares addresses, not ids, so r has to be an element of the Defence() catalogue. The first
    // synergy naming it on either side wins.
    chest.synergyWith = [](const RelicDefinition& r) -> const RelicSynergy* {
        for (const RelicSynergy& s : Defence().relics.synergies)
            if (s.relicA == &r || s.relicB == &r) return &s;
        return nullptr;
    };
    chest.choose = [this](int i) {
        lastPick = fmt::format("选了遗物 {}", i + 1);
        page = Page::None;
    };
    ChoiceCardChest::Draw(frame, outro, chest);

    ChoiceCardPerk::Offer perk;
    perk.open = page == Page::Perk;
    perk.towerName = "弩塔 #2";
    perk.picks = SamplePicks(3);
    perk.choose = [this](int i) {
        lastPick = fmt::format("选了强化 {}", i + 1);
        page = Page::None;
    };
    perk.openLedger = [this] { ledger.Open(this); };
    ChoiceCardPerk::Draw(frame, outro, perk);
}

/*
 * Works out the next expedition from the save, sends it out through ExpeditionBridge and turns the
 * report that comes back into rewards. Launch and LaunchEndless differ only in the settings they
 * pass to LaunchTo, which gathers refit and tech bonuses, has the save written and hands over the
 * order. ProcessReturn passes endless reports on to ProcessEndless; both change the save, build
 * the card line by line and request a write. The expedition count raised by a normal return
 * selects the next destination and the nights to hold.
 */
#include "harbor/expedition/harbor_expeditions.h"

#include "engine/core/random.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_defaults.h"
#include "harbor/economy/harbor_refit.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_rules.h"
#include "ui/kit/screen_transition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// The Supply and Sailors amounts are added once, when their tech is held. CargoWood, CargoStone
// and the PerLevel values are multiplied by a refit level.
constexpr int SupplyWood = 40;
constexpr int SailorsWood = 30;
constexpr int CargoWood = 25;
constexpr int SupplyStone = 20;
constexpr int SailorsStone = 10;
constexpr int CargoStone = 15;
constexpr int SailorsOil = 15;
constexpr int OilPerLevel = 8;
constexpr float BeaconHealth = 100;
constexpr float HullHealth = 40;
constexpr float GunsPerLevel = 0.05f;
constexpr float CraftPerLevel = 0.03f;
constexpr float MaxBlueprintChance = 0.9f;
constexpr int EndlessBlueprintMinRounds = 5;
constexpr float EndlessBlueprintBase = 0.15f;
constexpr float EndlessBlueprintPerRound = 0.03f;
constexpr int SecondChapter = 2;
constexpr const char* ReadyStory = "ready";
constexpr const char* ReturnStory = "return";

int Salvaged(float ratio, int amount) {
    // Halves round to the even neighbour, as the ledger always has.
    return static_cast<int>(std::nearbyint(ratio * static_cast<float>(std::max(0, amount))));
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}
}  // namespace

HarborExpeditions::HarborExpeditions(HarborRules& r) : rules(r) {}

std::string HarborExpeditions::NextDestination() const {
    const auto& list = HarborDefaults::Destinations;
    const int count = static_cast<int>(list.size());
    // The second modulo keeps the index in range for a negative count: with four destinations, -1
    // gives -1, then 3, and 3 stays 3. The list must not be empty. Endless runs do not raise the
    // count, so they do not move the destination on.
    const int index = ((rules.save.expeditions % count) + count) % count;
    return std::string(list[static_cast<std::size_t>(index)]);
}

int HarborExpeditions::NextVictoryNights() const {
    return ExpeditionBridge::NightsForExpedition(rules.save.expeditions);
}

// Techs act as factors of 0 or 1. With the supply tech, cargo level 2 and no sailors tech, wood is
// 40 + 50 = 90 and stone 20 + 30 = 50. With the beacon tech and hull level 3, the beacon gains 100
// + 120 = 220 health.
HarborExpeditions::Supplies HarborExpeditions::ExpeditionSupplies() const {
    const int s = rules.unlocks.HasTech("supply") ? 1 : 0;
    const int b = rules.unlocks.HasTech("beacon") ? 1 : 0;
    const int c = rules.unlocks.HasTech("sailors") ? 1 : 0;
    const int cargo = HarborRefit::Level(rules.save, "cargo");
    Supplies supplies;
    supplies.wood = SupplyWood * s + SailorsWood * c + CargoWood * cargo;
    supplies.stone = SupplyStone * s + SailorsStone * c + CargoStone * cargo;
    supplies.oil = SailorsOil * c + OilPerLevel * HarborRefit::Level(rules.save, "oil");
    supplies.beaconHealth =
        BeaconHealth * static_cast<float>(b) + HullHealth * static_cast<float>(HarborRefit::Level(rules.save, "hull"));
    return supplies;
}

bool HarborExpeditions::Launch(bool tutorial, bool checkpointWaiting, const std::function<void()>& writeSave) {
    return LaunchTo(NextDestination(), NextVictoryNights(), false, tutorial, checkpointWaiting, writeSave);
}

bool HarborExpeditions::LaunchEndless(bool checkpointWaiting, const std::function<void()>& writeSave) {
    return LaunchTo(std::string(EndlessDestination), EndlessNights, true, false, checkpointWaiting, writeSave);
}

bool HarborExpeditions::LaunchTo(std::string destination, int nights, bool endless, bool tutorial,
                                 bool checkpointWaiting, const std::function<void()>& writeSave) {
    // A curtain still playing refuses before anything else, without a word: the player sees it moving.
    if (ScreenTransition::Busy()) return false;
    if (checkpointWaiting) {
        rules.outbox.Toast("先在船坞继续或放弃已有探险", HarborTone::Coral);
        return false;
    }
    const Supplies supplies = ExpeditionSupplies();
    const float gunnery = static_cast<float>(HarborRefit::Level(rules.save, "guns")) * GunsPerLevel;
    const float craft = static_cast<float>(HarborRefit::Level(rules.save, "craft")) * CraftPerLevel;
    // Filled by position, so the values must follow the field order of Order; the two flags at the
    // end would swap without a compile error.
    ExpeditionBridge::Order order{std::move(destination), supplies.wood, supplies.stone, supplies.oil,
                                  supplies.beaconHealth,  nights,        endless,        tutorial};
    // The save is written first so the run reads this harbor; a busy curtain then refuses the hand-off
    // itself and the caller may try again.
    writeSave();
    // Read from the context because GunneryBonus and UpgradeDiscount return 0 while no expedition
    // is active, which would lose the stored values. Launch does not set the refit itself, so it
    // is set beforehand and put back if the launch is refused.
    const float oldGunnery = ExpeditionBridge::CurrentContext().gunnery;
    const float oldCraft = ExpeditionBridge::CurrentContext().craft;
    ExpeditionBridge::SetRefit(gunnery, craft);
    if (ExpeditionBridge::Launch(order)) return true;
    ExpeditionBridge::SetRefit(oldGunnery, oldCraft);
    return false;
}

bool HarborExpeditions::FirstRunDue(bool skip, bool checkpointWaiting) const {
    if (skip || checkpointWaiting) return false;
    // A count above 0 rules the tutorial out even if the flag was never set, and a pending report
    // means that a run has ended but is not yet counted.
    return !rules.save.firstRunStarted && rules.save.expeditions <= 0 && !ExpeditionBridge::Pending;
}

void HarborExpeditions::MarkFirstRunStarted() {
    rules.save.firstRunStarted = true;
    auto& seen = rules.save.seenStory;
    if (std::find(seen.begin(), seen.end(), ReadyStory) == seen.end()) seen.emplace_back(ReadyStory);
    rules.outbox.RequestWrite();
}

// Adds the goods to the save as well as building the text, so it must run once per report. The
// text names all three goods if at least one is above 0, and is empty otherwise.
std::string HarborExpeditions::Salvage(const ExpeditionReport& report) {
    const float ratio = rules.catalog.salvageRatio;
    const int w = Salvaged(ratio, report.wood);
    const int s = Salvaged(ratio, report.stone);
    const int o = Salvaged(ratio, report.oil);
    rules.save.AddGoods(HarborGood::Wood, w);
    rules.save.AddGoods(HarborGood::Stone, s);
    rules.save.AddGoods(HarborGood::Oil, o);
    return w + s + o > 0 ? fmt::format("运回物资：木材 {}、石料 {}、灯油 {}", w, s, o) : std::string();
}

void HarborExpeditions::ProcessReturn(const ExpeditionReport& report) {
    if (report.endless) {
        ProcessEndless(report);
        return;
    }
    HarborSave& save = rules.save;
    const HarborCatalog& catalog = rules.catalog;
    const int nights = std::max(0, report.nights);
    save.expeditions += 1;
    save.bestNights = std::max(save.bestNights, nights);
    // Division drops the remainder: at 5 nights per point, 12 nights add 2 points. The lower limit
    // of 1 prevents a division by zero from the catalog.
    const int points = catalog.baseTechPoints + (report.victory ? catalog.victoryTechPoints : 0) +
                       nights / std::max(1, catalog.nightsPerTechPoint);
    save.techPoints += points;

    std::vector<std::string> lines;
    lines.push_back(fmt::format("守住 {} 夜，击杀 {}", nights, report.kills));
    lines.push_back(fmt::format("科技点 +{}（去书记屋找薇拉研究）", points));
    // Without a victory the chance is capped at 0.9. With a base of 0.2 and 0.05 per night, 10
    // nights give 0.7, and 20 nights would give 1.2 but count as 0.9.
    const float chance = report.victory
                             ? 1.0f
                             : std::min(MaxBlueprintChance, catalog.blueprintBaseChance +
                                                                catalog.blueprintPerNight * static_cast<float>(nights));
    if (chance > Random::Value()) {
        // When every blueprint is already held, a successful roll adds no line to the card. The
        // grant runs before the chapter change below, so a first return in chapter 1 draws from
        // buildings up to chapter 2, not 3.
        if (std::optional<std::string> name = rules.research.GrantRandomBlueprint())
            lines.push_back("新蓝图：" + *name + "！");
    } else {
        lines.push_back(
            fmt::format("这次没找到蓝图（概率 {}%，守得越久越容易）", static_cast<int>(std::lround(chance * 100))));
    }
    // Residents are told apart by name alone: someone without a name, or with a name already in
    // the harbor, does not join.
    if (report.recruit && !report.recruit->name.empty() &&
        std::none_of(save.residents.begin(), save.residents.end(),
                     [&](const HarborResident& r) { return r.name == report.recruit->name; })) {
        save.residents.push_back(*report.recruit);
        const std::string trait = report.recruit->trait.empty() ? "" : "（" + report.recruit->trait + "）";
        lines.push_back(report.recruit->name + trait + "跟着你回了港口，可以派驻到建筑里");
    }
    if (std::string salvage = Salvage(report); !salvage.empty()) lines.push_back(std::move(salvage));
    if (save.journalPages < catalog.journalPages) {
        // A negative count is treated as 0, so the first page found is page 1. The new number also
        // completes the story id, such as "return3" for the third page.
        save.journalPages = std::max(0, save.journalPages) + 1;
        lines.push_back(fmt::format("岚婆的日志残页 {}/{}", save.journalPages, catalog.journalPages));
        rules.story.PlayStory(ReturnStory + std::to_string(save.journalPages));
    }
    // Victory is not required: the first normal return opens the second chapter, and later
    // chapters are never set back.
    if (save.chapter <= 1) {
        save.chapter = SecondChapter;
        lines.emplace_back("第二章「田园」开启：种植园、牧场、加工坊");
    }
    rules.quests.OnExpedition();
    rules.outbox.RequestUserUpdate();
    card.title = report.victory ? report.destination + " 的灯塔永远亮了" : "从" + report.destination + "返航";
    card.text = Join(lines);
    rules.outbox.RequestWrite();
}

// Leaves the expedition count, bestNights, residents, journal and chapter alone; an endless run
// pays in tech points, salvage and perhaps a blueprint.
void HarborExpeditions::ProcessEndless(const ExpeditionReport& report) {
    HarborSave& save = rules.save;
    const int rounds = std::max(0, report.nights);
    // Kept because the next line overwrites the record; the card compares against the old value,
    // so an equal result is not a new record.
    const int oldBest = save.bestEndless;
    save.bestEndless = std::max(save.bestEndless, rounds);
    // One point is certain and every two full rounds add another: 0 rounds give 1, 7 rounds give
    // 4.
    const int points = rounds / 2 + 1;
    save.techPoints += points;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("坚持了 {} 轮，击杀 {}", rounds, report.kills) +
                    (rounds > oldBest ? std::string("　新纪录！") : fmt::format("（最佳 {} 轮）", save.bestEndless)));
    lines.push_back(fmt::format("科技点 +{}", points));
    // Up to 5 rounds no random number is drawn here. At 6 rounds the chance is 0.15 + 0.18 = 0.33,
    // and from 29 rounds on it exceeds 1.
    if (rounds > EndlessBlueprintMinRounds &&
        Random::Value() < EndlessBlueprintBase + EndlessBlueprintPerRound * static_cast<float>(rounds))
        if (std::optional<std::string> name = rules.research.GrantRandomBlueprint())
            lines.push_back("新蓝图：" + *name + "！");
    if (std::string salvage = Salvage(report); !salvage.empty()) lines.push_back(std::move(salvage));
    card.title = "无尽黑夜 · 结束";
    card.text = Join(lines);
    rules.outbox.RequestWrite();
}

/*
 * Decides what a kill, a boss, a kill streak or an opened chest pays, and keeps the luck counters
 * behind those decisions. OnKill picks a rarity and hands it to Drop, which updates the counters
 * and lets LootDrop::Spawn put the drop into the world; Spawn calls back into RollCommon or
 * RollRare for the contents. A chest comes back later through RollPrize, RollMultiplier and
 * GrantPrize, which pays through the callbacks in RewardLinks. The night number feeds both Scale
 * and ChanceScale, so ResetNight or RestorePity has to run before the kills of a new night.
 */
#include "defence/rewards/loot.h"

#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/kill_combo.h"
#include "defence/rewards/loot_drop.h"
#include "defence/rewards/reward_links.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/frenzy.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

// A night's legendary cap: night / CapNights + CapBase.
constexpr int CapNights = 5;
constexpr int CapBase = 2;
// Food counts as plentiful above this much plus what the survivors eat in DailyFoodDays.
constexpr int PlentyBase = 60;
// With 20 food eaten a day the limit is 60 + 4 * 20 = 140; the test is strict, so 140 is not yet
// plenty and 141 is.
constexpr int PlentyDays = 4;
constexpr float LeastStockChance = 0.5f;
constexpr float PlentyWoodChance = 0.6f;

// These minimum and maximum pairs are inclusive. Random::Range excludes its upper end for
// integers, which is why the rolls pass the maximum plus 1.
constexpr int CommonMin = 1;
constexpr int CommonMax = 3;
constexpr int RareMin = 4;
constexpr int RareMax = 7;
constexpr float RareOil = 2;

// Upper ends of adjoining bands for one draw, not separate chances: 45% supplies, 20% oil spring,
// 15% memories, 12% blessing and the remaining 8% flash refill. They must stay in ascending order
// for PrizeFor to work.
constexpr float SuppliesBelow = 0.45f;
constexpr float OilSpringBelow = 0.65f;
constexpr float MemoriesBelow = 0.8f;
constexpr float BlessingBelow = 0.92f;
constexpr int SuppliesMin = 8;
constexpr int SuppliesMax = 14;
constexpr int OilSpringMin = 12;
constexpr int OilSpringMax = 20;
constexpr int MemoriesPerMultiplier = 3;
constexpr int MaxBlessedTowers = 3;
constexpr float FlashOil = 6;
constexpr float BlessingBlastHeight = 1;
constexpr float BlessingBlastRadius = 0.8f;

// The boss's shower: one chest, three rare drops and twelve common ones, a little apart in time.
constexpr int BossRares = 3;
// The three rare drops start after 0.1, 0.18 and 0.26, while the twelve common ones start from 0
// in steps of 0.05, the last at 0.55.
constexpr float BossRareDelay = 0.1f;
constexpr float BossRareStep = 0.08f;
constexpr int BossCommons = 12;
constexpr float BossCommonStep = 0.05f;
constexpr float BossFrenzy = 8;
constexpr float BossShoutSize = 1.7f;
constexpr float BossBlastRadius = 3;
constexpr float BossShake = 0.7f;
constexpr float BossHitStop = 0.12f;
constexpr float BossVolume = 0.9f;
constexpr float BossPitch = 0.02f;

constexpr int StreakBig = 50;
constexpr int StreakRare = 35;
constexpr int StreakLegendary = 100;
constexpr float StreakFrenzy = 4;
constexpr float StreakFrenzyBig = 6;
constexpr float StreakShoutSize = 1.2f;
constexpr float StreakShoutSizeBig = 1.5f;
constexpr float StreakVolume = 0.5f;
constexpr float StreakShake = 0.12f;
constexpr int StreakCommonsPer = 10;
constexpr int StreakCommonsBase = 2;
constexpr float StreakCommonStep = 0.06f;
constexpr float StreakRareDelay = 0.2f;

// A factor as the texts show it: at most one decimal, no trailing zero.
std::string OneDecimal(float value) {
    // Works in whole tenths so that the decimal can be dropped when it is zero: 1.5 becomes 15 and
    // prints as "1.5", 2.0 becomes 20 and prints as "2".
    const int tenths = Numbers::RoundAwayFromZero(value * 10);
    if (tenths % 10 == 0) return fmt::format("{}", tenths / 10);
    return fmt::format("{}.{}", tenths / 10, std::abs(tenths % 10));
}

}  // namespace

Color Loot::ColorOf(LootRarity rarity) {
    switch (rarity) {
    case LootRarity::Rare: return RareColor;
    case LootRarity::Legendary: return LegendaryColor;
    case LootRarity::Common: break;
    }
    return CommonColor;
}

std::string_view Loot::PrizeName(ChestPrize prize) {
    switch (prize) {
    case ChestPrize::Supplies: return "资源大礼包";
    case ChestPrize::OilSpring: return "灯油泉涌";
    case ChestPrize::Memories: return "灯塔记忆";
    case ChestPrize::TowerBlessing: return "塔的祝福";
    case ChestPrize::FlashRefill: return "爆闪充满";
    }
    return "";
}

int Loot::LegendaryCap() {
    return night / CapNights + CapBase;
}

bool Loot::LegendaryTonightFull() {
    return legendaryTonight >= LegendaryCap();
}

float Loot::Scale() {
    return 1 + GrowthPerNight * static_cast<float>(night - 1);
}

float Loot::ChanceScale() {
    // ChanceShrink is above 1, so the exponent is 1 - night to make the result fall: night 3 gives
    // 1.1 to the power of -2, about 0.83.
    return std::pow(ChanceShrink, static_cast<float>(1 - night));
}

// Asks the links anew on each call and may return null, so callers check the result before using
// it.
ResourceBank* Loot::Bank() {
    const RewardLinks& links = RewardLinks::Current();
    return links.bank ? links.bank() : nullptr;
}

bool Loot::FoodPlenty() {
    const ResourceBank* bank = Bank();
    if (bank == nullptr) return false;
    const RewardLinks& links = RewardLinks::Current();
    const int daily = links.dailyFood ? links.dailyFood() : 0;
    return bank->Get(ResourceType::Food) > PlentyBase + PlentyDays * daily;
}

void Loot::Gain(ResourceType type, int amount) {
    if (ResourceBank* bank = Bank()) bank->Add(type, amount);
}

void Loot::OnKill(const Enemy& monster, Vec3 point) {
    OnKill(monster.IsElite(), point);
}

// An elite skips the rarity draw and does not lengthen the dry spell. Once tonight's cap is
// reached it brings a rare drop in place of the chest.
void Loot::OnKill(bool elite, Vec3 point) {
    Hook();
    // OnMilestone receives only a count, so this point is where the streak's drops will appear.
    lastKill = point;
    if (elite) {
        Drop(LegendaryTonightFull() ? LootRarity::Rare : LootRarity::Legendary, point);
        return;
    }
    // Counted before the roll, so the kill being handled is included: after 109 dry kills the
    // 110th reaches PityKills. While the cap is full the counter keeps rising, and the first
    // ordinary kill after ResetNight then brings the legendary.
    ++sinceLegendary;
    const float v = Random::Value();
    if (const std::optional<LootRarity> rarity = OrdinaryRarity(v)) Drop(*rarity, point);
}

// One draw is compared with nested limits, so the order of the tests matters. On night 1 a v below
// 0.008 is legendary, below 0.038 rare, below 0.158 common, and the rest drop nothing; common
// therefore nets 0.12, not 0.15. Only the rare and common shares shrink with the nights. With the
// cap full, a v below 0.008 falls through to rare.
std::optional<LootRarity> Loot::OrdinaryRarity(float v) {
    const float c = ChanceScale();
    if (!LegendaryTonightFull() && (sinceLegendary >= PityKills || v < LegendaryChance)) return LootRarity::Legendary;
    if (v < LegendaryChance + RareChance * c) return LootRarity::Rare;
    if (v < LegendaryChance + CommonChance * c) return LootRarity::Common;
    return std::nullopt;
}

void Loot::BossDown(const Enemy& boss, Vec3 point) {
    const EnemyDefinition* definition = boss.Definition();
    BossDown(definition != nullptr ? std::string_view(definition->displayName) : std::string_view("首领"), point);
}

void Loot::BossDown(std::string_view bossName, Vec3 point) {
    Hook();
    lastKill = point;
    // The boss's chest is a gift on top: it neither counts against tonight's cap nor ends a dry spell.
    ++legendaryTotal;
    // Spawned directly because Drop would reset sinceLegendary and raise legendaryTonight; this is
    // also why the total is raised by hand above.
    LootDrop::Spawn(LootRarity::Legendary, point, 0);
    for (int i = 0; i < BossRares; ++i)
        LootDrop::Spawn(LootRarity::Rare, point, BossRareDelay + BossRareStep * static_cast<float>(i));
    for (int i = 0; i < BossCommons; ++i)
        LootDrop::Spawn(LootRarity::Common, point, BossCommonStep * static_cast<float>(i));
    Frenzy::Trigger(BossFrenzy);
    GameHUD::Shout(fmt::format("击败巨型{}！", bossName.empty() ? std::string_view("首领") : bossName), LegendaryColor,
                   BossShoutSize, "灯火狂热：攻速 ×" + OneDecimal(Frenzy::SpeedFactor));
    FxKit::Blast(point, BossBlastRadius, LegendaryColor, true);
    CameraShake::Add(BossShake);
    HitStop::Request(BossHitStop);
    Sfx::Play(SfxId::Explosion, BossVolume, BossPitch);
}

// The rewards build up with the count: 50 pays 50 / 10 + 2 = 7 common drops and a rare one with
// the longer frenzy, 100 pays 12 common, a rare and, if the cap allows, a chest.
void Loot::OnMilestone(int count) {
    const RewardLinks& links = RewardLinks::Current();
    if (links.sessionNotPlaying && links.sessionNotPlaying()) return;
    const bool big = count >= StreakBig;
    Frenzy::Trigger(big ? StreakFrenzyBig : StreakFrenzy);
    GameHUD::Shout(fmt::format("{} 连杀！灯火狂热", count), big ? HotColor : UiSkin::Accent,
                   big ? StreakShoutSizeBig : StreakShoutSize, "防御塔攻速 ×" + OneDecimal(Frenzy::SpeedFactor));
    Sfx::Play(SfxId::WaveStart, StreakVolume, 0);
    CameraShake::Add(StreakShake);
    const int commons = count / StreakCommonsPer + StreakCommonsBase;
    for (int i = 0; i < commons; ++i)
        LootDrop::Spawn(LootRarity::Common, lastKill, StreakCommonStep * static_cast<float>(i));
    if (count >= StreakRare) LootDrop::Spawn(LootRarity::Rare, lastKill, StreakRareDelay);
    // Goes through Drop, unlike the spawns above, so this chest counts against tonight's cap and
    // ends the dry spell.
    if (count >= StreakLegendary && !LegendaryTonightFull()) Drop(LootRarity::Legendary, lastKill);
}

// sinceLegendary is left alone, so a dry spell carries over from one night to the next. A number
// below 1 is raised to 1, since Scale would otherwise fall under 1 and ChanceScale rise above it.
void Loot::ResetNight(int nightNumber) {
    night = std::max(1, nightNumber);
    legendaryTonight = 0;
}

// The night number is not touched here; ResetNight or RestorePity sets it.
void Loot::ResetRun() {
    sinceLegendary = 0;
    legendaryTonight = 0;
    legendaryTotal = 0;
    Frenzy::Reset();
    Hook();
}

// Called from several entry points, so whichever runs first subscribes. The flag is not cleared
// again, because a second subscription would pay each milestone twice.
void Loot::Hook() {
    if (hooked) return;
    hooked = true;
    KillCombo::Milestone.Connect([](int count) { OnMilestone(count); });
}

// RestorePity reads these by position, so the order of the two must change together.
std::array<int, 4> Loot::CapturePity() {
    return {sinceLegendary, night, legendaryTonight, legendaryTotal};
}

void Loot::RestorePity(const std::vector<int>& data) {
    if (data.size() != CapturePity().size()) return;
    sinceLegendary = data[0];
    night = std::max(1, data[1]);
    legendaryTonight = data[2];
    legendaryTotal = data[3];
}

// Only a legendary touches the counters; a common or rare drop leaves the dry spell running.
void Loot::Drop(LootRarity rarity, Vec3 point) {
    if (rarity == LootRarity::Legendary) {
        sinceLegendary = 0;
        ++legendaryTonight;
        ++legendaryTotal;
    }
    LootDrop::Spawn(rarity, point, 0);
}

std::vector<ResourceAmount> Loot::RollCommon() {
    const int pick = Random::Range(0, static_cast<int>(Basic.size()));
    ResourceType type = Basic[static_cast<std::size_t>(pick)];
    if (const ResourceBank* bank = Bank()) {
        const float draw = Random::Value();
        // Half of the rolls are steered to the scarcest basic resource. With 10 wood, 4 stone and
        // 9 food, a pick of food becomes stone. A pick that already ties for the lowest stock is
        // kept, and otherwise the first match in the order of Basic wins.
        if (draw < LeastStockChance) {
            int least = bank->Get(Basic[0]);
            for (ResourceType basic : Basic) least = std::min(least, bank->Get(basic));
            if (bank->Get(type) != least)
                type = *std::find_if(Basic.begin(), Basic.end(),
                                     [bank, least](ResourceType basic) { return bank->Get(basic) == least; });
        }
    }
    // Comes after the steering, so food is replaced even if it was chosen as the scarcest: 60% of
    // the time by wood, otherwise by stone.
    if (type == ResourceType::Food && FoodPlenty()) {
        const float draw = Random::Value();
        type = draw < PlentyWoodChance ? ResourceType::Wood : ResourceType::Stone;
    }
    const int k = Random::Range(CommonMin, CommonMax + 1);
    // On night 6 the scale is 1.4, so a roll of 3 pays 4.2 rounded to 4.
    return {ResourceAmount(type, Numbers::RoundToEven(static_cast<float>(k) * Scale()))};
}

std::vector<ResourceAmount> Loot::RollRare() {
    const int firstIndex = Random::Range(0, static_cast<int>(Basic.size()));
    // A step of 1 or 2 around three entries cannot land on the first again: index 2 with step 2
    // gives 4 % 3 = 1.
    const int step = Random::Range(1, 3);
    const ResourceType first = Basic[static_cast<std::size_t>(firstIndex)];
    const ResourceType second = Basic[static_cast<std::size_t>((firstIndex + step) % static_cast<int>(Basic.size()))];
    // Plentiful food replaces both types with wood and stone, whatever was picked. The four draws
    // are made either way, so their number does not depend on the stock.
    const bool plenty = FoodPlenty();
    const int k1 = Random::Range(RareMin, RareMax + 1);
    const int k2 = Random::Range(RareMin, RareMax + 1);
    const float scale = Scale();
    return {ResourceAmount(plenty ? ResourceType::Wood : first, Numbers::RoundToEven(static_cast<float>(k1) * scale)),
            ResourceAmount(plenty ? ResourceType::Stone : second, Numbers::RoundToEven(static_cast<float>(k2) * scale)),
            ResourceAmount(ResourceType::Oil, Numbers::RoundToEven(RareOil * scale))};
}

// Without a towerKind link no building qualifies, and PrizeFor then gives no blessing.
bool Loot::CanBless(const Building& building) {
    const RewardLinks& links = RewardLinks::Current();
    if (!links.towerKind || links.towerKind(building) == TowerType::None) return false;
    return !building.IsDead() && !building.IsUpgrading();
}

ChestPrize Loot::RollPrize() {
    const float v = Random::Value();
    return PrizeFor(v, std::any_of(Building::Active().begin(), Building::Active().end(),
                                   [](const Building* b) { return CanBless(*b); }));
}

// The blessing band passes to the flash refill when no tower can take it: 0.85 is a blessing with
// a tower and a refill without one.
ChestPrize Loot::PrizeFor(float v, bool towerCanTake) {
    if (v < SuppliesBelow) return ChestPrize::Supplies;
    if (v < OilSpringBelow) return ChestPrize::OilSpring;
    if (v < MemoriesBelow) return ChestPrize::Memories;
    if (v < BlessingBelow && towerCanTake) return ChestPrize::TowerBlessing;
    return ChestPrize::FlashRefill;
}

int Loot::RollMultiplier() {
    return MultiplierFor(Random::Value());
}

int Loot::MultiplierFor(float v) {
    float total = 0;
    for (const Multiplier& m : Multipliers) total += m.weight;
    // Subtracts the weights in turn until the draw is used up. They add up to 100, so v = 0.85
    // starts at 85, falls to 35, then 5, then -8, and gives multiplier 3.
    float r = v * total;
    for (const Multiplier& m : Multipliers) {
        r -= m.weight;
        if (r <= 0) return m.value;
    }
    // Reached when the draw outlasts the weights, as with a v above 1.
    return 1;
}

std::string Loot::GrantPrize(ChestPrize prize, int multiplier, [[maybe_unused]] Vec3 point) {
    const RewardLinks& links = RewardLinks::Current();
    switch (prize) {
    case ChestPrize::Supplies: {
        const int k = Random::Range(SuppliesMin, SuppliesMax + 1);
        // Rounded before multiplying, so the payout is a whole multiple of the base amount, and
        // saturating so that a large multiplier cannot overflow.
        const int each = Numbers::MultiplySaturating(multiplier, Numbers::RoundToEven(static_cast<float>(k) * Scale()));
        const bool plenty = FoodPlenty();
        for (ResourceType basic : Basic)
            if (basic != ResourceType::Food || !plenty) Gain(basic, each);
        // Integer division drops the odd half: 27 of each resource brings 13 oil.
        Gain(ResourceType::Oil, each / 2);
        return fmt::format("木 / 石 / 鱼各 +{}，灯油 +{}", each, each / 2);
    }
    case ChestPrize::OilSpring: {
        const int k = Random::Range(OilSpringMin, OilSpringMax + 1);
        const int oil = Numbers::MultiplySaturating(multiplier, Numbers::RoundToEven(static_cast<float>(k) * Scale()));
        Gain(ResourceType::Oil, oil);
        return fmt::format("灯油 +{}", oil);
    }
    case ChestPrize::Memories: {
        const int memories = Numbers::MultiplySaturating(MemoriesPerMultiplier, multiplier);
        if (links.addBonusMemories) links.addBonusMemories(memories);
        return fmt::format("永久灯塔记忆 +{}（失败也保留）", memories);
    }
    case ChestPrize::TowerBlessing: {
        std::vector<Building*> towers;
        for (Building* building : Building::Active())
            if (CanBless(*building)) towers.push_back(building);
        // A multiplier of 10 is held to three towers, and fewer if fewer can take it. The towers
        // are gathered afresh because the chest rolled its prize before the wheel spun; if none is
        // left, n is 0 and both loops do nothing.
        const int n = std::min(static_cast<int>(towers.size()), std::clamp(multiplier, 1, MaxBlessedTowers));
        for (int i = 0; i < n; ++i) {
            // A partial shuffle: each step draws from the slots not yet fixed, so the first n
            // entries are distinct towers picked at random.
            const int j = Random::Range(i, static_cast<int>(towers.size()));
            std::swap(towers[static_cast<std::size_t>(i)], towers[static_cast<std::size_t>(j)]);
        }
        for (int i = 0; i < n; ++i) {
            Building& tower = *towers[static_cast<std::size_t>(i)];
            if (UpgradeManager* upgrades = UpgradeManager::Current()) upgrades->FreeUpgrade(&tower);
            FxKit::Blast(tower.Owner().Position() + Vec3(0, BlessingBlastHeight, 0), BlessingBlastRadius,
                         LegendaryColor, false);
        }
        return n == 1 ? std::string("一座防御塔免费升级") : fmt::format("{} 座防御塔免费升级", n);
    }
    case ChestPrize::FlashRefill: break;
    }
    // The flash refill leaves the switch and is paid here. The oil comes on top and is paid even
    // without a refill link: 6 on night 1, and on night 6 8.4 rounded to 8, each times the
    // multiplier.
    if (links.refillFlash) links.refillFlash();
    const int oil = Numbers::MultiplySaturating(multiplier, Numbers::RoundToEven(FlashOil * Scale()));
    Gain(ResourceType::Oil, oil);
    return fmt::format("爆闪立即充满，灯油 +{}", oil);
}

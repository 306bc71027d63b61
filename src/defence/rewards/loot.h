#pragma once

#include "defence/rewards/chest_prize.h"
#include "defence/rewards/loot_rarity.h"
#include "engine/core/math.h"
#include "island/run/resource_amount.h"
#include "island/run/resource_type.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Building;
class Enemy;
class ResourceBank;

/// What kills drop. Ordinary kills roll for a common, rare or legendary drop, with chances that shrink as
/// the nights go on while the rewards grow; a long dry spell guarantees a legendary, and a night has a cap
/// on them. Elites drop a legendary chest, the boss a shower of loot, and kill-streak milestones pay drops
/// of their own and start the frenzy. Every draw comes from the global Random in a fixed order. The luck
/// counters live for the process, are reset per run and per night, and are saved by the checkpoint.
///
/// Without a bank (RewardLinks) resources are announced but not paid, and the common roll does not
/// favour the scarcest resource.
class Loot {
public:
    static constexpr Color CommonColor{0.95f, 0.92f, 0.82f, 1};
    static constexpr Color RareColor{0.45f, 0.75f, 1, 1};
    static constexpr Color LegendaryColor{1, 0.78f, 0.3f, 1};
    /// The colour of a great moment: a long streak, a high multiplier.
    static constexpr Color HotColor{1, 0.55f, 0.25f, 1};
    static constexpr std::array<ResourceType, 3> Basic{ResourceType::Wood, ResourceType::Stone, ResourceType::Food};

    struct Multiplier {
        int value;
        float weight;
    };
    static constexpr std::array<Multiplier, 5> Multipliers{{{1, 50}, {2, 30}, {3, 13}, {5, 5.5f}, {10, 1.5f}}};
    /// The faces the chest's wheel shows while it spins.
    static constexpr std::array<int, 5> MultiplierFaces{1, 2, 3, 5, 10};

    /// Ordinary kills without a legendary after which the next one brings it, unless tonight is full.
    static constexpr int PityKills = 110;
    static constexpr float LegendaryChance = 0.008f;
    static constexpr float RareChance = 0.03f;
    static constexpr float CommonChance = 0.15f;
    /// Each night after the first shrinks the chances by this factor.
    static constexpr float ChanceShrink = 1.1f;
    /// Each night after the first grows the rewards by this share.
    static constexpr float GrowthPerNight = 0.08f;

    static Color ColorOf(LootRarity rarity);
    static std::string_view PrizeName(ChestPrize prize);

    static int SinceLegendary() { return sinceLegendary; }
    static int Night() { return night; }
    static int LegendaryTonight() { return legendaryTonight; }
    static int LegendaryTotal() { return legendaryTotal; }
    static void SetLegendaryTotal(int value) { legendaryTotal = value; }
    /// night / 5 + 2: 2 on nights 1-4, 3 on 5-9 and so on.
    static int LegendaryCap();
    static bool LegendaryTonightFull();
    /// The reward growth: 1 on night 1, 1.4 on night 6.
    static float Scale();
    /// The chance shrink: 1 on night 1, about 0.68 on night 5.
    static float ChanceScale();
    /// There is a bank and its food is well above what the survivors eat in a day.
    static bool FoodPlenty();

    /// An ordinary or elite monster died at the point.
    static void OnKill(const Enemy& monster, Vec3 point);
    static void OnKill(bool elite, Vec3 point);
    /// The boss died at the point: its chest, a shower of drops, the frenzy and the announcement.
    static void BossDown(const Enemy& boss, Vec3 point);
    static void BossDown(std::string_view bossName, Vec3 point);
    /// A kill streak reached a step.
    static void OnMilestone(int count);

    /// A night or endless round is planned: its number (at least 1) and a fresh legendary cap.
    static void ResetNight(int nightNumber);
    /// A run starts or a checkpoint is about to be restored.
    static void ResetRun();
    /// Subscribes the milestone handler, once per process.
    static void Hook();
    /// {sinceLegendary, night, legendaryTonight, legendaryTotal}.
    static std::array<int, 4> CapturePity();
    /// The same four values back; anything but exactly four is ignored.
    static void RestorePity(const std::vector<int>& data);

    /// Counts a legendary against tonight's cap and spawns the drop.
    static void Drop(LootRarity rarity, Vec3 point);
    static std::vector<ResourceAmount> RollCommon();
    static std::vector<ResourceAmount> RollRare();
    static ChestPrize RollPrize();
    static int RollMultiplier();
    /// The drop of an ordinary kill for a draw v in 0..1 with the counters as they stand; none for no drop.
    static std::optional<LootRarity> OrdinaryRarity(float v);
    /// The prize for a draw v in 0..1; a tower blessing only when some tower can take one.
    static ChestPrize PrizeFor(float v, bool towerCanTake);
    /// The multiplier for a draw v in 0..1 through the weights.
    static int MultiplierFor(float v);
    /// Pays the prize times the multiplier and returns its line of text.
    static std::string GrantPrize(ChestPrize prize, int multiplier, Vec3 point);

private:
    static ResourceBank* Bank();
    static void Gain(ResourceType type, int amount);
    static bool CanBless(const Building& building);

    static inline int sinceLegendary = 0;
    static inline int night = 1;
    static inline int legendaryTonight = 0;
    static inline int legendaryTotal = 0;
    static inline bool hooked = false;
    static inline Vec3 lastKill{0};
};

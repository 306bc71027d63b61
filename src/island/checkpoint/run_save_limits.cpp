/*
 * Checks a parsed RunSave before it reaches the run and returns a log line for the first value
 * that does not fit, or nothing. Fault goes from the record's validity through its single values
 * to the resources, buildings and survivors, using small range helpers that include both ends. It
 * only reads the record; whether ids and tiles exist in this game is left to the restore.
 */
#include "island/checkpoint/run_save_limits.h"

#include "island/checkpoint/run_save.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

namespace {

bool Within(int value, int low, int high) {
    return value >= low && value <= high;
}

// NaN and the infinities are refused whatever the bounds.
bool Fits(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Bounds q and r separately rather than by hex distance, so (1000, 1000) passes although it lies
// 2000 steps from the centre.
bool Near(HexCoord c) {
    return Within(c.q, -RunSaveLimits::MaxCoord, RunSaveLimits::MaxCoord) &&
           Within(c.r, -RunSaveLimits::MaxCoord, RunSaveLimits::MaxCoord);
}

// A health pair a Health can take: a positive maximum and a current value that is not negative.
bool HealthFits(float hp, float maxHp) {
    // Fits accepts its low end, so the extra test is what keeps out a maximum of 0. The two values
    // are not compared with each other.
    return Fits(maxHp, 0, std::numeric_limits<float>::max()) && maxHp > 0 &&
           Fits(hp, 0, std::numeric_limits<float>::max());
}

// index counts from 0 and serves only to name the building in the message.
std::optional<std::string> BuildingFault(const RunBuildingSave& b, std::size_t index) {
    if (!Within(b.level, 1, RunSaveLimits::MaxLevel)) return fmt::format("建筑 {} 的等级 {} 超出范围", index, b.level);
    if (!Near(b.coord)) return fmt::format("建筑 {} 的地块超出范围", index);
    if (!HealthFits(b.hp, b.maxHp)) return fmt::format("建筑 {} 的生命值无效", index);
    // Wider than the 0 to 360 that Capture writes, by a full turn on each side.
    if (!Fits(b.yaw, -360, 720)) return fmt::format("建筑 {} 的朝向无效", index);
    if (!Fits(b.production, 0, RunSaveLimits::MaxPhaseSeconds)) return fmt::format("建筑 {} 的生产进度无效", index);
    for (const RunPerkSave& perk : b.perks)
        if (!Within(static_cast<int>(perk.tier), 0, PerkTierCount - 1))
            return fmt::format("建筑 {} 的强化品级 {} 超出范围", index, static_cast<int>(perk.tier));
    return std::nullopt;
}

std::optional<std::string> ResourcesFault(const RunSave& save) {
    // The bank's four stocks in their order; anything else was not written by a run.
    if (save.resources.size() != AllResources.size())
        return fmt::format("资源应有 4 项，实有 {} 项", save.resources.size());
    // The size test above keeps both lists within reach of i. Comparing by position also catches
    // duplicates: a list that repeats its first type fails at index 1.
    for (std::size_t i = 0; i < AllResources.size(); ++i) {
        if (save.resources[i].type != AllResources[i]) return fmt::format("资源第 {} 项的种类不对", i);
        if (save.resources[i].amount < 0) return fmt::format("资源第 {} 项为负数", i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> RunSaveLimits::Fault(const RunSave& save) {
    if (!save.IsValid()) return "不是有效的检查点";
    if (!Within(save.day, 1, MaxDay)) return fmt::format("天数 {} 超出范围", save.day);
    // A record without this key reads as 0, so 0 passes although Capture writes at least 1.
    if (!Within(save.round, 0, MaxDay)) return fmt::format("轮数 {} 超出范围", save.round);
    if (!Within(save.target, 1, MaxDay)) return fmt::format("目标夜数 {} 超出范围", save.target);
    if (save.kills < 0 || save.builds < 0 || save.memories < 0 || save.nights < 0 || save.chestPity < 0)
        return "计数为负数";
    if (!Within(save.arrivalDay, -1, MaxDay)) return fmt::format("到访日 {} 超出范围", save.arrivalDay);
    if (!Within(save.phase, 0, 1)) return fmt::format("昼夜 {} 超出范围", save.phase);
    if (!Fits(save.remaining, 0, MaxPhaseSeconds)) return "剩余时间无效";
    // baseHp may be 0, its value when no tower was there to ask, whereas maxHp must be positive.
    if (!HealthFits(save.hp, save.maxHp) || !Fits(save.baseHp, 0, std::numeric_limits<float>::max()))
        return "灯塔生命值无效";
    if (!Fits(save.flash, 0, 1)) return "闪光冷却无效";
    if (!Fits(save.gunnery, 0, MaxRefitBonus) || !Fits(save.craft, 0, MaxRefitBonus)) return "改装加成无效";
    for (int counter : save.lootPity)
        if (counter < 0) return "掉落保底计数为负数";
    if (!Within(save.corvaneLevel, 1, MaxLevel)) return fmt::format("灯塔等级 {} 超出范围", save.corvaneLevel);
    // The parsed state is dropped here; Restore parses the text again when it sets the generator.
    if (!RunSave::ParseRandomState(save.randomState)) return "随机数状态无效";
    if (std::optional<std::string> fault = ResourcesFault(save)) return fault;
    for (std::size_t i = 0; i < save.buildings.size(); ++i)
        if (std::optional<std::string> fault = BuildingFault(save.buildings[i], i)) return fault;
    for (std::size_t i = 0; i < save.residents.size(); ++i) {
        const RunResidentSave& resident = save.residents[i];
        if (!Within(resident.hungryDays, 0, MaxDay)) return fmt::format("居民 {} 的饥饿天数无效", i);
        // Checked for the unemployed too, whose default (0, 0) passes.
        if (!Near(resident.job)) return fmt::format("居民 {} 的工作地块超出范围", i);
    }
    return std::nullopt;
}

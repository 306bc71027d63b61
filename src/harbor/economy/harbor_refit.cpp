/*
 * Prices and sells permanent upgrades in several lines, each level costing gold and one kind of
 * good from the dock. Gold grows by a constant factor per level, while the good and its amount
 * follow four level bands. Block holds all the conditions, and Buy relies on it before changing
 * the save, so a refused purchase leaves the save as it was.
 */
#include "harbor/economy/harbor_refit.h"

#include "engine/core/numbers.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_save.h"

#include <algorithm>

namespace {

constexpr float GoldGrowth = 1.6f;

// One range of levels: its first level, the amount asked there and the increase per further level.
// The band's position also selects the good in a line's list.
struct Band {
    int start;
    int base;
    int step;
};
// Levels 0-2, 3-5, 6-7 and 8 on.
constexpr std::array<Band, 4> Bands{{{0, 12, 10}, {3, 6, 3}, {6, 6, 4}, {8, 5, 3}}};

std::size_t BandOf(int level) {
    std::size_t band = 0;
    // The last band whose start is reached wins, which needs the starts in ascending order: level
    // 5 gives band 1, level 6 band 2.
    for (std::size_t i = 0; i < Bands.size(); ++i)
        if (level >= Bands[i].start) band = i;
    return band;
}

bool ValidLine(int line) {
    return line >= 0 && line < HarborRefit::LineCount;
}

}  // namespace

const std::array<HarborRefit::Line, HarborRefit::LineCount>& HarborRefit::Lines() {
    using G = HarborGood;
    static const std::array<Line, LineCount> lines{{
        {"cargo", "货舱", "每级出海开局 +25 木材 +15 石料", 30, {G::Wood, G::Bread, G::Brick, G::Uniform}},
        {"oil", "油桶", "每级出海开局 +8 灯油", 40, {G::Fish, G::Oil, G::Iron, G::Tools}},
        {"guns", "炮术", "每级防御塔伤害 +5%", 60, {G::Stone, G::Cloth, G::Iron, G::Tools}},
        {"hull", "灯塔加固", "每级出海时灯塔耐久 +40", 40, {G::Stone, G::Cheese, G::Brick, G::Tools}},
        {"craft", "工匠", "每级防御塔升级材料 -3%", 60, {G::Wood, G::Sugar, G::Iron, G::Uniform}},
    }};
    return lines;
}

int HarborRefit::Level(const HarborSave& save, int line) {
    // A save with a shorter list reads as level 0 for the lines it lacks.
    if (line < 0 || static_cast<std::size_t>(line) >= save.refit.size()) return 0;
    return std::clamp(save.refit[static_cast<std::size_t>(line)], 0, MaxLevel);
}

int HarborRefit::Level(const HarborSave& save, std::string_view id) {
    for (int i = 0; i < LineCount; ++i)
        if (Lines()[static_cast<std::size_t>(i)].id == id) return Level(save, i);
    return 0;
}

// The price of going from this level to the next. Cargo at level 2 costs 30 × 1.6 × 1.6 = 76.8,
// rounded to 77.
int HarborRefit::GoldCost(const Line& line, int level) {
    float price = static_cast<float>(line.baseGold);
    for (int i = 0; i < level; ++i) price *= GoldGrowth;
    return Numbers::RoundToEven(price);
}

GoodAmount HarborRefit::GoodsCost(const Line& line, int level) {
    const std::size_t band = BandOf(level);
    // Level 4 lies in the band from 3, so it asks 6 + 3 × (4 - 3) = 9 units; for cargo that is
    // bread.
    return {line.goods[band], Bands[band].base + Bands[band].step * (level - Bands[band].start)};
}

// Returns the first reason against the purchase, or nothing when it can go ahead. The line is
// checked first because it indexes the table.
std::optional<std::string> HarborRefit::Block(const HarborSave& save, int line) {
    if (!ValidLine(line)) return "没有这项改装";
    const Line& entry = Lines()[static_cast<std::size_t>(line)];
    const int level = Level(save, line);
    if (level >= MaxLevel) return "已满级";
    if (save.gold < GoldCost(entry, level)) return "金币不够";
    const GoodAmount goods = GoodsCost(entry, level);
    if (save.Goods(goods.good) < goods.amount) return "码头缺" + std::string(HarborGoods::Name(goods.good));
    return std::nullopt;
}

bool HarborRefit::Buy(HarborSave& save, int line) {
    // A reason present converts to true, so this refuses the purchase.
    if (Block(save, line)) return false;
    const Line& entry = Lines()[static_cast<std::size_t>(line)];
    const int level = Level(save, line);
    const GoodAmount goods = GoodsCost(entry, level);
    save.gold -= GoldCost(entry, level);
    save.AddGoods(goods.good, -goods.amount);
    // Extends a short list with zeros before the write and keeps the levels already bought.
    if (save.refit.size() < static_cast<std::size_t>(LineCount)) save.refit.resize(LineCount, 0);
    save.refit[static_cast<std::size_t>(line)] = level + 1;
    return true;
}

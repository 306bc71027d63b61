/*
 * Answers questions about a good from one constant table, with a row per good in the order of the
 * enumeration. The accessors go through Row, which turns the good into an index and guards the
 * range, so they share one fallback. Food status and meal tax sit outside that table, in the Foods
 * list and a switch. A new good therefore needs a row at its own position, and a dearer food also
 * needs an entry in both.
 */
#include "harbor/catalog/harbor_goods.h"

#include <algorithm>
#include <cctype>

namespace {

struct GoodRow {
    // Source of the icon name and of the good's spelling in trade events, so changing this text
    // changes both.
    std::string_view member;
    std::string_view name;
    std::string_view glyph;
    Color color;
    int price;
    int tier;
};

// Indexed by the good's value; the order is the enumeration's.
constexpr std::array<GoodRow, HarborGoodCount> Rows{{
    {"Wood", "木材", "木", {0.72f, 0.52f, 0.32f, 1}, 2, 1},
    {"Stone", "石料", "石", {0.66f, 0.68f, 0.72f, 1}, 3, 1},
    {"Fish", "鱼", "鱼", {0.5f, 0.7f, 0.82f, 1}, 3, 1},
    {"Wheat", "小麦", "麦", {0.9f, 0.78f, 0.42f, 1}, 2, 1},
    {"Bread", "面包", "包", {0.86f, 0.62f, 0.38f, 1}, 10, 2},
    {"Oil", "灯油", "油", {1, 0.82f, 0.4f, 1}, 16, 2},
    {"Cotton", "棉花", "棉", {0.96f, 0.95f, 0.9f, 1}, 3, 1},
    {"Sugarcane", "甘蔗", "蔗", {0.62f, 0.78f, 0.42f, 1}, 3, 1},
    {"Wool", "羊毛", "毛", {0.92f, 0.9f, 0.84f, 1}, 4, 1},
    {"Milk", "牛奶", "奶", {0.98f, 0.97f, 0.93f, 1}, 3, 1},
    {"Cloth", "布", "布", {0.6f, 0.68f, 0.86f, 1}, 14, 2},
    {"Sugar", "糖", "糖", {1, 0.96f, 0.96f, 1}, 13, 2},
    {"Cheese", "奶酪", "酪", {1, 0.84f, 0.45f, 1}, 14, 2},
    {"IronOre", "铁矿", "铁", {0.66f, 0.4f, 0.32f, 1}, 4, 1},
    {"Coal", "煤", "煤", {0.25f, 0.24f, 0.26f, 1}, 4, 1},
    {"Clay", "黏土", "泥", {0.82f, 0.52f, 0.36f, 1}, 2, 1},
    {"GoldOre", "金矿", "金", {0.95f, 0.8f, 0.35f, 1}, 8, 1},
    {"Iron", "铁锭", "锭", {0.58f, 0.6f, 0.66f, 1}, 20, 2},
    {"Brick", "砖", "砖", {0.75f, 0.38f, 0.3f, 1}, 13, 2},
    {"Gold", "金锭", "金", {1, 0.85f, 0.3f, 1}, 40, 2},
    {"Cake", "蜜糖糕", "糕", {0.96f, 0.72f, 0.78f, 1}, 45, 3},
    {"Uniform", "水手服", "衣", {0.3f, 0.4f, 0.62f, 1}, 50, 3},
    {"Tools", "工具", "具", {0.55f, 0.5f, 0.46f, 1}, 55, 3},
    {"Jewelry", "首饰", "饰", {0.75f, 0.6f, 1, 1}, 110, 3},
}};

// Meals that pay more than the plain rate.
constexpr int PlainMealTax = 3;
constexpr int BreadTax = 9;
constexpr int CheeseTax = 13;
constexpr int CakeTax = 40;

// Falls back to index 0, so a value such as -1 or 24 reads the row of Wood instead of indexing
// past the table. The reference stays valid because the table is static.
const GoodRow& Row(HarborGood good) {
    const int index = static_cast<int>(good);
    return Rows[static_cast<std::size_t>(IsHarborGood(index) ? index : 0)];
}

}  // namespace

std::string_view HarborGoods::Name(HarborGood good) {
    return Row(good).name;
}
std::string_view HarborGoods::Glyph(HarborGood good) {
    return Row(good).glyph;
}
std::string_view HarborGoods::MemberName(HarborGood good) {
    return Row(good).member;
}
int HarborGoods::BasePrice(HarborGood good) {
    return Row(good).price;
}
int HarborGoods::Tier(HarborGood good) {
    return Row(good).tier;
}
Color HarborGoods::ColorOf(HarborGood good) {
    return Row(good).color;
}

std::string HarborGoods::Icon(HarborGood good) {
    std::string icon = "good_";
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
    // hence the cast to unsigned char first. "GoldOre" becomes "good_goldore".
    for (char c : Row(good).member) icon += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return icon;
}

bool HarborGoods::IsFood(HarborGood good) {
    return std::ranges::find(Foods, good) != Foods.end();
}

int HarborGoods::FoodTax(HarborGood good) {
    // Does not consult Foods: Fish and a good that is no food, such as Wood, both land in the
    // default and give 3. Callers that must tell them apart ask IsFood.
    switch (good) {
    case HarborGood::Bread: return BreadTax;
    case HarborGood::Cheese: return CheeseTax;
    case HarborGood::Cake: return CakeTax;
    default: return PlainMealTax;
    }
}

const std::array<HarborGood, HarborGoodCount>& HarborGoods::All() {
    // Every building's stock is summed over the goods each frame, so the list is made once.
    static const std::array<HarborGood, HarborGoodCount> all = [] {
        std::array<HarborGood, HarborGoodCount> goods{};
        // The cast relies on the enumeration running from 0 without gaps.
        for (int i = 0; i < HarborGoodCount; ++i) goods[static_cast<std::size_t>(i)] = static_cast<HarborGood>(i);
        return goods;
    }();
    return all;
}

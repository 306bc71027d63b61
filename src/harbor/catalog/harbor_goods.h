#pragma once

#include "engine/core/math.h"
#include "harbor/catalog/harbor_good.h"

#include <string>
#include <string_view>

/// The fixed table of the goods: names, glyphs, colours, prices, tiers and what houses pay after a meal.
/// Every function takes a valid good; a value outside the enumeration reads the first row.
class HarborGoods {
public:
    /// The foods, cheapest first. Houses eat from the end backwards.
    static constexpr std::array<HarborGood, 4> Foods{HarborGood::Fish, HarborGood::Bread, HarborGood::Cheese,
                                                     HarborGood::Cake};

    static std::string_view Name(HarborGood good);
    static std::string_view Glyph(HarborGood good);
    /// The enumeration member's name, as analytics and icons spell it ("IronOre").
    static std::string_view MemberName(HarborGood good);
    static int BasePrice(HarborGood good);
    /// 1 raw, 2 processed, 3 luxury.
    static int Tier(HarborGood good);
    static Color ColorOf(HarborGood good);
    /// "good_" and the member name in lower case, such as "good_ironore".
    static std::string Icon(HarborGood good);
    static bool IsFood(HarborGood good);
    /// Gold a house pays for one meal of the good; 3 for anything that is no dearer food.
    static int FoodTax(HarborGood good);
    /// The goods in value order.
    static const std::array<HarborGood, HarborGoodCount>& All();
};

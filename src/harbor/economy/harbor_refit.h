#pragma once

#include "harbor/catalog/good_amount.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct HarborSave;

/// The five refit lines of the expedition ship, ten levels each, bought with gold and one dock good.
/// The levels live in the save; a missing or short list counts as level 0.
class HarborRefit {
public:
    struct Line {
        std::string_view id;
        std::string_view name;
        std::string_view desc;
        int baseGold;
        /// The good paid in each level band.
        std::array<HarborGood, 4> goods;
    };

    static constexpr int MaxLevel = 10;
    static constexpr int LineCount = 5;
    static const std::array<Line, LineCount>& Lines();

    static int Level(const HarborSave& save, int line);
    /// The level of the first line with that id; 0 for an unknown id.
    static int Level(const HarborSave& save, std::string_view id);
    /// Gold for the step from that level to the next.
    static int GoldCost(const Line& line, int level);
    static GoodAmount GoodsCost(const Line& line, int level);
    /// Why the next level cannot be bought, for the player; nothing when it can.
    static std::optional<std::string> Block(const HarborSave& save, int line);
    /// Buys the next level; false, with nothing changed, when it is blocked or the line does not exist.
    static bool Buy(HarborSave& save, int line);
};

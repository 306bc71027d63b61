/*
 * Looks up a rarity's name and colour in two tables indexed by its enum value.
 */
#include "defence/relics/relic_info.h"

#include <array>

namespace {

const std::array<std::string, 3> Names{"普通", "稀有", "传说"};
const std::array<Color, 3> Colors{Color(0.9f, 0.9f, 0.9f, 1), Color(0.4f, 0.65f, 1, 1), Color(1, 0.78f, 0.3f, 1)};

// Guards both lookups, since a cast integer may lie outside the enum and would index past the
// tables.
bool Known(RelicRarity rarity) {
    return static_cast<int>(rarity) >= 0 && static_cast<int>(rarity) < RelicRarityCount;
}

}  // namespace

const std::string& RelicInfo::RarityName(RelicRarity rarity) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return Known(rarity) ? Names[static_cast<std::size_t>(rarity)] : none;
}

Color RelicInfo::RarityColor(RelicRarity rarity) {
    return Colors[Known(rarity) ? static_cast<std::size_t>(rarity) : 0];
}

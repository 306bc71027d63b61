/*
 * Looks up a tower's display name in a small private table and picks expedition destinations by
 * cycling through the fixed list in the header.
 */
#include "harbor/catalog/harbor_defaults.h"

#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> TowerNames{{
    {"twr_harpoon", "捕鲸叉炮"},
    {"twr_flare", "照明弹炮"},
    {"twr_lens", "透镜塔"},
    {"twr_brazier", "火盆塔"},
    {"twr_fogbell", "雾钟塔"},
    {"twr_catapult", "投石机"},
    {"twr_windmill", "驱雾风车"},
}};

}  // namespace

std::string HarborDefaults::TowerName(std::string_view towerId) {
    for (const auto& [id, name] : TowerNames)
        if (id == towerId) return std::string(name);
    return std::string(towerId);
}

std::string_view HarborDefaults::NextDestination(int expeditionsMade) {
    const int count = static_cast<int>(Destinations.size());
    // The second modulo keeps negative counts in range: 9 gives 1, and -1 gives (-1 + 8) % 8 = 7.
    const int index = ((expeditionsMade % count) + count) % count;
    return Destinations[static_cast<std::size_t>(index)];
}

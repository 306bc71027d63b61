#pragma once

#include <array>
#include <string>
#include <string_view>

/// Fixed lists of the harbor: where expeditions sail, the run towers that come as blueprints, and the
/// display names of the run's towers.
class HarborDefaults {
public:
    static constexpr std::array<std::string_view, 8> Destinations{"迷雾礁", "鸦岩",   "白骨滩",   "风铃岛",
                                                                  "沉钟湾", "灰帆角", "鲸骨群岛", "雾心岛外环"};
    static constexpr std::array<std::string_view, 3> TowerBlueprints{"twr_harpoon", "twr_flare", "twr_lens"};

    /// The display name of a run tower; an id without one is returned as it is.
    static std::string TowerName(std::string_view towerId);
    /// The destination of the next expedition after that many.
    static std::string_view NextDestination(int expeditionsMade);
};

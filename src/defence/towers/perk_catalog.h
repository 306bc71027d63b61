#pragma once

#include "defence/towers/perk_category.h"
#include "defence/towers/perk_def.h"
#include "defence/towers/perk_pick.h"
#include "engine/core/math.h"
#include "engine/storage/data_error.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Every perk the tower upgrades may offer, in data order, with the tier and category names and colours the
/// HUD shows. Loaded once at start and never changed, so pointers to its perks stay valid for its life.
struct PerkCatalog {
    static constexpr std::string_view File = "perks.json";
    /// The tier roll's weights, silver, gold and rainbow: chances of 65 %, 28 % and 7 %.
    static constexpr std::array<float, 3> TierWeights{65, 28, 7};
    static const Color SilverColor;
    static const Color GoldColor;

    std::vector<PerkDef> perks;

    /// The perk of a tower kind with that name, or null; names repeat across kinds, so both must match.
    const PerkDef* Find(TowerType tower, std::string_view name) const;
    /// One offer for a tower kind: for each category in order, one of its perks drawn uniformly, with a
    /// rolled tier. A kind without perks (None) gets an empty offer. The tower's own perks are not
    /// consulted, so a perk may come again and stack.
    std::vector<PerkPick> Roll(TowerType tower) const;

    /// Draws a tier from the global Random.
    static PerkTier RollTier();
    /// The tier of a draw v in 0..100: rainbow below 7, gold below 35, silver from there.
    static PerkTier TierFor(float v);
    /// The names, empty for a value outside the tables.
    static const std::string& TierName(PerkTier tier);
    static const std::string& CategoryName(PerkCategory category);
    /// Silver and gold are fixed; rainbow cycles its hue once every four seconds of unscaled time, also
    /// while the game is paused.
    static Color TierColor(PerkTier tier, float unscaledTime);

    /// Reads File from the folder strictly and checks enumeration values in range, a tower kind for each
    /// perk, names unique within their kind, and a {0} in each text. Every fault is returned; none means the
    /// catalog is ready. On faults it holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, PerkCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("perks", perks);
    }
};

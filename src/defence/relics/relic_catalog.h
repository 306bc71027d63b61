#pragma once

#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_synergy.h"
#include "engine/storage/data_error.h"

#include <filesystem>
#include <string_view>
#include <vector>

/// Every relic a chest may offer, in authoring order, the pair bonuses, and the weights of the chest's
/// rarity roll. Loaded once at start and never changed, so pointers into it stay valid for its life; it must
/// not be copied once loaded, since the synergies point at its own relics.
struct RelicCatalog {
    static constexpr std::string_view File = "relics.json";

    std::vector<RelicDefinition> relics;
    std::vector<RelicSynergy> synergies;
    float commonWeight = 60;
    float rareWeight = 30;
    float legendaryWeight = 10;
    /// Chests in a row without a Rare or better card, after which the next one has one.
    int pityThreshold = 3;

    RelicCatalog() = default;
    RelicCatalog(const RelicCatalog&) = delete;
    RelicCatalog& operator=(const RelicCatalog&) = delete;

    /// The relic with that id, or null.
    const RelicDefinition* Find(std::string_view id) const;

    /// Reads File from the folder strictly, resolves each synergy's pair, and checks enumeration values in
    /// range, pairs of two different relics and weights that are not negative. Every fault is returned; none
    /// means the catalog is ready. On faults it holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, RelicCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("relics", relics);
        f("synergies", synergies);
        f("commonWeight", commonWeight);
        f("rareWeight", rareWeight);
        f("legendaryWeight", legendaryWeight);
        f("pityThreshold", pityThreshold);
    }
};

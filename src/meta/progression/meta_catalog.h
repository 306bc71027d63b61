#pragma once

#include "engine/storage/data_error.h"
#include "meta/progression/blueprint.h"
#include "meta/progression/talent_definition.h"

#include <filesystem>
#include <string_view>
#include <vector>

struct BuildingCatalog;
struct RelicCatalog;

/// The camp's talents, the blueprints that lifetime records unlock and the factors that turn a run into
/// memories. Loaded once at start and never changed, so pointers into it stay valid for its life; it must
/// not be copied once loaded, since the talents and blueprints point at one another and into the other
/// catalogues.
struct MetaCatalog {
    static constexpr std::string_view File = "catalog.json";
    /// A branch holds at most this many talents: its column on the talent screen has no room for more.
    static constexpr int MaxPerBranch = 4;

    std::vector<TalentDefinition> talents;
    std::vector<Blueprint> blueprints;
    int perNight = 12;
    int perKill = 1;
    int perBuild = 2;
    int victoryBonus = 50;
    /// The share of the score paid on a defeat or a withdrawal.
    float defeatMultiplier = 0.6f;

    MetaCatalog() = default;
    MetaCatalog(const MetaCatalog&) = delete;
    MetaCatalog& operator=(const MetaCatalog&) = delete;

    const TalentDefinition* FindTalent(std::string_view id) const;

    /// Reads File from the folder strictly, resolves prerequisites and each blueprint's building and relic
    /// in the given catalogues, and checks branches, ranks, prices, conditions and that a blueprint names
    /// exactly one known building or relic. Every fault is returned; none means the catalogue is ready. On
    /// faults it holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, const BuildingCatalog& buildings,
                                       const RelicCatalog& relics, MetaCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("talents", talents);
        f("blueprints", blueprints);
        f("perNight", perNight);
        f("perKill", perKill);
        f("perBuild", perBuild);
        f("victoryBonus", victoryBonus);
        f("defeatMultiplier", defeatMultiplier);
    }
};

#pragma once

#include "engine/core/math.h"
#include "island/buildings/building_shape.h"
#include "island/buildings/tower_type.h"
#include "island/hex/hex_coord.h"
#include "island/run/resource_amount.h"
#include "island/terrain/terrain_type.h"
#include "presentation/effects/building_effect.h"

#include <array>
#include <string>
#include <vector>

class IslandMap;

/// One kind of run building: producer, house or defence tower. Definitions are read once from the data
/// files and never change; placed buildings, the build bar and the checkpoint all point at the same one, and
/// a building's identity in saves is its id. The defaults are what a definition gets that sets nothing.
struct BuildingDefinition {
    std::string id;
    std::string displayName;
    /// One line, for the build card and the codex.
    std::string description;
    /// The base price.
    std::vector<ResourceAmount> cost;
    /// Where it may stand; an empty list allows nowhere.
    std::vector<TerrainType> allowedTerrain;
    /// Most of this kind standing at once in a run (destroyed ones do not count); 0 or less: no limit.
    int maxCount = 0;

    bool produces = false;
    ResourceType output = ResourceType::Wood;
    /// Output per cycle before the neighbour bonus.
    int baseAmount = 1;
    /// Each neighbouring tile of this terrain adds bonusPerTile to the output.
    TerrainType bonusTerrain = TerrainType::Water;
    int bonusPerTile = 0;
    /// Seconds of one production cycle at work speed 1.
    float interval = 10;
    /// Beds at level 1; 0 or less: none.
    int housing = 0;
    float maxHealth = 60;
    /// Tiles of light the building casts; 0: none.
    int lightRadius = 0;

    TowerType tower = TowerType::None;
    /// Day range in world units; at night towers see range × nightRangeFactor, lit monsters the full range.
    float range = 4;
    /// Per shot, or per burn tick for the brazier.
    float damage = 10;
    float attackInterval = 1;
    /// Speed factor of a monster the bell slows, and for how long.
    float slowFactor = 0.5f;
    float slowDuration = 1.5f;
    float nightRangeFactor = 0.5f;
    /// Nearest distance the tower can hit.
    float minRange = 0;
    /// Cannot hit flying monsters.
    bool groundOnly = false;
    /// Push strength; 0: none.
    float knockback = 0;
    /// Extra damage per consecutive shot on one target, up to stackMax.
    float stackBonus = 0;
    float stackMax = 0;
    /// Every N-th bell strike stuns all monsters in reach; 0: never.
    int stunEvery = 0;
    float stunDuration = 0.8f;
    /// Damage the lens beam gains per second on one target, up to rampMax.
    float rampPerSecond = 0;
    float rampMax = 2;
    /// Push factor against flying monsters, which a factor above 1 also stuns briefly.
    float flyerKnock = 1;
    /// Damage bonus of all towers against monsters inside a flare's light.
    float markBonus = 0;
    /// The codex's feature name (two or three characters), its explanation, and strengths and weaknesses.
    std::string traitName;
    std::string traitText;
    std::string strengths;
    /// Attack-speed bonus a windmill gives adjacent towers.
    float supportSpeed = 0.15f;
    /// Shots passing within this ground distance (tiles) of a brazier are enchanted: their hit sets an area on
    /// fire.
    float enchantRadius = 0.8f;
    float enchantSplash = 1.1f;
    float enchantAreaMultiplier = 1.3f;
    float enchantBurnDps = 4;
    float enchantBurnSeconds = 3;
    BuildingEffect produceEffect = BuildingEffect::None;
    BuildingEffect ambientEffect = BuildingEffect::None;

    /// Resource path of an imported model; empty: the code-built model of graybox.
    std::string model;
    /// Uniform scale on top of fitting the model to one tile, so it reads well under the camera.
    float visualScale = 1.3f;
    BuildingShape graybox = BuildingShape::Lumbermill;
    std::array<float, 4> color{1, 1, 1, 1};

    bool IsTower() const { return tower != TowerType::None; }
    /// The four kinds that help other towers rather than deal the main damage.
    bool IsSupportTower() const;
    bool AllowsTerrain(TerrainType terrain) const;
    /// Output per cycle of this kind at a coordinate: 0 for a non-producer, otherwise baseAmount plus
    /// bonusPerTile for each existing neighbour of bonusTerrain. Not clamped: 0 or less never pays out.
    int ProductionAt(const IslandMap& map, HexCoord coord) const;
    Color ModelColor() const { return Color(color[0], color[1], color[2], color[3]); }

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "run_buildings");
        f("displayName", displayName);
        f("description", description);
        f("cost", cost);
        f("allowedTerrain", allowedTerrain);
        f("maxCount", maxCount);
        f("produces", produces);
        f("output", output);
        f("baseAmount", baseAmount);
        f("bonusTerrain", bonusTerrain);
        f("bonusPerTile", bonusPerTile);
        f("interval", interval);
        f("housing", housing);
        f("maxHealth", maxHealth);
        f("lightRadius", lightRadius);
        f("tower", tower);
        f("range", range);
        f("damage", damage);
        f("attackInterval", attackInterval);
        f("slowFactor", slowFactor);
        f("slowDuration", slowDuration);
        f("nightRangeFactor", nightRangeFactor);
        f("minRange", minRange);
        f("groundOnly", groundOnly);
        f("knockback", knockback);
        f("stackBonus", stackBonus);
        f("stackMax", stackMax);
        f("stunEvery", stunEvery);
        f("stunDuration", stunDuration);
        f("rampPerSecond", rampPerSecond);
        f("rampMax", rampMax);
        f("flyerKnock", flyerKnock);
        f("markBonus", markBonus);
        f("traitName", traitName);
        f("traitText", traitText);
        f("strengths", strengths);
        f("supportSpeed", supportSpeed);
        f("enchantRadius", enchantRadius);
        f("enchantSplash", enchantSplash);
        f("enchantAreaMultiplier", enchantAreaMultiplier);
        f("enchantBurnDps", enchantBurnDps);
        f("enchantBurnSeconds", enchantBurnSeconds);
        f("produceEffect", produceEffect);
        f("ambientEffect", ambientEffect);
        f("model", model);
        f("visualScale", visualScale);
        f("graybox", graybox);
        f("color", color);
    }
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/hex/hex_index.h"
#include "island/terrain/island_map.h"
#include "island/terrain/island_settings.h"
#include "island/terrain/scenery_catalog.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Camera;
class HexTile;
class Material;
class MeshRenderer;
class SceneObject;
struct Ray;

/// The island of a scene: generates the tiles from a seed when it is created (and again on R in a run),
/// dresses them, and then answers every question about the island. Tiles, clutter, scenery, sea rocks and
/// foam are children of its object and are rebuilt together.
class HexGrid : public Component {
public:
    IslandSettings settings;
    /// Tile meshes, fallback trees and sea rocks.
    std::shared_ptr<Material> tileMaterial;
    /// Grass and flowers; tileMaterial when empty.
    std::shared_ptr<Material> foliageMaterial;
    /// Shore foam; without it no foam is built.
    std::shared_ptr<Material> foamMaterial;
    std::shared_ptr<const SceneryCatalog> scenery;

    /// The grid of the current scene, or null.
    static HexGrid* Current();

    /// Destroys the previous island and builds a new one from the seed (a new seed when it is 0).
    void Generate();

    int Seed() const { return map.Seed(); }
    const IslandMap& Map() const { return map; }
    /// The tile at coord, or null: the most used call of the island.
    HexTile* TryGetTile(HexCoord coord) const;
    /// Every tile in table order.
    const std::vector<Handle<HexTile>>& Tiles() const { return order; }
    /// The live tiles in table order.
    std::vector<HexTile*> TileList() const;
    HexTile* Hovered() const { return hovered.Get(); }
    int CountNeighbors(HexCoord coord, TerrainType terrain) const { return map.CountNeighbors(coord, terrain); }
    bool IsLand(HexCoord coord) const { return map.IsLand(coord); }
    bool CanStep(HexCoord a, HexCoord b) const { return map.CanStep(a, b); }
    float GroundHeightAt(Vec3 world) const;
    float SmoothGroundHeightAt(Vec3 world) const;
    /// The tile whose top the ray meets, highest tops first; null for none.
    HexTile* PickTile(const Ray& ray) const;
    /// The tile at a world point, from the grid's own space.
    HexCoord CoordAt(Vec3 world) const;
    float CenterHeight() const;
    /// The base height of a terrain for monsters, waves and survivors: sea level, beach or outer terrace.
    static float HeightOf(TerrainType terrain);

    /// Stores or replaces owner's source and relights; sources outlive regeneration.
    void SetLightSource(const void* key, HexCoord center, int radius);
    void RemoveLightSource(const void* key);
    void RecomputeLighting();

    /// Whether R would regenerate now: allowed by the scene, no panel owns the keys, nothing built yet.
    bool CanRegenerate() const;

    /// Counts of scenery copies per catalogue entry on this island.
    SceneryCatalog::Used& SceneryUsed() { return sceneryUsed; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void CreateTile(const IslandTile& data, class SeededRandom& rng);
    void AssignTileMeshes();
    void ApplyLitChanges(const std::vector<HexCoord>& changed);
    void UpdateHover();
    /// Whether the pick would see what the last one saw: the same ray through the same island.
    bool SameHoverQuery(bool pointed, const Ray& ray) const;

    IslandMap map{1.0f, 0.3f};
    /// Where each coordinate's tile stands in order.
    HexIndex tileAt;
    std::vector<Handle<HexTile>> order;
    Handle<HexTile> hovered;
    // What the last pick looked at. The pointer and the view rest most frames, and a pick walks the island's
    // table along the ray, so a pick that would see the same is not made again.
    struct HoverQuery {
        bool pointed = false;
        Vec3 origin{0};
        Vec3 direction{0};
        Mat4 island{1};
        std::uint64_t mapId = 0;
        bool found = false;
    };
    std::optional<HoverQuery> lastHover;
    Handle<Camera> cam;
    SceneryCatalog::Used sceneryUsed;
};

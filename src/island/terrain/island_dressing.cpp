/*
 * Places clutter meshes, catalogue props, primitive trees and rocks, and foam rings as scene
 * objects under the grid's owner. Spots come from random draws around a tile's centre, and
 * catalogue props from Pick, which is handed the usage counts that SpawnScenery raises with every
 * copy. Apart from foam, the renderers are registered with their tile together with a colour. The
 * draws come from one shared generator, so adding, dropping or reordering a single draw changes
 * what is drawn for everything after it.
 */
#include "island/terrain/island_dressing.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_layers.h"
#include "island/terrain/clutter_builder.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/scenery_model.h"
#include "island/terrain/shore_foam.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double TwoPi = 2.0 * static_cast<double>(Math::Pi);

// Spreads of position are shares of the hex size. A Spread and Least pair gives draw * Spread +
// Least, so tuft heights run from 0.08 to 0.16.
constexpr float TuftSpread = 0.72f;
constexpr float TuftHeightSpread = 0.08f;
constexpr float TuftHeightLeast = 0.08f;
// A flower lies at most 0.55 + 0.18 = 0.73 hex sizes from the centre, inside the tile's sides at
// about 0.866.
constexpr float FlowerPatchSpread = 0.55f;
constexpr float FlowerSpread = 0.18f;
constexpr float FlowerSizeSpread = 0.02f;
constexpr float FlowerSizeLeast = 0.035f;

constexpr float BeachSpread = 0.45f;
constexpr float AccentSpread = 0.5f;
constexpr float RockTopSpread = 0.25f;
// Accents keep off the beacon's plateau.
constexpr int AccentFromRing = 2;

constexpr float TreeRadiusSpread = 0.25f;
constexpr float TreeRadiusLeast = 0.22f;
// Radians across the whole range: a tree swings at most 0.3 to either side of its even place.
constexpr float TreeAngleJitter = 0.6f;
constexpr float FallbackTreeSpread = 0.45f;
constexpr float FallbackTreeSizeSpread = 0.2f;
constexpr float FallbackTreeSizeLeast = 0.35f;
constexpr float FallbackTreeTall = 1.6f;
constexpr float FallbackTreeLift = 0.8f;

constexpr float SeaRockSpread = 0.3f;
constexpr float SeaPropHeight = 0.04f;
constexpr float SeaRockSizeSpread = 0.2f;
constexpr float SeaRockSizeLeast = 0.3f;
constexpr float SeaRockTilt = 30.0f;
constexpr float SeaRockTallSpread = 0.6f;
constexpr float SeaRockTallLeast = 1.5f;
constexpr float SeaRockDeepSpread = 0.3f;
constexpr float SeaRockDeepLeast = 0.8f;
constexpr float RockFoamWidth = 0.35f;
constexpr float RockFoamShare = 0.55f;
constexpr float PropFoamShare = 0.85f;
constexpr float PropFoamLeast = 0.3f;

float Draw(SeededRandom& rng) {
    return rng.NextFloat();
}

std::shared_ptr<Material> FoliageOrTile(const HexGrid& grid) {
    return grid.foliageMaterial ? grid.foliageMaterial : grid.tileMaterial;
}

// Puts one merged mesh on the tile's top. While clutterShown answers false the renderer is made
// disabled but still registered with the tile, so the object exists on every graphics tier.
void AddClutterRenderer(HexGrid& grid, HexTile& tile, const ClutterBuilder& builder, const char* name, Color color) {
    SceneObject& object = grid.Owner().CreateChild(name);
    object.SetLocalPosition(tile.Owner().LocalPosition() + Vec3(0, tile.TopHeight(), 0));
    auto& renderer = object.AddComponent<MeshRenderer>(builder.ToMesh(name), FoliageOrTile(grid));
    renderer.castShadows = false;
    const auto& shown = IslandLinks::Current().clutterShown;
    renderer.SetEnabled(!shown || shown());
    tile.AddDecoration(renderer, color);
}

// Takes the height apart from p, whose own y is ignored: land props stand on the tile's top, sea
// props at a fixed height. Uses two draws of its own, the turn and then the size.
SceneObject& SpawnScenery(HexGrid& grid, const SceneryProp& prop, std::size_t index, HexTile& tile, Vec3 p,
                          SeededRandom& rng, float y) {
    SceneObject& copy = prop.model->Build(grid.Owner(), prop.id);
    copy.SetLocalPosition({p.x, y, p.z});
    const float turn = Draw(rng) * 360.0f;
    copy.SetLocalEuler({0, turn, 0});
    // scale.x is the smallest size and scale.y the largest: with 0.8 and 1.2, a draw of 0.25 gives
    // 0.9.
    const float size = prop.scale.x + (prop.scale.y - prop.scale.x) * Draw(rng);
    copy.SetLocalScale(Vec3(size));
    std::vector<MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) tile.AddDecoration(*r, r->GetColor("_BaseColor").value_or(Color(1)));
    // Must be counted before the next Pick, which reads these counts.
    ++grid.SceneryUsed()[index];
    // Runs last, when the copy already has its pose, scale and tile colours.
    if (const auto& detail = IslandLinks::Current().applyDetail) detail(copy);
    return copy;
}

// Does nothing, and draws nothing, without a catalogue. The spot is drawn only after a successful
// pick, so a negative pick skips the draws for spot, turn and size.
void TryScenery(HexGrid& grid, ScenerySlot slot, HexTile& tile, SeededRandom& rng, bool coastal, float spread,
                bool removable) {
    if (!grid.scenery) return;
    const int pick = grid.scenery->Pick(slot, rng, coastal, grid.SceneryUsed());
    if (pick < 0) return;
    const auto index = static_cast<std::size_t>(pick);
    Vec3 position = tile.Owner().LocalPosition() + IslandDressing::RandomSpot(rng, spread, grid.settings.hexSize);
    SceneObject& copy = SpawnScenery(grid, grid.scenery->props[index], index, tile, position, rng, tile.TopHeight());
    if (removable) tile.MarkRemovable(copy);
}

// Stands trees around the tile's centre at even angles from a random start. The caller must have
// checked that the grid has a catalogue, as it is used here without a test.
void AddSceneryTrees(HexGrid& grid, HexTile& tile, SeededRandom& rng, bool coastal) {
    const int n = rng.Next(2, 4);
    const float a0 = static_cast<float>(rng.NextDouble() * TwoPi);
    for (int i = 0; i < n; ++i) {
        // Both draws come before the pick, and the turn and size follow inside SpawnScenery; this
        // order is part of what a seed produces.
        const float j = Draw(rng);
        const float k = Draw(rng);
        const int pick = grid.scenery->Pick(ScenerySlot::ForestTree, rng, coastal, grid.SceneryUsed());
        // Trees already placed on this tile stay.
        if (pick < 0) return;
        const auto index = static_cast<std::size_t>(pick);
        // With three trees the even places are 120 degrees apart, and the jitter moves each by up
        // to about 17 degrees.
        const float angle =
            a0 + static_cast<float>(i) * 2.0f * Math::Pi / static_cast<float>(n) + (j - 0.5f) * TreeAngleJitter;
        // Between 0.22 and 0.47 hex sizes, which leaves the middle of the tile free of trunks.
        const float radius = grid.settings.hexSize * (k * TreeRadiusSpread + TreeRadiusLeast);
        Vec3 position = tile.Owner().LocalPosition() + Vec3(std::cos(angle), 0, std::sin(angle)) * radius;
        SceneObject& tree =
            SpawnScenery(grid, grid.scenery->props[index], index, tile, position, rng, tile.TopHeight());
        tile.MarkTree(tree);
    }
}

// A primitive standing on the tile, scattered around its centre (by u, not its root: these cluster).
SceneObject& CreateProp(HexGrid& grid, Primitives::Shape shape, HexTile& tile, SeededRandom& rng, float spread,
                        const std::shared_ptr<Material>& material) {
    SceneObject& prop = Primitives::CreateObject(shape, "Tree", &grid.Owner());
    const float theta = static_cast<float>(rng.NextDouble() * TwoPi);
    const float u = Draw(rng);
    Vec3 p =
        tile.Owner().LocalPosition() + Vec3(std::cos(theta), 0, std::sin(theta)) * (grid.settings.hexSize * u * spread);
    prop.SetLocalPosition(Math::WithY(p, tile.TopHeight()));
    prop.GetComponent<MeshRenderer>()->SetSharedMaterial(material ? material : grid.tileMaterial);
    return prop;
}

void AddTrees(HexGrid& grid, HexTile& tile, SeededRandom& rng) {
    const int n = rng.Next(2, 4);
    for (int i = 0; i < n; ++i) {
        const float s = Draw(rng);
        SceneObject& tree =
            CreateProp(grid, Primitives::Shape::Sphere, tile, rng, FallbackTreeSpread, FoliageOrTile(grid));
        const float b = s * FallbackTreeSizeSpread + FallbackTreeSizeLeast;
        tree.SetLocalScale({b, FallbackTreeTall * b, b});
        // The lift is half the stretch, so a sphere one unit across touches the tile's top: at b =
        // 0.5 it is 0.8 tall and rises 0.4.
        tree.SetLocalPosition(tree.LocalPosition() + Vec3(0, FallbackTreeLift * b, 0));
        tile.AddDecoration(*tree.GetComponent<MeshRenderer>(), grid.settings.foliageColor);
    }
}

// Uses no random draws, so a missing foam material leaves the rest of the dressing unchanged. The
// ring is not registered with the tile.
void AddFoamRing(HexGrid& grid, Vec3 centre, float innerRadius, float width) {
    if (!grid.foamMaterial) return;
    SceneObject& ring = grid.Owner().CreateChild("RockFoam");
    ring.SetLocalPosition(centre + Vec3(0, ShoreFoam::RingLift, 0));
    ring.SetLayer(RenderLayers::Water);
    auto& renderer = ring.AddComponent<MeshRenderer>(ShoreFoam::Ring(innerRadius, width), grid.foamMaterial);
    renderer.castShadows = false;
    renderer.receiveShadows = false;
}

// Measures how far the copy reaches sideways, for the foam around it. Call it after the turn and
// scale are set, since both count. It takes the larger of the x and z distances, not the diagonal:
// a corner at (0.3, 0.4) gives 0.4. A copy without meshes gives 0.
float LargestHalfExtent(const SceneObject& copy) {
    std::vector<MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    float largest = 0;
    for (MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        // The mesh's box in the copy's frame: corners through the part's own pose, then measured from the
        // copy's centre.
        const Bounds& b = r->mesh->GetBounds();
        // The three bits of corner choose max or min for x, y and z: corner 5 is max x, min y, max
        // z.
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                       (corner & 4) ? b.max.z : b.min.z);
            Vec3 world = r->Owner().TransformPoint(local) - copy.Position();
            largest = std::max({largest, std::abs(world.x), std::abs(world.z)});
        }
    }
    return largest;
}

}  // namespace

// The square root keeps the spread even, because area grows with the square of the radius: a draw
// of 0.25 lands at half the radius, and the disc inside that holds a quarter of the area. The
// result has y = 0, so callers add the height.
Vec3 IslandDressing::RandomSpot(SeededRandom& rng, float radius, float hexSize) {
    const float theta = static_cast<float>(rng.NextDouble() * TwoPi);
    const float u = Draw(rng);
    return Vec3(std::cos(theta), 0, std::sin(theta)) * (hexSize * std::sqrt(u) * radius);
}

// Sand counts too, so a tile just behind the beach is coastal even where no water touches it.
bool IslandDressing::Coastal(const IslandMap& map, HexCoord coord) {
    for (int d = 0; d < 6; ++d) {
        const IslandTile* n = map.Find(coord.Neighbor(d));
        if (n == nullptr || n->terrain == TerrainType::Water || n->terrain == TerrainType::Sand) return true;
    }
    return false;
}

// Tests only for sand and treats any other terrain as grass, so the caller decides which tiles get
// clutter. All tufts of a tile share one mesh and one colour, and so do its flowers.
void IslandDressing::AddGroundClutter(HexGrid& grid, HexTile& tile, SeededRandom& rng) {
    const IslandSettings& s = grid.settings;
    const bool sand = tile.Terrain() == TerrainType::Sand;
    const int tufts = sand ? rng.Next(0, 3) : rng.Next(2, 6);
    if (tufts > 0) {
        ClutterBuilder builder;
        for (int i = 0; i < tufts; ++i) {
            Vec3 spot = RandomSpot(rng, TuftSpread, s.hexSize);
            const float height = Draw(rng) * TuftHeightSpread + TuftHeightLeast;
            builder.AddTuft(spot, height, rng);
        }
        AddClutterRenderer(grid, tile, builder, "Tufts", sand ? s.duneGrassColor : s.tuftColor);
    }
    // Sand leaves before the flower draw and so uses none.
    if (sand) return;
    if (Draw(rng) < s.flowerChance) {
        ClutterBuilder builder;
        const int count = rng.Next(2, 6);
        Vec3 centre = RandomSpot(rng, FlowerPatchSpread, s.hexSize);
        for (int i = 0; i < count; ++i) {
            Vec3 offset = RandomSpot(rng, FlowerSpread, s.hexSize);
            const float size = Draw(rng) * FlowerSizeSpread + FlowerSizeLeast;
            builder.AddFlower(centre + offset, size);
        }
        // One draw colours the whole patch.
        const Color color = Draw(rng) < 0.5f ? s.flowerColor : s.heatherColor;
        AddClutterRenderer(grid, tile, builder, "Flowers", color);
    }
}

void IslandDressing::DecorateTiles(HexGrid& grid, SeededRandom& rng) {
    const IslandSettings& s = grid.settings;
    for (const auto& handle : grid.Tiles()) {
        HexTile* tile = handle.Get();
        if (tile == nullptr) continue;
        const bool coastal = Coastal(grid.Map(), tile->Coord());
        switch (tile->Terrain()) {
        case TerrainType::Sand:
            if (Draw(rng) < s.beachPropChance)
                TryScenery(grid, ScenerySlot::Beach, *tile, rng, coastal, BeachSpread, true);
            break;
        case TerrainType::Grass:
            // The distance is tested first, so tiles near the centre use no draw for the accent
            // chance.
            if (HexCoord::Distance(tile->Coord(), HexCoord::Zero) >= AccentFromRing && Draw(rng) < s.accentChance)
                TryScenery(grid, ScenerySlot::Accent, *tile, rng, coastal, AccentSpread, true);
            break;
        case TerrainType::Forest:
            // Has is asked once per tile; from then on the tile gets catalogue trees or spheres,
            // never a mix.
            if (grid.scenery && grid.scenery->Has(ScenerySlot::ForestTree))
                AddSceneryTrees(grid, *tile, rng, coastal);
            else
                AddTrees(grid, *tile, rng);
            break;
        case TerrainType::Rock:
            if (Draw(rng) < s.rockPropChance)
                TryScenery(grid, ScenerySlot::RockTop, *tile, rng, coastal, RockTopSpread, false);
            break;
        case TerrainType::Water: break;
        }
    }
}

// Collects water tiles exactly two steps from land, then fills randomly chosen ones until seaRocks
// are placed or no candidate is left, so a small map may get fewer.
void IslandDressing::AddSeaRocks(HexGrid& grid, SeededRandom& rng) {
    const IslandSettings& s = grid.settings;
    if (s.seaRocks <= 0) return;
    const IslandMap& map = grid.Map();
    auto nextToLand = [&](HexCoord c) {
        for (int d = 0; d < 6; ++d)
            if (map.IsLand(c.Neighbor(d))) return true;
        return false;
    };
    std::vector<HexTile*> candidates;
    for (const auto& handle : grid.Tiles()) {
        HexTile* tile = handle.Get();
        if (tile == nullptr || tile->Terrain() != TerrainType::Water || nextToLand(tile->Coord())) continue;
        bool secondRing = false;
        for (int d = 0; d < 6 && !secondRing; ++d) {
            HexCoord n = tile->Coord().Neighbor(d);
            // The tile itself touches no land, so a neighbour that does is the ring between it and
            // the coast.
            secondRing = map.Find(n) != nullptr && nextToLand(n);
        }
        if (secondRing) candidates.push_back(tile);
    }
    int placed = 0;
    while (placed < s.seaRocks && !candidates.empty()) {
        const int pick = rng.Next(static_cast<int>(candidates.size()));
        HexTile& tile = *candidates[static_cast<std::size_t>(pick)];
        // Removing the tile prevents two rocks on one tile. Erasing in place also keeps the order
        // of the rest, on which later picks depend.
        candidates.erase(candidates.begin() + pick);
        ++placed;
        Vec3 c = tile.Owner().LocalPosition() + RandomSpot(rng, SeaRockSpread, s.hexSize);
        // Without a catalogue no pick is made and the rock is built from a cube.
        const int prop = grid.scenery ? grid.scenery->Pick(ScenerySlot::Sea, rng, false, grid.SceneryUsed()) : -1;
        if (prop >= 0) {
            const auto index = static_cast<std::size_t>(prop);
            SceneObject& copy = SpawnScenery(grid, grid.scenery->props[index], index, tile, c, rng, SeaPropHeight);
            // A prop reaching 0.5 gets an inner radius of 0.425; one reaching 0.2 would get 0.17
            // and is raised to 0.3.
            AddFoamRing(grid, c, std::max(PropFoamLeast, PropFoamShare * LargestHalfExtent(copy)), RockFoamWidth);
            continue;
        }
        const float size = Draw(rng) * SeaRockSizeSpread + SeaRockSizeLeast;
        SceneObject& rock = Primitives::CreateObject(Primitives::Shape::Cube, "SeaRock", &grid.Owner());
        // The centre is half a size above the sea, but the rock is at least 1.5 sizes tall, so its
        // foot is under water. At size 0.4 and tall 2, an upright unit cube reaches 0.2 below the
        // surface.
        rock.SetLocalPosition(c + Vec3(0, size * 0.5f + IslandMap::SeaLevel, 0));
        // Subtracting half the range centres the tilt: -15 to 15 degrees.
        const float tiltX = Draw(rng) * SeaRockTilt - SeaRockTilt * 0.5f;
        const float turn = Draw(rng) * 360.0f;
        const float tiltZ = Draw(rng) * SeaRockTilt - SeaRockTilt * 0.5f;
        rock.SetLocalEuler({tiltX, turn, tiltZ});
        const float tall = Draw(rng) * SeaRockTallSpread + SeaRockTallLeast;
        const float deep = Draw(rng) * SeaRockDeepSpread + SeaRockDeepLeast;
        rock.SetLocalScale({size, tall * size, deep * size});
        auto* renderer = rock.GetComponent<MeshRenderer>();
        renderer->SetSharedMaterial(grid.tileMaterial);
        tile.AddDecoration(*renderer, s.cliffColor);
        AddFoamRing(grid, c, size * RockFoamShare, RockFoamWidth);
    }
}

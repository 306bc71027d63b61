/*
 * Turns a seed into an island of tile objects and then answers questions about it. The map holds
 * the tile data, the ordered list holds handles to the tile objects, and an index leads from a
 * coordinate to a place in that list. Generate refills all three in a fixed order, feeding one
 * random generator through it. Queries by world position pass through the grid's local space
 * before they reach the map, and each frame checks the regenerate key before updating the hovered
 * tile.
 */
#include "island/terrain/hex_grid.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_layers.h"
#include "island/hex/hex_area.h"
#include "island/input/pointer_input.h"
#include "island/terrain/hex_mesh.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_dressing.h"
#include "island/terrain/island_generator.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_motion.h"
#include "island/terrain/shore_foam.h"

#include <fmt/format.h>

namespace {

HexGrid* current = nullptr;

}  // namespace

HexGrid* HexGrid::Current() {
    return current;
}

void HexGrid::OnCreate() {
    current = this;
    cam = Camera::Main();
    if (Owner().GetComponent<IslandMotion>() == nullptr) Owner().AddComponent<IslandMotion>();
    // A pending run seed replaces the configured one only on terrain that is not gentle; an empty
    // answer keeps the settings' seed.
    if (!settings.gentleTerrain) {
        if (const auto& pending = IslandLinks::Current().pendingRunSeed)
            if (std::optional<int> seed = pending()) settings.seed = *seed;
    }
    Generate();
}

void HexGrid::OnDestroy() {
    // A newer grid may already have registered itself, and its pointer must outlive this one.
    if (current == this) current = nullptr;
}

bool HexGrid::CanRegenerate() const {
    if (!settings.allowRegenerate) return false;
    if (const auto& blocked = IslandLinks::Current().worldKeysBlocked; blocked && blocked()) return false;
    // Buildings stand among the grid's children and would go with the island.
    for (const auto& handle : order)
        if (const HexTile* tile = handle.Get(); tile != nullptr && tile->Occupant() != nullptr) return false;
    return true;
}

void HexGrid::OnUpdate() {
    if (Input::KeyDown("R") && CanRegenerate()) {
        settings.seed = 0;
        Generate();
    }
    UpdateHover();
}

void HexGrid::Generate() {
    // Children go last to first until none remain. The loop relies on DestroyNow lowering the
    // count at once.
    SceneObject& self = Owner();
    while (self.ChildCount() > 0) World::DestroyNow(self.Child(self.ChildCount() - 1));
    tileAt.Clear();
    order.clear();
    hovered.Reset();
    lastHover.reset();
    if (auto* motion = self.GetComponent<IslandMotion>()) motion->ResetEntries();

    const int seed = IslandGenerator::ResolveSeed(settings.seed);
    // Offsets, ground clutter, decorations and sea rocks are handed this generator in that order,
    // so an added, removed or moved draw changes what every later step gets from the same seed.
    SeededRandom rng(seed);
    const IslandGenerator::Offsets offsets = IslandGenerator::DrawOffsets(rng);
    HexTile::CliffColor = settings.cliffColor;
    IslandMap built = IslandGenerator::Build(settings, seed, offsets);
    // The old map's light sources move over before the assignment below discards that map.
    built.TakeLightSources(map);
    map = std::move(built);

    for (const IslandTile& data : map.Tiles()) CreateTile(data, rng);
    AssignTileMeshes();
    sceneryUsed.clear();
    IslandDressing::DecorateTiles(*this, rng);
    IslandDressing::AddSeaRocks(*this, rng);

    if (foamMaterial) {
        SceneObject& foam = self.CreateChild("ShoreFoam");
        foam.SetLayer(RenderLayers::Water);
        auto& renderer = foam.AddComponent<MeshRenderer>(ShoreFoam::Build(map, settings), foamMaterial);
        renderer.castShadows = false;
        renderer.receiveShadows = false;
    }
    RecomputeLighting();
}

void HexGrid::CreateTile(const IslandTile& data, SeededRandom& rng) {
    SceneObject& object = Owner().CreateChild(fmt::format("Hex {}", data.coord.ToString()));
    object.SetLocalPosition(data.coord.ToWorld(settings.hexSize));
    auto& renderer = object.AddComponent<MeshRenderer>(nullptr, tileMaterial);
    auto& tile = object.AddComponent<HexTile>();
    // Init must precede the clutter, because it empties the tile's part list and would drop
    // decorations added earlier.
    tile.Init(data.coord, data.terrain, data.topHeight, renderer, IslandGenerator::ColorOf(settings, data.terrain));
    tile.SetSteep(data.steep);
    if (data.terrain == TerrainType::Sand || data.terrain == TerrainType::Grass || data.terrain == TerrainType::Forest)
        IslandDressing::AddGroundClutter(*this, tile, rng);
    // The sea is drawn by its own surface.
    if (data.terrain == TerrainType::Water) renderer.SetEnabled(false);
    // The size before the append is the position the tile takes on the next line; swapped, every
    // index would point one too far.
    tileAt.Set(data.coord, order.size());
    order.emplace_back(tile);
}

void HexGrid::AssignTileMeshes() {
    // Tile positions use the full hexSize, the mesh this scaled radius: hexSize 1 with tileGap
    // 0.95 gives 0.95, leaving a slit between neighbours.
    const float radius = settings.hexSize * settings.tileGap;
    for (const auto& handle : order) {
        HexTile* tile = handle.Get();
        if (tile == nullptr || tile->Terrain() == TerrainType::Water) continue;
        HexMesh::Tops tops{};
        for (int e = 0; e < 6; ++e) {
            const IslandTile* n = map.Find(IslandMap::AcrossEdge(tile->Coord(), e));
            // Sea and missing neighbours count as 0, so the side is shaped as a drop to the
            // column's foot.
            tops[static_cast<std::size_t>(e)] = n != nullptr && IsLandTerrain(n->terrain) ? n->topHeight : 0.0f;
        }
        if (auto* renderer = tile->Owner().GetComponent<MeshRenderer>())
            renderer->mesh =
                HexMesh::GetTile(radius, tile->TopHeight(), tops, settings.edgeBevel, settings.cornerRadius);
    }
}

// Null means either no such coordinate or a tile destroyed since, as its entry stays in the list.
HexTile* HexGrid::TryGetTile(HexCoord coord) const {
    const std::optional<std::size_t> found = tileAt.Find(coord);
    return found ? order[*found].Get() : nullptr;
}

std::vector<HexTile*> HexGrid::TileList() const {
    std::vector<HexTile*> out;
    out.reserve(order.size());
    for (const auto& handle : order)
        if (HexTile* tile = handle.Get()) out.push_back(tile);
    return out;
}

float HexGrid::GroundHeightAt(Vec3 world) const {
    return map.GroundHeightAt(Owner().InverseTransformPoint(world));
}

float HexGrid::SmoothGroundHeightAt(Vec3 world) const {
    return map.SmoothGroundHeightAt(Owner().InverseTransformPoint(world));
}

HexCoord HexGrid::CoordAt(Vec3 world) const {
    return HexCoord::FromWorld(Owner().InverseTransformPoint(world), settings.hexSize);
}

float HexGrid::CenterHeight() const {
    return IslandGenerator::CenterHeight(settings);
}

float HexGrid::HeightOf(TerrainType terrain) {
    return IslandGenerator::HeightOf(terrain);
}

HexTile* HexGrid::PickTile(const Ray& ray) const {
    const Vec3 origin = Owner().InverseTransformPoint(ray.origin);
    // Converting a second point on the ray and subtracting cancels the grid's translation but
    // keeps its rotation and scale. With an unrotated, unscaled grid at x 10, both points shift by
    // -10 and a downward direction stays (0, -1, 0).
    const Vec3 direction = Owner().InverseTransformPoint(ray.origin + ray.direction) - origin;
    const IslandTile* found = map.PickTile(origin, direction);
    return found == nullptr ? nullptr : TryGetTile(found->coord);
}

// Coordinates must come from the current map, whose lookup is used without a null check; a
// vanished tile object is merely skipped.
void HexGrid::ApplyLitChanges(const std::vector<HexCoord>& changed) {
    for (HexCoord c : changed)
        if (HexTile* tile = TryGetTile(c)) tile->SetLit(map.Find(c)->lit);
}

void HexGrid::SetLightSource(const void* key, HexCoord center, int radius) {
    ApplyLitChanges(map.SetLightSource(key, center, radius));
}

void HexGrid::RemoveLightSource(const void* key) {
    ApplyLitChanges(map.RemoveLightSource(key));
}

void HexGrid::RecomputeLighting() {
    map.RecomputeLighting();
    // A new island's tiles start unlit and its map starts lit from the inherited sources, so every tile is
    // settled here rather than only those the map saw change.
    for (const auto& handle : order)
        if (HexTile* tile = handle.Get()) tile->SetLit(map.Find(tile->Coord())->lit);
}

bool HexGrid::SameHoverQuery(bool pointed, const Ray& ray) const {
    if (!lastHover || lastHover->pointed != pointed || lastHover->mapId != map.Id()) return false;
    // A hovered tile that has gone since is picked for again.
    if (lastHover->found != (hovered.Get() != nullptr)) return false;
    if (!pointed) return true;
    // The island's transform counts too, since an island moving under a resting pointer can bring
    // another tile beneath it.
    return lastHover->origin == ray.origin && lastHover->direction == ray.direction &&
           lastHover->island == Owner().LocalToWorld();
}

void HexGrid::UpdateHover() {
    HexTile* picked = nullptr;
    // Cameras come on after every component of a new scene is created, so the first look may find none.
    if (!cam) cam = Camera::Main();
    Camera* camera = cam.Get();
    // The same pointer as every other reader this frame, so a finger hovers what it touches.
    PointerInput::Refresh();
    const bool pointed = camera != nullptr && PointerInput::HasPosition;
    const Ray ray = pointed ? camera->ScreenPointToRay(Vec3(PointerInput::Position, 0)) : Ray{};
    if (SameHoverQuery(pointed, ray)) return;
    if (pointed) picked = PickTile(ray);
    // Stored before the early return, so that landing on the same tile again still lets the next
    // frame skip the pick.
    lastHover = HoverQuery{pointed, ray.origin, ray.direction, Owner().LocalToWorld(), map.Id(), picked != nullptr};
    if (picked == hovered.Get()) return;
    // The old highlight goes off before the handle moves on; a tile destroyed since yields null
    // and needs nothing.
    if (HexTile* old = hovered.Get(); old != nullptr && old->IsHovered()) old->SetHovered(false);
    hovered = picked;
    if (picked != nullptr && !picked->IsHovered()) picked->SetHovered(true);
}

/*
 * Turns the layout's road tiles into scene objects, one per tile, and remembers the arms each was
 * built with. Rebuild does the work for a single tile by comparing the layout with the meshes map,
 * then creating, reshaping or destroying the piece. RefreshAround and RebuildAll only choose which
 * tiles go through it. Bind has to come first, as nothing is built without a grid and a layout.
 */
#include "harbor/world/harbor_roads.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/world/harbor_layout.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"

#include <fmt/core.h>

namespace {
constexpr int DirectionCount = 6;
}

void HarborRoads::Bind(const HexGrid& g, const HarborLayout& l) {
    grid = &g;
    layout = &l;
}

void HarborRoads::Rebuild(HexCoord at) {
    if (grid == nullptr || layout == nullptr) return;
    HexTile* tile = grid->TryGetTile(at);
    auto existing = meshes.find(at);
    if (!layout->IsRoad(at) || tile == nullptr) {
        if (existing != meshes.end()) {
            World::Destroy(*existing->second);
            meshes.erase(existing);
        }
        arms.erase(at);
        return;
    }
    // One flag per direction: joinable neighbours in directions 0 and 3 give true, false, false,
    // true, false, false.
    std::vector<bool> joined(DirectionCount, false);
    for (int dir = 0; dir < DirectionCount; ++dir) {
        const HexCoord n = at.Neighbor(dir);
        joined[static_cast<std::size_t>(dir)] =
            (layout->IsRoad(n) || layout->BuildingAt(n) != nullptr) && grid->CanStep(at, n);
    }
    SceneObject* road = existing != meshes.end() ? existing->second : nullptr;
    if (road == nullptr) {
        // Nothing of the island's dressing stands on a paved tile.
        tile->ClearRemovableProps();
        road = &Owner().CreateChild(fmt::format("Road ({}, {})", at.q, at.r));
        auto& renderer = road->AddComponent<MeshRenderer>(HarborVisuals::RoadMesh(grid->Map().HexSize(), joined),
                                                          HarborVisuals::Mat(roadColor, 0));
        renderer.castShadows = false;
        // An existing piece keeps its object and material and only swaps its mesh, so a change
        // next door does not recreate it.
        meshes[at] = road;
    } else if (auto* renderer = road->GetComponent<MeshRenderer>()) {
        renderer->mesh = HarborVisuals::RoadMesh(grid->Map().HexSize(), joined);
    }
    road->SetPosition(tile->Owner().Position() + Vec3(0, tile->TopHeight() + Lift, 0));
    arms[at] = joined;
}

// The neighbours are rebuilt too because their arms depend on whether this tile holds a road or
// building.
void HarborRoads::RefreshAround(HexCoord at) {
    Rebuild(at);
    for (int dir = 0; dir < DirectionCount; ++dir) Rebuild(at.Neighbor(dir));
}

void HarborRoads::RebuildAll() {
    if (layout == nullptr) return;
    for (HexCoord at : layout->Roads()) Rebuild(at);
}

std::vector<bool> HarborRoads::Arms(HexCoord at) const {
    auto found = arms.find(at);
    return found == arms.end() ? std::vector<bool>() : found->second;
}

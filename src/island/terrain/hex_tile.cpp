/*
 * Tints a tile's renderers from its lit and hover flags. Each part keeps its untinted colour, and
 * Refresh works from that colour rather than the one on screen, so repeated changes never pile up.
 * Init, new decorations and flag changes end in Refresh; removing parts does not.
 */
#include "island/terrain/hex_tile.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>

namespace {

// An unlit tile loses this share of its colour, then moves this far toward the darkness tint.
constexpr float UnlitKeep = 0.8f;
constexpr float UnlitPull = 0.3f;
constexpr float HoverLift = 0.35f;

}  // namespace

bool HexTile::IsBuildable() const {
    return lit && !occupant && (terrain == TerrainType::Sand || terrain == TerrainType::Grass);
}

void HexTile::Init(HexCoord tileCoord, TerrainType tileTerrain, float height, MeshRenderer& renderer, Color color) {
    coord = tileCoord;
    terrain = tileTerrain;
    topHeight = height;
    parts.clear();
    parts.push_back({Handle<MeshRenderer>(renderer), color});
    Refresh();
}

void HexTile::AddDecoration(MeshRenderer& renderer, Color color) {
    parts.push_back({Handle<MeshRenderer>(renderer), color});
    Refresh();
}

std::vector<MeshRenderer*> HexTile::Decorations() const {
    std::vector<MeshRenderer*> out;
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (MeshRenderer* r = parts[i].renderer.Get()) out.push_back(r);
    return out;
}

void HexTile::RemoveDecorations(const std::vector<MeshRenderer*>& renderers) {
    // The tile's own renderer must not be listed, or the first decoration would become part 0 and
    // take the cliff colour.
    std::erase_if(parts, [&](const Part& p) {
        return std::find(renderers.begin(), renderers.end(), p.renderer.Get()) != renderers.end();
    });
}

void HexTile::MarkRemovable(SceneObject& object) {
    removableProps.emplace_back(object);
}

void HexTile::MarkTree(SceneObject& object) {
    trees.emplace_back(object);
}

void HexTile::Clear(std::vector<Handle<SceneObject>>& list) {
    for (const auto& handle : list) {
        SceneObject* object = handle.Get();
        if (object == nullptr) continue;
        std::vector<MeshRenderer*> renderers;
        object->GetComponentsInChildren(renderers, true);
        // Parts are dropped before the object goes, so later tinting no longer visits them.
        RemoveDecorations(renderers);
        World::Destroy(*object);
    }
    list.clear();
}

void HexTile::ClearRemovableProps() {
    Clear(removableProps);
}

void HexTile::ClearTrees() {
    Clear(trees);
}

void HexTile::SetLit(bool value) {
    // Returning early spares recolouring every part when the grid settles the whole island and
    // this tile is already right.
    if (lit == value) return;
    lit = value;
    Refresh();
}

void HexTile::SetHovered(bool value) {
    if (hovered == value) return;
    hovered = value;
    Refresh();
}

Color HexTile::Shade(Color c) const {
    if (!lit && terrain != TerrainType::Water) {
        // For an unlit red of 1: 0.8 after the loss, then 0.8 + (0.5 - 0.8) * 0.3 = 0.71. Hovering
        // lifts that to 0.71 + 0.29 * 0.35, about 0.81.
        c = c * UnlitKeep;
        c = c + (DarknessTint - c) * UnlitPull;
    }
    if (hovered) c = c + (Color(1) - c) * HoverLift;
    return c;
}

void HexTile::Refresh() {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        MeshRenderer* renderer = parts[i].renderer.Get();
        if (renderer == nullptr) continue;
        renderer->SetColor("_BaseColor", Shade(parts[i].color));
        if (i == 0) renderer->SetColor("_SideColor", Shade(CliffColor));
    }
}

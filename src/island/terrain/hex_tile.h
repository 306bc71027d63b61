#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/hex/hex_coord.h"
#include "island/terrain/terrain_type.h"

#include <vector>

class MeshRenderer;
class SceneObject;

/// One island tile on screen: its coordinate, terrain, top height, lit and hover flags, the building on it,
/// and the renderers tinted with it. Entry 0 of the tinted parts is the tile's own mesh; the rest are its
/// decorations (clutter, scenery, and the models of buildings standing on it), so all of them darken on an
/// unlit tile and brighten under the pointer together.
class HexTile : public Component {
public:
    /// Wall colour of every tile; the grid sets it at each generation.
    static inline Color CliffColor{0.82f, 0.76f, 0.8f, 1.0f};
    static constexpr Color DarknessTint{0.5f, 0.55f, 0.7f, 1.0f};

    HexCoord Coord() const { return coord; }
    TerrainType Terrain() const { return terrain; }
    float TopHeight() const { return topHeight; }
    bool IsLit() const { return lit; }
    bool IsHovered() const { return hovered; }
    bool Steep() const { return steep; }
    void SetSteep(bool value) { steep = value; }
    /// The run building standing here, or null.
    Component* Occupant() const { return occupant.Get(); }
    void SetOccupant(Component* building) { occupant = building; }
    /// Lit, free, and sand or grass: what the hover tip calls buildable.
    bool IsBuildable() const;

    /// Stores the tile's identity and its own renderer as part 0, then tints it.
    void Init(HexCoord tileCoord, TerrainType tileTerrain, float height, MeshRenderer& renderer, Color color);
    void AddDecoration(MeshRenderer& renderer, Color color);
    /// The renderers of parts 1 onward, in order; destroyed ones are left out.
    std::vector<MeshRenderer*> Decorations() const;
    /// Drops every part whose renderer is listed, without re-tinting.
    void RemoveDecorations(const std::vector<MeshRenderer*>& renderers);
    void MarkRemovable(SceneObject& object);
    void MarkTree(SceneObject& object);
    /// Destroys the listed objects that still exist, with their renderers' parts.
    void ClearRemovableProps();
    void ClearTrees();
    std::size_t RemovableCount() const { return removableProps.size(); }
    std::size_t TreeCount() const { return trees.size(); }

    /// Change the flag and re-tint, only when it changed.
    void SetLit(bool value);
    void SetHovered(bool value);
    /// Re-tints every part that still exists.
    void Refresh();
    /// A colour as this tile shows it: darkened and pulled toward the blue-grey tint when unlit (water
    /// never is), lightened under the pointer. The night does not enter here.
    Color Shade(Color c) const;

private:
    struct Part {
        Handle<MeshRenderer> renderer;
        Color color;
    };
    void Clear(std::vector<Handle<SceneObject>>& list);

    HexCoord coord;
    TerrainType terrain = TerrainType::Water;
    float topHeight = 0;
    bool lit = false;
    bool hovered = false;
    bool steep = false;
    Handle<Component> occupant;
    std::vector<Part> parts;
    std::vector<Handle<SceneObject>> removableProps;
    std::vector<Handle<SceneObject>> trees;
};

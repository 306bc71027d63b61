#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "island/hex/hex_coord.h"

#include <unordered_map>
#include <vector>

class HarborLayout;
class HexGrid;
class SceneObject;

/// The road meshes of the harbor: one flat piece on each road tile, with an arm toward every neighbouring
/// road or building that one may step to. The layout holds the network; this only draws it, and is told
/// which tiles changed.
class HarborRoads : public Component {
public:
    /// The road's colour; its material has no outline.
    Color roadColor{0.6f, 0.47f, 0.33f, 1};
    /// Roads lie just above the tile's top, so the ground never shows through them.
    static constexpr float Lift = 0.01f;

    /// Both must outlive the roads.
    void Bind(const HexGrid& grid, const HarborLayout& layout);
    /// Makes the tile's mesh match the network: a piece with its arms, or nothing.
    void Rebuild(HexCoord at);
    /// The tile and its six neighbours, whose arms reach toward it.
    void RefreshAround(HexCoord at);
    /// Every road tile of the layout.
    void RebuildAll();
    int MeshCount() const { return static_cast<int>(meshes.size()); }
    /// The arms of a tile's piece as last built, by direction; empty when it has none.
    std::vector<bool> Arms(HexCoord at) const;

private:
    const HexGrid* grid = nullptr;
    const HarborLayout* layout = nullptr;
    std::unordered_map<HexCoord, SceneObject*> meshes;
    std::unordered_map<HexCoord, std::vector<bool>> arms;
};

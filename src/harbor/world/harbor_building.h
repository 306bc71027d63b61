#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>
#include <string_view>
#include <vector>

class BuildingAnimator;
class HarborBuildingState;
class HexGrid;
class HexTile;
class SceneObject;

/// The model of one placed harbor building: the shape (or a borrowed run model) turned to face the water
/// or the camera, its working parts and effect points, one crate per unit at its door, a puff and a chime
/// when it is built, a squash and a sparkle when it makes something or takes a delivery, and a collapse
/// when it is demolished. It follows the building's rules, which the harbor session owns; it never changes
/// them.
class HarborBuilding : public Component {
public:
    /// Builds a borrowed run model for a kind under the parent; false when that model does not exist.
    using Borrow = std::function<bool(std::string_view runBuildingId, SceneObject& parent)>;

    // The crates at the door: a rack of three a row, rising in layers.
    static constexpr float CrateSize = 0.11f;
    static constexpr float CrateColumnStep = 0.13f;
    static constexpr float CrateLayerStep = 0.11f;
    static constexpr int CratesPerLayer = 3;
    /// Water further than this many steps does not turn a waterside building.
    static constexpr int WaterSearchRadius = 3;

    /// A new object named after the kind under the parent, standing on the tile's top. Without instant it
    /// pops in with a puff, sparks, a ring and the build sound. The state must outlive the model or be let go
    /// of through Demolish.
    static HarborBuilding& Create(HarborBuildingState& state, const HexTile& tile, const HexGrid& grid,
                                  SceneObject& parent, bool instant, const Borrow& borrow);

    /// Null once demolished.
    const HarborBuildingState* State() const { return state; }
    /// The model's height above its base, for labels and effects; 1 before it is measured.
    float Height() const;
    int CrateCount() const { return static_cast<int>(crates.size()); }
    /// The horizontal direction to the nearest water within reach, or +z when there is none.
    static Vec3 WaterDirection(const HexGrid& grid, Vec3 from, int q, int r);

    /// Lets go of the rules, plays the demolition and destroys the object when the collapse ends.
    void Demolish();

private:
    void OnLateUpdate() override;
    void BuildVisual(const HexGrid& grid, const Borrow& borrow);
    void Announce(const HexGrid& grid);
    void RefreshCrates();
    void Produced();

    HarborBuildingState* state = nullptr;
    Handle<BuildingAnimator> anim;
    Handle<SceneObject> crateRoot;
    std::vector<Handle<SceneObject>> crates;
    int shownOutput = 0;
    int shownStock = 0;
};

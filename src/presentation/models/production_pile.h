#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/resource_type.h"
#include "presentation/models/model_part.h"

#include <array>
#include <memory>

class BuildingStatus;
class Material;
class SceneObject;

/// A producer's progress shown as a small stack of its output beside it: logs, stone blocks, crates of fish
/// or oil barrels pop in one by one as the production cycle advances, and the stack rises and shrinks away
/// when the output is collected. Items are the model catalogue's pile model for the resource when there is
/// one, else coloured primitives. Runs on scaled time.
class ProductionPile : public Component {
public:
    static constexpr int Slots = 6;
    static inline const Color LogColor{0.64f, 0.45f, 0.27f, 1};
    static inline const Color StoneColor{0.74f, 0.72f, 0.7f, 1};
    static inline const Color CrateColor{0.58f, 0.46f, 0.32f, 1};
    static inline const Color FishColor{0.62f, 0.74f, 0.82f, 1};
    static inline const Color BarrelColor{0.36f, 0.26f, 0.19f, 1};

    /// A child "ProductionPile" of the owner's object toward the hex corner at 240 degrees, facing outward,
    /// with six hidden items of the owner's output. Its renderers are appended to parts. Without a material
    /// the primitives keep the shared white one.
    static ProductionPile& Create(BuildingStatus& owner, const std::shared_ptr<Material>& material, float hexSize,
                                  ModelParts& parts);
    /// Starts the rise-and-shrink of the items shown.
    void Collect();

    int Shown() const { return shown; }
    bool Collecting() const { return collecting; }
    SceneObject* Item(int slot) const;
    /// Where a slot sits in the pile for a resource.
    static Vec3 SlotPosition(ResourceType resource, int slot);

private:
    void Build(ResourceType resource, const std::shared_ptr<Material>& material, ModelParts& parts);
    void OnUpdate() override;

    Handle<BuildingStatus> building;
    std::array<Handle<SceneObject>, Slots> items;
    std::array<Vec3, Slots> itemScales{};
    std::array<Vec3, Slots> itemPositions{};
    std::array<float, Slots> pop{};
    int shown = 0;
    bool collecting = false;
    float collectT = 0;
};

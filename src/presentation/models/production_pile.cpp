/*
 * Shows a production cycle as six items that pop in one after another and later rise and shrink
 * away. Create places the pile by the building and has Build make all the slots up front at scale
 * 0, so afterwards only positions and scales change. OnUpdate reads the building's progress and
 * grows the items that are due. Collect just sets a flag; OnUpdate then runs the collecting
 * animation in place of growth and resets the pile at its end, ready for the next cycle.
 */
#include "presentation/models/production_pile.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_status.h"
#include "presentation/models/model_services.h"
#include "presentation/models/model_template.h"

#include <fmt/format.h>
#include <glm/ext/quaternion_common.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The slots form a 3-2-1 pyramid, numbered from the bottom up. Columns count item widths from the
// middle, and the half steps centre an item over the gap beneath it. The order matters because
// items appear in slot order: an upper one listed early would hang in the air.
constexpr std::array<float, ProductionPile::Slots> Rows{0, 0, 0, 1, 1, 2};
constexpr std::array<float, ProductionPile::Slots> Columns{-1, 0, 1, -0.5f, 0.5f, 0};
// Unit vector at 240 degrees in the xz plane: cos 240 = -0.5, sin 240 = -0.866.
constexpr Vec3 CornerDirection{-0.5f, 0, -0.866f};
constexpr float CornerShare = 0.86f;
// Share of the pop gained per second, so an item takes 1 / 4 = 0.25 s to grow.
constexpr float PopRate = 4;
constexpr float CollectDuration = 0.35f;
constexpr float CollectRise = 0.35f;
// One more item is due at each seventh of the cycle, so the sixth shows just before the payout.
constexpr float Steps = 7;

struct Footprint {
    float width;
    float rowHeight;
};

Footprint FootprintOf(ResourceType resource) {
    switch (resource) {
    case ResourceType::Food: return {0.13f, 0.085f};
    case ResourceType::Oil: return {0.12f, 0.12f};
    default: return {0.11f, 0.1f};
    }
}

// The colour goes into parts only and is not set on the renderer here, unlike in
// MonsterModel::Part.
void AddPrimitive(SceneObject& slot, Primitives::Shape shape, Vec3 position, Vec3 rotation, Vec3 scale, Color color,
                  const std::shared_ptr<Material>& material, ModelParts& parts) {
    SceneObject& part = Primitives::CreateObject(shape, "Part", &slot);
    part.SetLocalPosition(position);
    part.SetLocalEuler(rotation);
    part.SetLocalScale(scale);
    auto* renderer = part.GetComponent<MeshRenderer>();
    if (material) renderer->SetSharedMaterial(material);
    parts.push_back({renderer, color});
}

struct ModelPose {
    float minAngle;
    float maxAngle;
    float scale;
};

// Yaw range in degrees and scale for a catalogue model. The default stays within 6 degrees of a
// quarter turn, while oil may face any way.
ModelPose ModelPoseOf(ResourceType resource) {
    switch (resource) {
    case ResourceType::Food: return {-25, 25, 0.13f};
    case ResourceType::Stone: return {-15, 15, 0.1f};
    case ResourceType::Oil: return {0, 360, 0.12f};
    default: return {84, 96, 0.2f};
    }
}

void AddModel(SceneObject& slot, const ModelTemplate& model, ResourceType resource, float rowHeight,
              ModelParts& parts) {
    SceneObject& copy = model.Instantiate(&slot);
    const ModelPose pose = ModelPoseOf(resource);
    // The slot's origin is the middle of its row, so the copy is lowered by half a row to put its
    // own origin on the row's floor.
    copy.SetLocalPosition({0, -rowHeight / 2, 0});
    const float angle = Random::Range(pose.minAngle, pose.maxAngle);
    copy.SetLocalEuler({0, angle, 0});
    copy.SetLocalScale(Vec3(pose.scale));
    ModelServices::ApplyQuality(copy);
    std::vector<MeshRenderer*> renderers;
    copy.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) parts.push_back({r, Color(1)});
}

}  // namespace

// The half row added puts the position at the item's middle. Slot 4 of a stone pile is at x 0.11 *
// 0.5 = 0.055, y 0.1 * 1.5 = 0.15. The slot is not checked here and must be 0 to 5.
Vec3 ProductionPile::SlotPosition(ResourceType resource, int slot) {
    const Footprint f = FootprintOf(resource);
    const auto i = static_cast<std::size_t>(slot);
    return {f.width * Columns[i], f.rowHeight * (Rows[i] + 0.5f), 0};
}

ProductionPile& ProductionPile::Create(BuildingStatus& status, const std::shared_ptr<Material>& material, float hexSize,
                                       ModelParts& parts) {
    SceneObject& host = status.Owner();
    SceneObject& object = host.CreateChild("ProductionPile");
    // The building's root stands at unit scale once it has popped in, but may be at scale 0 now, so the
    // corner is placed through its rotation alone.
    const Vec3 offset = CornerDirection * (CornerShare * hexSize);
    // Undoing the host's rotation cancels it out, so the pile starts at the same world direction
    // however the building is turned. hexSize must be above zero, or the offset has no direction
    // to face.
    const Quat undo = glm::inverse(host.Rotation());
    object.SetLocalPosition(undo * offset);
    object.SetLocalRotation(undo * Math::LookRotation(Math::Normalize(offset)));
    auto& pile = object.AddComponent<ProductionPile>();
    pile.building = &status;
    pile.Build(status.Output(), material, parts);
    return pile;
}

void ProductionPile::Build(ResourceType resource, const std::shared_ptr<Material>& material, ModelParts& parts) {
    const std::shared_ptr<ModelTemplate> model = ModelServices::PileModel(resource);
    const Footprint f = FootprintOf(resource);
    for (int i = 0; i < Slots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SceneObject& slot = Owner().CreateChild(fmt::format("Item{}", i));
        itemPositions[k] = SlotPosition(resource, i);
        itemScales[k] = Vec3(1);
        slot.SetLocalPosition(itemPositions[k]);
        if (model) {
            AddModel(slot, *model, resource, f.rowHeight, parts);
        } else {
            switch (resource) {
            case ResourceType::Food:
                AddPrimitive(slot, Primitives::Shape::Cube, Vec3(0), Vec3(0), {0.12f, 0.07f, 0.1f}, CrateColor,
                             material, parts);
                AddPrimitive(slot, Primitives::Shape::Capsule, {0, 0.045f, 0}, {0, 0, 90}, {0.035f, 0.045f, 0.035f},
                             FishColor, material, parts);
                break;
            case ResourceType::Stone: {
                const float turn = Random::Range(-15.0f, 15.0f);
                AddPrimitive(slot, Primitives::Shape::Cube, Vec3(0), {0, turn, 0}, Vec3(0.095f), StoneColor, material,
                             parts);
                break;
            }
            case ResourceType::Oil:
                AddPrimitive(slot, Primitives::Shape::Cylinder, Vec3(0), Vec3(0), {0.08f, 0.055f, 0.08f}, BarrelColor,
                             material, parts);
                break;
            default:
                AddPrimitive(slot, Primitives::Shape::Cylinder, Vec3(0), {90, 0, 0}, {0.09f, 0.1f, 0.09f}, LogColor,
                             material, parts);
                break;
            }
        }
        // Hiding the slot and not its contents lets catalogue models and primitives pop by the
        // same code, whatever scales they have inside.
        slot.SetLocalScale(Vec3(0));
        items[k] = &slot;
    }
}

SceneObject* ProductionPile::Item(int slot) const {
    if (slot < 0 || slot >= Slots) return nullptr;
    return items[static_cast<std::size_t>(slot)].Get();
}

// Calling this again midway starts the rise over from the beginning.
void ProductionPile::Collect() {
    collectT = 0;
    collecting = true;
}

void ProductionPile::OnUpdate() {
    const float dt = Time::Delta();
    const BuildingStatus* status = building.Get();
    // With no time passing, as in a pause, both animations hold where they are.
    if (status == nullptr || dt <= 0) return;

    if (collecting) {
        collectT = std::min(1.0f, collectT + dt / CollectDuration);
        // Squaring makes the motion start slowly: halfway through, c is 0.25, so items have risen
        // 0.0875 and still have three quarters of their size.
        const float c = collectT * collectT;
        for (std::size_t i = 0; i < Slots; ++i) {
            SceneObject* item = items[i].Get();
            // Items that never began to pop must be skipped, or the scale set below would make
            // them appear.
            if (item == nullptr || pop[i] <= 0) continue;
            item->SetLocalPosition(itemPositions[i] + Vec3(0, CollectRise * c, 0));
            item->SetLocalScale((1 - c) * itemScales[i]);
        }
        if (collectT >= 1) {
            collecting = false;
            shown = 0;
            for (std::size_t i = 0; i < Slots; ++i) {
                pop[i] = 0;
                if (SceneObject* item = items[i].Get()) {
                    item->SetLocalPosition(itemPositions[i]);
                    item->SetLocalScale(Vec3(0));
                }
            }
        }
        // Growth waits until the collection is over; items that came due meanwhile then start
        // together.
        return;
    }

    // Progress 0.5 gives floor(3.5) = 3 items. Progress 1 gives 7, which the cap brings back to
    // the six slots there are.
    const int due = std::min(Slots, static_cast<int>(std::floor(Steps * status->Progress01())));
    // The count never falls here, so when progress starts again from 0 the full pile stays until
    // Collect clears it.
    shown = std::max(shown, due);
    for (std::size_t i = 0; i < static_cast<std::size_t>(shown); ++i) {
        if (pop[i] >= 1) continue;
        pop[i] = std::min(1.0f, pop[i] + PopRate * dt);
        if (SceneObject* item = items[i].Get())
            item->SetLocalScale(itemScales[i] * BuildingAnimator::EaseOutBack(pop[i]));
    }
}

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/buildings/building_worker.h"
#include "island/survivors/trait_definition.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Building;
class DayNightCycle;
class HexGrid;
class Material;
class MeshRenderer;
class SceneObject;
class SurvivorWalk;
struct SurvivorCatalog;

/// One of the run's people, on its own object. It carries the name, traits, job and hunger, answers the
/// trait questions of the building it works in, and lives visibly on the island: by day it walks to its job
/// and works beside it, or wanders near the beacon without one; by night it walks into the beacon and is
/// hidden inside, unless it works the night shift at a lit job. A hungry survivor droops. Its look is built
/// once, from its name, when the survivor manager spawns it. It is never hurt. While the game is paused it
/// stands still; without a grid it does nothing at all.
class Survivor : public Component, public BuildingWorker {
public:
    static constexpr std::string_view MovingId = "Moving";
    static constexpr std::string_view BaseColorId = "_BaseColor";
    static inline const std::array<Color, 6> ClothColors{Color(0.75f, 0.42f, 0.35f, 1), Color(0.38f, 0.55f, 0.72f, 1),
                                                         Color(0.55f, 0.65f, 0.4f, 1),  Color(0.82f, 0.7f, 0.42f, 1),
                                                         Color(0.6f, 0.45f, 0.65f, 1),  Color(0.45f, 0.62f, 0.6f, 1)};
    static constexpr Color SkinColor{0.95f, 0.8f, 0.66f, 1};

    /// World units a second.
    static constexpr float WalkSpeed = 1.3f;
    /// Closer than this to its target it stands.
    static constexpr float ArriveDistance = 0.08f;
    /// How far from its job building's centre it works, in hex sizes, on the side facing the beacon.
    static constexpr float WorkSpotShare = 0.62f;
    /// Within this of the beacon at night it has gone inside.
    static constexpr float InsideDistance = 0.9f;
    /// Wandering keeps within this ring around the beacon, in hex sizes, and picks a new spot this often.
    static constexpr float WanderNear = 1.2f;
    static constexpr float WanderFar = 2.4f;
    static constexpr float WanderSecondsMin = 3;
    static constexpr float WanderSecondsMax = 7;

    /// Set up once, by the survivor manager only: the name, a copy of the traits, the island, the clock, the
    /// beacon (the origin stands in without one), the simple figure's material and the catalog that the
    /// look is made from. It names the object "Survivor " + name and builds the look.
    void Init(std::string name, std::vector<TraitDefinition> traitList, HexGrid* island, DayNightCycle* clock,
              SceneObject* beacon, const std::shared_ptr<Material>& bodyMaterial, const SurvivorCatalog* catalog);

    const std::string& DisplayName() const { return displayName; }
    const std::vector<TraitDefinition>& Traits() const { return traits; }
    std::vector<std::string> TraitIds() const;
    Building* Job() const;
    /// Only the survivor manager sets the job, so both ends of the link stay consistent.
    void SetJob(Building* building);
    bool Hungry() const override { return hungry; }
    int HungryDays() const { return hungryDays; }
    /// Written by the dawn feeding and the checkpoint restore.
    void SetHunger(bool isHungry, int days);
    bool IsFemale() const { return isFemale; }
    const std::vector<std::string>& AccessoryIds() const { return accessoryIds; }

    /// The summed value of the traits with that effect; with an output, only those that apply to it.
    float Sum(TraitEffect effect, std::optional<ResourceType> output = std::nullopt) const;
    bool Has(TraitEffect effect) const;
    /// The trait names joined with a space; empty without traits.
    std::string TraitText() const;
    /// One line per trait, "name：description" (the name alone without a description), or
    /// "普通人：没有特别的本事" without traits.
    std::string TraitDetail() const;

    std::span<const TraitDefinition> WorkerTraits() const override { return traits; }

    // This frame's state, for the tests and the HUD.
    bool Moving() const { return moving; }
    bool Working() const { return working; }
    /// Its model is shown (it has not gone into the beacon).
    bool Shown() const { return shown; }
    Vec3 WanderTarget() const { return wanderTarget; }
    float WorkBlend() const { return workBlend; }
    /// Where it stands to work at its job, or nothing without one.
    std::optional<Vec3> WorkSpot() const;
    SceneObject* Visual() const { return visual.Get(); }
    SurvivorWalk* Animator() const { return animator.Get(); }
    const std::vector<Handle<MeshRenderer>>& Renderers() const { return renderers; }

    ~Survivor() override;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    void BuildVisual(const std::shared_ptr<Material>& bodyMaterial, const SurvivorCatalog* catalog);
    bool BuildFromTemplate(const SurvivorCatalog& catalog);
    void BuildSimpleFigure(const std::shared_ptr<Material>& bodyMaterial);
    void PickWanderTarget();
    Vec3 BeaconPosition() const;
    float HexSize() const;
    float GroundAt(Vec3 position) const;
    void Walk(Vec3 target, float dt);
    void Face(Vec3 point, float rate, float dt);
    void Show(bool value);
    void AnimateFigure();
    void BendBones(float dt);
    void ReleaseJob();

    std::string displayName;
    std::vector<TraitDefinition> traits;
    Handle<Building> job;
    bool hungry = false;
    int hungryDays = 0;
    bool isFemale = false;
    std::vector<std::string> accessoryIds;

    Handle<HexGrid> grid;
    Handle<DayNightCycle> cycle;
    Handle<SceneObject> corvane;
    bool hasCorvane = false;
    Handle<SceneObject> visual;
    std::vector<Handle<MeshRenderer>> renderers;
    Handle<SurvivorWalk> animator;
    Handle<SceneObject> spine;
    Handle<SceneObject> head;
    Handle<SceneObject> leftArm;
    Handle<SceneObject> rightArm;

    Vec3 wanderTarget{0};
    float wanderTimer = 0;
    float phase = 0;
    bool moving = false;
    bool working = false;
    bool shown = true;
    float workBlend = 0;
};

/*
 * Runs one survivor: each frame it chooses a goal, walks there, settles on the ground and shows or
 * hides the figure. Init comes first, as OnUpdate does nothing without a grid. OnUpdate leaves its
 * findings in the moving and working flags, which AnimateFigure reads in the same frame and
 * BendBones in the late update. The figure comes from a model template or, failing that, from
 * primitives; either way its renderers are gathered in one list for Show. The building also points
 * back at its worker, so giving up a job goes through ReleaseJob.
 */
#include "island/survivors/survivor.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/buildings/building.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/survivors/accessory_fitting.h"
#include "island/survivors/survivor_appearance.h"
#include "island/survivors/survivor_catalog.h"
#include "island/survivors/survivor_look.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/models/model_bounds.h"
#include "presentation/models/model_template.h"
#include "presentation/models/survivor_walk.h"
#include "presentation/quality/graphics_quality.h"

#include <algorithm>
#include <cmath>

namespace {

const Vec3 Up{0, 1, 0};
const Vec3 WorldForward{0, 0, 1};

/// The beacon is on top of the building when nearer than this, and the survivor faces the world's forward.
constexpr float BeaconOnBuilding = 0.1f;
constexpr float TurnRate = 10;
constexpr float FaceJobRate = 8;
constexpr float FaceJobSquared = 0.001f;
constexpr float SettleRate = 12;
// Each survivor draws a random offset up to this many seconds, so that a group does not bow and
// breathe in step.
constexpr float PhaseSpan = 10;
constexpr float AnimatorHeadStart = 3;
constexpr float AnimatorSpeedMin = 0.92f;
constexpr float AnimatorSpeedMax = 1.08f;

// The simple figure: a capsule body, a ball head and a flat cap a shade darker than the clothes.
constexpr Vec3 FigureBodyAt{0, 0.17f, 0};
constexpr Vec3 FigureBodySize{0.15f, 0.17f, 0.15f};
constexpr Vec3 FigureHeadAt{0, 0.42f, 0};
constexpr float FigureHeadSize = 0.15f;
constexpr Vec3 FigureCapAt{0, 0.5f, 0};
constexpr Vec3 FigureCapSize{0.16f, 0.04f, 0.16f};
constexpr float CapShade = 0.7f;

// The simple figure's motions, in degrees, world units and radians a second.
constexpr float WaddleRate = 9;
constexpr float WaddleRoll = 6;
constexpr float WaddleHop = 0.035f;
constexpr float BowRate = 6;
constexpr float BowDegrees = 25;
constexpr float BreathRate = 2;
constexpr float BreathRise = 0.008f;
constexpr float HungryTilt = 10;

// A template's work motion, laid over its walk.
constexpr float WorkBlendRate = 4;
constexpr float WorkBlendFloor = 0.001f;
constexpr float SpineBendSwing = 22;
constexpr float SpineBendRest = 12;
constexpr float ArmBend = -55;
constexpr float HungryHeadBend = 18;

Vec3 Flat(Vec3 v) {
    return Vec3(v.x, 0, v.z);
}

// The height of the tallest single renderer, not of the whole stack: parts 0.3 and 0.2 high give
// 0.3.
float TallestRenderer(const SceneObject& object) {
    std::vector<MeshRenderer*> list;
    object.GetComponentsInChildren(list, true);
    float tallest = 0;
    for (const MeshRenderer* r : list)
        if (auto box = ModelBounds::Of(*r)) tallest = std::max(tallest, box->max.y - box->min.y);
    return tallest;
}

/// The highest top of the model's renderers. Rigid parts are not skinned, so their boxes are the body.
float HeadTop(const SceneObject& model) {
    std::vector<MeshRenderer*> list;
    model.GetComponentsInChildren(list, true);
    float top = model.Position().y;
    bool any = false;
    for (const MeshRenderer* r : list) {
        auto box = ModelBounds::Of(*r);
        if (!box) continue;
        // The first box replaces the starting height, which would otherwise win whenever the
        // model's boxes all lie below its origin.
        top = any ? std::max(top, box->max.y) : box->max.y;
        any = true;
    }
    return top;
}

}  // namespace

// The name and traits are stored before the figure is built, because the look is derived from
// them; the grid and beacon are stored before the first wander target, which needs both.
void Survivor::Init(std::string name, std::vector<TraitDefinition> traitList, HexGrid* island, DayNightCycle* clock,
                    SceneObject* beacon, const std::shared_ptr<Material>& bodyMaterial,
                    const SurvivorCatalog* catalog) {
    displayName = std::move(name);
    traits = std::move(traitList);
    grid = island;
    cycle = clock;
    corvane = beacon;
    phase = Random::Range(0.0f, PhaseSpan);
    Owner().SetName("Survivor " + displayName);
    BuildVisual(bodyMaterial, catalog);
    PickWanderTarget();
}

std::vector<std::string> Survivor::TraitIds() const {
    std::vector<std::string> ids;
    for (const TraitDefinition& t : traits) ids.push_back(t.id);
    return ids;
}

Building* Survivor::Job() const {
    return job.Get();
}

// Sets only the survivor's side of the link; the building's worker is not touched here.
void Survivor::SetJob(Building* building) {
    job = building;
}

void Survivor::SetHunger(bool isHungry, int days) {
    hungry = isHungry;
    hungryDays = std::max(0, days);
}

float Survivor::Sum(TraitEffect effect, std::optional<ResourceType> output) const {
    return SumTraits(traits, effect, output);
}

bool Survivor::Has(TraitEffect effect) const {
    return HasTrait(traits, effect);
}

std::string Survivor::TraitText() const {
    std::string text;
    for (const TraitDefinition& t : traits) text += (text.empty() ? "" : " ") + t.displayName;
    return text;
}

// One line per trait, its name followed by a colon and the description; a trait without a
// description shows its name alone.
std::string Survivor::TraitDetail() const {
    if (traits.empty()) return "普通人：没有特别的本事";
    std::string text;
    for (std::size_t i = 0; i < traits.size(); ++i) {
        if (i > 0) text += "\n";
        text += traits[i].displayName;
        if (!traits[i].description.empty()) text += "：" + traits[i].description;
    }
    return text;
}

// Without a beacon the world's origin stands in, and wandering and the return at night both centre
// there.
Vec3 Survivor::BeaconPosition() const {
    const SceneObject* beacon = corvane.Get();
    return beacon != nullptr ? beacon->Position() : Vec3(0);
}

float Survivor::HexSize() const {
    const HexGrid* g = grid.Get();
    return g != nullptr ? g->settings.hexSize : 1.0f;
}

// A point beside the building on the side that faces the beacon. For a building at (3, 0, 4) and a
// beacon at the origin, the offset runs along (-0.6, 0, -0.8). Empty only when there is no job.
std::optional<Vec3> Survivor::WorkSpot() const {
    const Building* b = job.Get();
    if (b == nullptr) return std::nullopt;
    const Vec3 centre = b->Owner().Position();
    const Vec3 toBeacon = Flat(BeaconPosition() - centre);
    const Vec3 side = glm::length(toBeacon) < BeaconOnBuilding ? WorldForward : Math::Normalize(toBeacon);
    return centre + side * (WorkSpotShare * HexSize());
}

void Survivor::BuildVisual(const std::shared_ptr<Material>& bodyMaterial, const SurvivorCatalog* catalog) {
    isFemale = SurvivorLook::FemaleByName(displayName, catalog);
    // The figure hangs on a child so that hops, bows and tilts move the child alone and leave the
    // owner's position to the walking code.
    visual = &Owner().CreateChild("Visual");
    if (catalog != nullptr && BuildFromTemplate(*catalog)) return;
    BuildSimpleFigure(bodyMaterial);
}

bool Survivor::BuildFromTemplate(const SurvivorCatalog& catalog) {
    // In order of preference: the model for this survivor, then either gendered model, then the
    // common one. One path appears twice, which only repeats a failed lookup.
    const std::string* candidates[] = {isFemale ? &catalog.femaleModel : &catalog.maleModel, &catalog.maleModel,
                                       &catalog.femaleModel, &catalog.model};
    std::shared_ptr<ModelTemplate> model;
    for (const std::string* path : candidates)
        if ((model = ModelTemplate::Find(*path))) break;
    if (!model) return false;

    SceneObject& instance = model->Instantiate(visual.Get());
    // Stays empty for a template without a walk component; AnimateFigure then moves the whole
    // figure as it does the simple one, and no bones are bent.
    animator = instance.GetComponentInChildren<SurvivorWalk>(true);
    spine = SurvivorLook::FindBone(instance, "Spine02");
    head = SurvivorLook::FindBone(instance, "Head");
    leftArm = SurvivorLook::FindBone(instance, "L_Upperarm");
    rightArm = SurvivorLook::FindBone(instance, "R_Upperarm");

    const SurvivorLook look = SurvivorLook::For(displayName, TraitIds(), &catalog);
    // Coloured before the accessories are attached, while the instance holds the body alone.
    SurvivorAppearance::SetColors(instance, look.hair, look.top, look.bottom);

    AccessoryFitting::Models items;
    items.instantiate = [](const SurvivorAccessory& item) -> SceneObject* {
        // Created without a parent, since Attach poses the item in the world first and then hangs
        // it on its bone.
        const std::shared_ptr<ModelTemplate> t = ModelTemplate::Find(item.model);
        return t ? &t->Instantiate(nullptr) : nullptr;
    };
    items.height = TallestRenderer;
    // The head top is measured before the call starts attaching, so a hat does not raise it.
    accessoryIds = AccessoryFitting::Attach(Owner(), instance, look, HeadTop(instance), items);

    std::vector<MeshRenderer*> list;
    // Gathered after the accessories are on, so that Show hides them together with the body.
    instance.GetComponentsInChildren(list, true);
    for (MeshRenderer* r : list) renderers.emplace_back(r);

    if (SurvivorWalk* walk = animator.Get()) {
        // A random start and a slightly different pace keep survivors with the same walk out of
        // step.
        const float headStart = Random::Range(0.0f, AnimatorHeadStart);
        walk->Advance(headStart);
        walk->speed = Random::Range(AnimatorSpeedMin, AnimatorSpeedMax);
    }
    GraphicsQuality::ApplyTo(&instance);
    return true;
}

void Survivor::BuildSimpleFigure(const std::shared_ptr<Material>& bodyMaterial) {
    const int pick = Random::Range(0, static_cast<int>(ClothColors.size()));
    const Color cloth = ClothColors[static_cast<std::size_t>(pick)];
    // Makes one piece under the visual child and adds its renderer to the list for Show. The
    // colour is set on the renderer, so pieces sharing the body material can differ.
    const auto part = [this, &bodyMaterial](Primitives::Shape shape, const char* name, Vec3 at, Vec3 size,
                                            Color color) {
        SceneObject& piece = Primitives::CreateObject(shape, name, visual.Get());
        piece.SetLocalPosition(at);
        piece.SetLocalScale(size);
        auto* renderer = piece.GetComponent<MeshRenderer>();
        if (bodyMaterial) renderer->SetSharedMaterial(bodyMaterial);
        renderer->SetColor(BaseColorId, color);
        renderers.emplace_back(renderer);
    };
    part(Primitives::Shape::Capsule, "Body", FigureBodyAt, FigureBodySize, cloth);
    part(Primitives::Shape::Sphere, "Head", FigureHeadAt, Vec3(FigureHeadSize), SkinColor);
    part(Primitives::Shape::Cube, "Cap", FigureCapAt, FigureCapSize, cloth * CapShade);
}

// Picks a random direction and a distance between the near and far limits, counted in hex sizes
// around the beacon, and restarts the timer.
void Survivor::PickWanderTarget() {
    const Vec3 centre = BeaconPosition();
    const float angle = Random::Value() * 2 * Math::Pi;
    const float reach = Random::Range(WanderNear, WanderFar);
    const float radius = reach * HexSize();
    // Only x and z matter: the height is the ground's wherever the survivor walks.
    wanderTarget = centre + Vec3(std::cos(angle) * radius, std::sin(angle) * radius, std::sin(angle) * radius);
    wanderTimer = Random::Range(WanderSecondsMin, WanderSecondsMax);
}

float Survivor::GroundAt(Vec3 position) const {
    const HexGrid* g = grid.Get();
    const HexTile* tile = g != nullptr ? g->TryGetTile(g->CoordAt(position)) : nullptr;
    // Off the island, or without a grid, the ground counts as sand level.
    if (tile == nullptr) return HexGrid::HeightOf(TerrainType::Sand);
    return tile->Owner().Position().y + tile->TopHeight();
}

void Survivor::Face(Vec3 point, float rate, float dt) {
    const Vec3 direction = Flat(point - Owner().Position());
    // Straight above or below the point there is no direction to turn to, and normalizing a zero
    // vector would give no usable one.
    if (glm::dot(direction, direction) <= 0) return;
    const Quat goal = Math::LookRotation(Math::Normalize(direction), Up);
    // Covers a share of the remaining turn that depends on elapsed time, not on the frame count:
    // at rate 10 and 0.1 seconds about 63%.
    Owner().SetRotation(Math::Slerp(Owner().Rotation(), goal, 1 - std::exp(-rate * dt)));
}

void Survivor::Walk(Vec3 target, float dt) {
    Face(target, TurnRate, dt);
    const Vec3 at = Owner().Position();
    const Vec3 way = Flat(target - at);
    const float distance = glm::length(way);
    // Capped by the distance left, so a long frame lands on the target instead of beyond it. The
    // height is left to OnUpdate.
    const float step = std::min(distance, WalkSpeed * dt);
    Owner().SetPosition(at + Math::Normalize(way) * step);
}

void Survivor::ReleaseJob() {
    // The building is cleared only if it still names this survivor, so a successor keeps the post.
    // A second call finds no job and changes nothing.
    if (Building* b = job.Get(); b != nullptr && b->Worker() == static_cast<BuildingWorker*>(this))
        b->SetWorker(nullptr);
    job.Reset();
}

void Survivor::OnUpdate() {
    const float dt = Time::Delta();
    // Nothing moves while time stands still.
    if (dt <= 0 || !grid) return;

    // A building that is dead or has no health loses its worker. This comes before the job is read
    // below, so the rest of the frame sees the survivor as free.
    if (const Building* b = job.Get(); b != nullptr && (b->HealthOf() == nullptr || b->IsDead())) ReleaseJob();
    Building* work = job.Get();
    const DayNightCycle* clock = cycle.Get();
    // Without a clock it counts as day.
    const bool night = clock != nullptr && clock->Phase() == DayPhase::Night;
    const HexTile* workTile = work != nullptr ? work->Tile() : nullptr;
    // Work goes on through the night only for a survivor with the night shift trait whose building
    // stands on a lit tile.
    const bool shift = work != nullptr && Has(TraitEffect::NightShift) && workTile != nullptr && workTile->IsLit();

    Vec3 target;
    bool atWork = false;
    if (night && !shift) {
        target = BeaconPosition();
    } else if (work != nullptr) {
        // Has a value here, since the job was just found to be set.
        target = *WorkSpot();
        atWork = true;
    } else {
        // Runs down only while wandering, whether or not the target has been reached, so a
        // survivor may turn away halfway or linger on arrival.
        wanderTimer -= dt;
        if (wanderTimer <= 0) PickWanderTarget();
        target = wanderTarget;
    }

    moving = Math::DistanceXZ(Owner().Position(), target) > ArriveDistance;
    if (moving) {
        Walk(target, dt);
    } else if (atWork) {
        const Vec3 centre = work->Owner().Position();
        const Vec3 away = Flat(centre - Owner().Position());
        // Within about 0.03 units of the centre the direction is too short to turn by.
        if (glm::dot(away, away) > FaceJobSquared) Face(centre, FaceJobRate, dt);
    }

    // Read again because Walk may have moved the owner. The height then closes part of its gap to
    // the ground, about 45% in a 0.05 second frame, which smooths the step between tiles.
    Vec3 at = Owner().Position();
    const float settle = Math::Clamp01(1 - std::exp(-SettleRate * dt));
    at.y += (GroundAt(at) - at.y) * settle;
    Owner().SetPosition(at);

    // Off shift at night, a survivor close enough to the beacon counts as inside and disappears
    // from view. At dawn the condition fails and it is shown again.
    Show(!(night && !shift && Math::DistanceXZ(at, BeaconPosition()) < InsideDistance));
    // The building is asked only when atWork is set, which implies that there is one.
    working = atWork && !moving && work->IsWorking();
    AnimateFigure();
}

void Survivor::Show(bool value) {
    // Renderers are touched only when the visibility changes, not every frame.
    if (shown == value) return;
    shown = value;
    for (const Handle<MeshRenderer>& r : renderers)
        if (MeshRenderer* renderer = r.Get()) renderer->SetEnabled(value);
}

void Survivor::AnimateFigure() {
    SceneObject* body = visual.Get();
    if (body == nullptr) return;
    // A walk component animates the limbs itself, so it gets only the moving flag and the visual
    // child is held at rest.
    if (SurvivorWalk* walk = animator.Get()) {
        walk->SetBool(MovingId, moving);
        body->SetLocalPosition(Vec3(0));
        body->SetLocalRotation(Quat(1, 0, 0, 0));
        return;
    }
    const float t = Time::Now() + phase;
    Quat motion(1, 0, 0, 0);
    Vec3 offset(0);
    if (moving) {
        motion = Math::AngleAxis(WaddleRoll * std::sin(WaddleRate * t), Vec3(0, 0, 1));
        // The absolute value gives two hops for each full roll from side to side, one per step.
        offset.y = std::abs(std::sin(WaddleRate * t)) * WaddleHop;
    } else if (working) {
        // The negative half of the wave is cut off: the figure bows up to 25 degrees and rises,
        // then stays upright for as long.
        motion = Math::AngleAxis(std::max(0.0f, std::sin(BowRate * t)) * BowDegrees, Vec3(1, 0, 0));
    } else {
        offset.y = std::sin(BreathRate * t) * BreathRise;
    }
    // Laid over whichever motion was chosen. Both tilts share an axis when working, so a hungry
    // worker reaches 25 + 10 = 35 degrees.
    if (hungry) motion = motion * Math::AngleAxis(HungryTilt, Vec3(1, 0, 0));
    body->SetLocalPosition(offset);
    body->SetLocalRotation(motion);
}

void Survivor::OnLateUpdate() {
    if (!animator) return;
    BendBones(Time::Delta());
}

// The walk has posed the bones this frame; the work and hunger bends are laid on top in world space, about
// the survivor's own right axis, so they read the same whichever way the model's bones point.
void Survivor::BendBones(float dt) {
    // At 4 a second the work pose fades in or out over a quarter of a second.
    workBlend = Math::MoveTowards(workBlend, working ? 1.0f : 0.0f, WorkBlendRate * dt);
    const Vec3 axis = Owner().Right();
    const auto bend = [&axis](const Handle<SceneObject>& bone, float degrees) {
        // Multiplied on the left, which turns the bone about the world axis given instead of its
        // own.
        if (SceneObject* b = bone.Get()) b->SetRotation(Math::AngleAxis(degrees, axis) * b->Rotation());
    };
    if (workBlend > WorkBlendFloor) {
        const float s = std::max(0.0f, std::sin(BowRate * (Time::Now() + phase)));
        const float w = workBlend * s;
        // At full blend the spine swings between 12 and 34 degrees, while the arms go from 0 to
        // -55 on the same beat.
        bend(spine, workBlend * (SpineBendSwing * w + SpineBendRest));
        bend(leftArm, ArmBend * w);
        bend(rightArm, ArmBend * w);
    }
    // Does not fade in: the head drops as soon as hunger is set.
    if (hungry) bend(head, HungryHeadBend);
}

void Survivor::OnDestroy() {
    // Frees the building's post, so it does not keep pointing at a survivor that is gone.
    ReleaseJob();
}

Survivor::~Survivor() {
    // Has no effect if OnDestroy already gave the job up.
    ReleaseJob();
}

/*
 * Shows one building of the rules as a scene object with a model, a rack of crates and effects.
 * Create places it and builds the model; after that OnLateUpdate compares the state's counts with
 * those last shown and plays or redraws the difference, so the rules never have to call the model
 * when goods move. Demolish cuts the link to the state at once, while the object itself lives on
 * until its collapse is over. A null state therefore means a building on its way out.
 */
#include "harbor/world/harbor_building.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_part_animator.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/hex/hex_area.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/building_animator.h"

#include <glm/geometric.hpp>

#include <cstdlib>
#include <numeric>

namespace {

const Vec3 Up{0, 1, 0};
const Vec3 CrateRack{0.45f, 0, -0.4f};
constexpr int CrateYawStep = 17;
constexpr int CrateYawRange = 30;
const Color NoGoodCrate{0.6f, 0.6f, 0.6f, 1};

// A new building's arrival: a puff of dust, sparks rising, a ring on the ground and the build sound.
constexpr float PuffLift = 0.05f;
const Color PuffColor{0.85f, 0.78f, 0.62f, 0.8f};
constexpr float PuffRadius = 0.45f;
constexpr int PuffCount = 18;
constexpr float PuffSpeed = 2.5f;
constexpr float SparkLift = 0.4f;
constexpr int SparkCount = 10;
const Color SparkColor{1, 0.85f, 0.5f, 1};
constexpr float SparkSpeed = 3;
constexpr float SparkSize = 0.05f;
constexpr float SparkLife = 0.4f;
constexpr float SparkSpread = 0.7f;
constexpr float SparkGravity = 1.2f;
constexpr float RingLift = 0.04f;
constexpr float RingRadius = 0.9f;
const Color RingColor{1, 0.9f, 0.6f, 0.85f};
constexpr float RingSeconds = 0.4f;
constexpr float RingWidth = 0.1f;
constexpr float BuildVolume = 0.6f;
constexpr float BuildPitch = 0.08f;

// What it made: a star at the model's top in the good's colour.
constexpr float StarSize = 0.5f;
constexpr float StarSeconds = 0.12f;
constexpr float StarIntensity = 2.2f;

// Its end: smoke where it stood and a thud.
constexpr float RuinLift = 0.4f;
constexpr int RuinPuffs = 5;
const Color RuinColor{0.6f, 0.55f, 0.5f, 0.6f};
constexpr float RuinSize = 0.7f;
constexpr float RuinLife = 1.2f;
constexpr float RuinSpread = 0.3f;
constexpr float RuinVolume = 0.4f;
constexpr float RuinPitch = 0.08f;

// Imported models are turned a little either way from facing the camera; code-built ones a whole sixth.
constexpr int ImportedYawChoices = 3;
constexpr float ImportedYawStep = 30;
constexpr int SixthTurns = 6;
constexpr float SixthDegrees = 60;
constexpr int TurnSeedR = 3;
constexpr int TurnSeedQ = 7;
constexpr float SameSpot = 0.1f;

bool FacesWater(HarborShape shape) {
    return shape == HarborShape::Fishery || shape == HarborShape::Dock || shape == HarborShape::Shipyard;
}

// Adds up all goods into one number, so a rise in one good and an equal fall in another within the
// same frame show as no change.
int StockSum(const HarborBuildingState& s) {
    int sum = 0;
    for (HarborGood good : HarborGoods::All()) sum += s.Stock(good);
    return sum;
}

}  // namespace

HarborBuilding& HarborBuilding::Create(HarborBuildingState& buildingState, const HexTile& tile, const HexGrid& grid,
                                       SceneObject& parent, bool instant, const Borrow& borrow) {
    SceneObject& root = parent.CreateChild(buildingState.Def().name);
    root.SetPosition(tile.Owner().Position() + Up * tile.TopHeight());
    auto& building = root.AddComponent<HarborBuilding>();
    // BuildVisual reads the definition and coordinate through state, so this must be set first.
    building.state = &buildingState;
    building.BuildVisual(grid, borrow);
    // No tree or rock of the island's dressing grows through a building, nor, for the fixed buildings that
    // stand for the harbor itself, around it.
    if (HexTile* own = grid.TryGetTile(tile.Coord())) own->ClearRemovableProps();
    if (buildingState.Def().fixedBuilding)
        for (HexCoord c : HexCoord::Area(tile.Coord(), 1))
            if (HexTile* near = grid.TryGetTile(c)) {
                near->ClearTrees();
                near->ClearRemovableProps();
            }

    auto& animator = root.AddComponent<BuildingAnimator>();
    animator.Init(nullptr);
    building.anim = Handle<BuildingAnimator>(animator);
    if (instant)
        animator.SkipPop();
    else
        building.Announce(grid);

    SceneObject& rack = root.CreateChild("Crates");
    rack.SetLocalPosition(CrateRack);
    building.crateRoot = Handle<SceneObject>(rack);
    // Starting from the present counts keeps a building that already holds goods from flashing a
    // star or squashing on its first frame.
    building.shownOutput = buildingState.output;
    building.shownStock = StockSum(buildingState);
    building.RefreshCrates();
    return building;
}

void HarborBuilding::BuildVisual(const HexGrid& grid, const Borrow& borrow) {
    const HarborBuildingDef& def = state->Def();
    SceneObject& visual = Owner().CreateChild("Visual");
    // The callback runs only when the definition names a visual and a callback was given; if it
    // answers false, the shape's own model is built into the same object.
    const bool borrowed = !def.borrowVisual.empty() && borrow && borrow(def.borrowVisual, visual);
    if (!borrowed) HarborVisuals::Build(def.shape, visual);

    const HexCoord c = state->Coord();
    // The turn comes from the coordinate alone, so a tile gives the same turn each time. The
    // absolute value keeps the remainders below from going negative: q 2 and r -1 give |-3 + 14| =
    // 11.
    const int turn = std::abs(TurnSeedR * c.r + TurnSeedQ * c.q);
    const std::shared_ptr<const HarborModelCatalog> imported = HarborModelCatalog::Current();
    if (FacesWater(def.shape)) {
        visual.SetRotation(Math::LookRotation(WaterDirection(grid, Owner().Position(), c.q, c.r), Up));
    } else if (imported && imported->Find(def.shape) != nullptr) {
        // The remainder is taken before the 1 is subtracted, so the choices are -30, 0 and 30
        // degrees; a turn of 11 gives 2 - 1, or 30.
        visual.SetRotation(
            HarborVisuals::FacingCamera(static_cast<float>(turn % ImportedYawChoices - 1) * ImportedYawStep));
    } else {
        // A turn of 11 leaves 5 sixths here, or 300 degrees.
        visual.SetLocalRotation(Math::AngleAxis(static_cast<float>(turn % SixthTurns) * SixthDegrees, Up));
    }
    HarborModelServices::ApplyQuality(visual);
    HarborBuildingState* rules = state;
    // The model outlives its rules for the length of the collapse; by then its parts are stopping anyway.
    Handle<HarborBuilding> self(*this);
    // The order of the tests matters. Demolish clears state, so the comparison fails and Busy is
    // not called on rules that may already be destroyed; the handle covers the component itself
    // being gone.
    HarborPartAnimator::AttachAll(visual, [self, rules] {
        const HarborBuilding* b = self.Get();
        return b != nullptr && b->state == rules && rules->Busy();
    });
}

// Gives a level unit vector towards the nearest water tile within the search radius, nearest by
// hex steps rather than by world distance. With no water in reach it falls back to +Z, so the
// caller always has a direction to look in.
Vec3 HarborBuilding::WaterDirection(const HexGrid& grid, Vec3 from, int q, int r) {
    const HexCoord centre{q, r};
    std::optional<Vec3> best;
    int bestDistance = 0;
    for (HexCoord c : HexCoord::Area(centre, WaterSearchRadius)) {
        const HexTile* tile = grid.TryGetTile(c);
        if (tile == nullptr || tile->Terrain() != TerrainType::Water) continue;
        const Vec3 at = tile->Owner().Position();
        // A tile at the building's own spot would leave a vector of almost no length to normalize.
        if (Math::DistanceXZ(at, from) <= SameSpot) continue;
        const int distance = HexCoord::Distance(centre, c);
        // On a tie the first tile found stays, so the facing follows the order of the area walk.
        if (best && distance >= bestDistance) continue;
        best = Math::Normalize(Vec3(at.x - from.x, 0, at.z - from.z));
        bestDistance = distance;
    }
    return best.value_or(Vec3(0, 0, 1));
}

void HarborBuilding::Announce(const HexGrid& grid) {
    const Vec3 base = Owner().Position();
    DustPuff::Spawn(base + Up * PuffLift, FxKit::SmokeMaterial(), PuffColor, PuffRadius, PuffCount, PuffSpeed);
    FxKit::Sparks(base + Up * SparkLift, SparkCount, SparkColor, SparkSpeed, SparkSize, SparkLife, Up, SparkSpread,
                  SparkGravity);
    ImpactFx::Ring(base + Up * RingLift, RingRadius * grid.Map().HexSize(), RingColor, RingSeconds, RingWidth);
    Sfx::Play(SfxId::Build, BuildVolume, BuildPitch);
}

float HarborBuilding::Height() const {
    const BuildingAnimator* a = anim.Get();
    // Without an animator a height of 1 stands in, so the star in Produced still has a place.
    return a != nullptr ? a->Height() : 1.0f;
}

void HarborBuilding::RefreshCrates() {
    SceneObject* rack = crateRoot.Get();
    if (rack == nullptr || state == nullptr) return;
    const HarborBuildingDef& def = state->Def();
    const Color color = def.produces ? HarborGoods::ColorOf(def.output) : NoGoodCrate;
    while (static_cast<int>(crates.size()) < state->output) {
        const int i = static_cast<int>(crates.size());
        // Whole layers: the crate's layer is its number divided down.
        const int layer = i / CratesPerLayer;
        // Columns fill before layers: if a layer held three, crate 7 would stand in column 1 of
        // layer 2.
        const Vec3 at(static_cast<float>(i % CratesPerLayer) * CrateColumnStep,
                      static_cast<float>(layer) * CrateLayerStep, 0);
        // The yaw makes the pile look uneven yet repeatable: crates 0 to 3 are turned 0, 17, 4 and
        // 21 degrees.
        SceneObject& crate =
            HarborVisuals::Crate(*rack, at, CrateSize, color, static_cast<float>(CrateYawStep * i % CrateYawRange));
        HarborModelServices::ApplyQuality(crate);
        crates.emplace_back(crate);
    }
    // The floor of 0 matters: with an output of -1 an empty list would still count as too long,
    // and back() would be called on nothing.
    while (static_cast<int>(crates.size()) > std::max(0, state->output)) {
        if (SceneObject* last = crates.back().Get()) World::Destroy(*last);
        crates.pop_back();
    }
}

void HarborBuilding::Produced() {
    if (BuildingAnimator* a = anim.Get()) a->Squash();
    const HarborBuildingDef& def = state->Def();
    const Color color = def.produces ? HarborGoods::ColorOf(def.output) : NoGoodCrate;
    FxKit::Star(Owner().Position() + Up * Height(), StarSize, color, StarSeconds, StarIntensity);
}

void HarborBuilding::OnLateUpdate() {
    if (state == nullptr) return;
    // The rules change the counts; the model shows what changed since the last frame.
    const int stock = StockSum(*state);
    // Only a rise counts as production. Going from 2 to 3 plays the star and adds a crate; going
    // from 3 to 2 just removes one.
    if (state->output > shownOutput && state->Def().produces) Produced();
    if (stock > shownStock)
        if (BuildingAnimator* a = anim.Get()) a->Squash();
    if (state->output != shownOutput) RefreshCrates();
    // Stored after falls as well as rises, or the next rise would be measured from an old peak and
    // missed.
    shownOutput = state->output;
    shownStock = stock;
}

void HarborBuilding::Demolish() {
    // Cleared before anything else, because the rules destroy their building soon after while this
    // object goes on collapsing; OnLateUpdate and the part animators stop on it.
    state = nullptr;
    const Vec3 base = Owner().Position() + Up * RuinLift;
    FxKit::Smoke(base, RuinPuffs, RuinColor, RuinSize, RuinLife, RuinSpread);
    Sfx::Play(SfxId::Hit, RuinVolume, RuinPitch);
    // The callback may run much later, so it holds a handle and does nothing if the object has
    // gone in the meantime.
    Handle<SceneObject> self(Owner());
    auto destroy = [self] {
        if (SceneObject* o = self.Get()) World::Destroy(*o);
    };
    // With no animator there is no collapse to wait for, and the object is destroyed at once.
    if (BuildingAnimator* a = anim.Get())
        a->Collapse(destroy);
    else
        destroy();
}

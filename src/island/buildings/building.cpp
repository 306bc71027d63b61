/*
 * Runs one building on a hex tile from setup to collapse: it produces resources, upgrades, gives
 * light and dies. Init wires the tile, bank, clock, animator and health, and OnUpdate does nothing
 * until a definition is set. Each update then either advances an upgrade or fills a timer that
 * Payout turns into resources. Death arrives through the health component's Died signal, also when
 * Demolish causes it, and Die undoes the ties to worker, tile, light and list. Enabled buildings
 * share the active list, from which Housing works out its synergy bonus.
 */
#include "island/buildings/building.h"

#include "defence/relics/relic_inventory.h"
#include "defence/towers/synergy_site.h"
#include "defence/towers/tower_synergy.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_worker.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/run/resource_info.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/sfx.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_part_animator.h"
#include "presentation/models/production_pile.h"
#include "ui/kit/floating_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr Vec3 Up{0, 1, 0};
// Stands in for the manned speed when the scene sets no mannedSpeed hook.
constexpr float NoCatalogMannedSpeed = 1.5f;
constexpr float HitRadius = 0.5f;
constexpr float MinBarHeight = 1.1f;
constexpr float BarAboveModel = 0.3f;

constexpr float PayoutTextRise = 0.9f;
constexpr float PayoutTextScale = 0.85f;
constexpr float BurstRise = 0.3f;
constexpr float StarSize = 0.7f;
constexpr float StarDuration = 0.14f;
constexpr float StarIntensity = 2.5f;
constexpr int PayoutSparks = 5;
constexpr float PayoutSparkHeight = 0.8f;
constexpr float PayoutSparkSpeed = 2.5f;
constexpr float SparkSize = 0.04f;
constexpr float SparkLife = 0.4f;
constexpr float PayoutSparkSpread = 0.6f;
constexpr float SparkGravity = 1;

constexpr float UpgradeDustPerSecond = 4;
constexpr int UpgradeDustCount = 6;
constexpr float LowDustRise = 0.2f;
constexpr Color UpgradeDustColor{0.75f, 0.68f, 0.55f, 0.6f};
constexpr float UpgradeDustRadius = 0.5f;
constexpr float UpgradeDustSpeed = 1.5f;
constexpr float UpgradeRingRadius = 0.9f;
constexpr Color UpgradeRingColor{1, 0.9f, 0.55f, 0.9f};
constexpr float UpgradeRingDuration = 0.5f;
constexpr float UpgradeRingWidth = 0.12f;
constexpr int UpgradeSparks = 10;
constexpr Color UpgradeSparkColor{1, 0.9f, 0.6f, 1};
constexpr float UpgradeSparkSpeed = 2.5f;
constexpr float UpgradeSparkSpread = 0.6f;
constexpr float UpgradeTextAboveBar = 0.3f;
constexpr Color UpgradeTextColor{1, 0.9f, 0.55f, 1};
constexpr float UpgradeTextScale = 1.3f;
constexpr float UpgradeDoneVolume = 0.6f;
constexpr float UpgradeStartVolume = 0.5f;
constexpr float PitchVariance = 0.08f;

constexpr int DeathDustCount = 30;
constexpr Color DeathDustColor{0.4f, 0.35f, 0.3f, 0.9f};
constexpr float DeathDustRadius = 0.6f;
constexpr float DeathDustSpeed = 3;
constexpr float DeathTextRise = 1.2f;
constexpr Color DemolishedColor{0.9f, 0.85f, 0.7f, 1};
constexpr Color DestroyedColor{1, 0.4f, 0.35f, 1};
constexpr int RefundDivisor = 2;
constexpr int SmallestRefund = 2;

}  // namespace

// Null entries and buildings without a tile or definition are skipped, so the result can be
// shorter than the list. Dead ones stay in, marked as not alive.
std::vector<SynergySite> Building::Sites(const std::vector<Building*>& list) {
    std::vector<SynergySite> sites;
    for (const Building* b : list) {
        const HexTile* t = b != nullptr ? b->tile.Get() : nullptr;
        if (t == nullptr || b->definition == nullptr) continue;
        SynergySite site;
        site.building = b;
        site.at = t->Coord();
        site.tower = b->definition->tower;
        site.housing = b->definition->housing;
        site.supportSpeed = b->definition->supportSpeed;
        site.alive = !b->IsDead();
        sites.push_back(site);
    }
    return sites;
}

void Building::Init(const BuildingDefinition& def, HexTile& onTile, HexGrid* islandGrid, ResourceBank* runBank,
                    DayNightCycle* clock, FloatingText* texts, const std::vector<MeshRenderer*>& modelRenderers,
                    const std::shared_ptr<Material>& projectileMaterial, const std::shared_ptr<Material>& dust,
                    const std::shared_ptr<Material>& propMaterial) {
    definition = &def;
    tile = &onTile;
    grid = islandGrid;
    bank = runBank;
    cycle = clock;
    floatingText = texts;
    dustMaterial = dust;
    for (MeshRenderer* r : modelRenderers) renderers.emplace_back(r);

    // Worked out once from the map around the tile. Without a grid it is 0, which keeps the
    // building from producing at all.
    outputPerCycle = islandGrid != nullptr ? def.ProductionAt(islandGrid->Map(), onTile.Coord()) : 0;

    BuildingAnimator& anim = Owner().AddComponent<BuildingAnimator>();
    anim.Init(this);
    animator = &anim;

    Health& hp = Owner().AddComponent<Health>();
    // The animator has to exist by now because the bar sits above its height. A model 2 high puts
    // the bar at 2.3, while one 0.5 high would give 0.8 and gets the minimum of 1.1.
    hp.Init(def.maxHealth, HitRadius, std::max(MinBarHeight, anim.Height() + BarAboveModel));
    health = &hp;
    hp.Damaged.Connect(*this, [this](float) {
        if (BuildingAnimator* a = animator.Get()) a->Shake();
    });
    hp.Died.Connect(*this, [this] { Die(); });

    // A building that yields nothing on this tile gets no pile, so Payout has to cope with a
    // missing one.
    if (def.produces && outputPerCycle > 0 && propMaterial) {
        ModelParts parts;
        const float hexSize = islandGrid != nullptr ? islandGrid->settings.hexSize : 1.0f;
        pile = &ProductionPile::Create(*this, propMaterial, hexSize, parts);
        for (const ModelPart& part : parts) {
            if (!part.renderer) continue;
            // Pile parts join the building's own renderers so that Die takes them off the tile
            // together with the model.
            renderers.push_back(part.renderer);
            onTile.AddDecoration(*part.renderer, part.color);
        }
    }

    BuildingPartAnimator::AttachAll(this);

    // Needs the grid and tile set above, since SetLightRadius returns silently without them.
    if (def.lightRadius > 0) SetLightRadius(def.lightRadius);

    if (def.IsTower() && BuildingHooks::Scene().addTower)
        BuildingHooks::Scene().addTower(*this, projectileMaterial, dust);

    if (def.ambientEffect != BuildingEffect::None) ambientFx = ParticleFx::CreateLoop(def.ambientEffect, Top(), dust);

    // Called last, so the hook sees the building with its health, light, pile and effects in
    // place.
    if (BuildingHooks::Scene().construct) BuildingHooks::Scene().construct(*this);
}

Vec3 Building::Top() const {
    const BuildingAnimator* anim = animator.Get();
    return Owner().Position() + Up * (anim != nullptr ? anim->Height() : 1.0f);
}

// A building without a health component counts as alive, which lets OnEnable list it before Init
// has run.
bool Building::IsDead() const {
    const Health* hp = health.Get();
    return hp != nullptr && hp->IsDead();
}

bool Building::IsWorking() const {
    const HexTile* t = tile.Get();
    return t != nullptr && t->IsLit() && !IsDead();
}

float Building::NightBlend() const {
    const DayNightCycle* clock = cycle.Get();
    return clock != nullptr ? clock->NightBlend() : 0.0f;
}

// Nothing means there is no tile, which callers can tell apart from a tile that is dark.
std::optional<bool> Building::TileLit() const {
    const HexTile* t = tile.Get();
    if (t == nullptr) return std::nullopt;
    return t->IsLit();
}

ResourceType Building::Output() const {
    return definition != nullptr ? definition->output : ResourceType::Wood;
}

float Building::Progress01() const {
    // A zero interval would divide by zero; the catalog refuses one, but a hand-made kind might carry it.
    if (definition == nullptr || !definition->produces || definition->interval <= 0) return 0;
    return timer / definition->interval;
}

// The assigned worker, or null at night unless a trait allows the night shift. Speed and output
// both ask here, so a resting worker adds neither bonus nor penalty. Without a clock the worker
// always counts.
BuildingWorker* Building::ActiveWorker() const {
    if (worker == nullptr) return nullptr;
    const DayNightCycle* clock = cycle.Get();
    if (clock != nullptr && clock->Phase() == DayPhase::Night &&
        !HasTrait(worker->WorkerTraits(), TraitEffect::NightShift))
        return nullptr;
    return worker;
}

// An unmanned building works at 1. With a worker at manned speed 1.5 and traits summing to 0.2,
// the speed is 1.5 * 1.2 = 1.8; hunger scales that, and the floor applies last, to manned
// buildings only.
float Building::WorkSpeed() const {
    const BuildingWorker* w = ActiveWorker();
    if (w == nullptr) return 1;
    const auto& hooks = BuildingHooks::Scene();
    float speed = hooks.mannedSpeed ? hooks.mannedSpeed() : NoCatalogMannedSpeed;
    speed *= 1 + SumTraits(w->WorkerTraits(), TraitEffect::WorkSpeedPercent);
    if (w->Hungry()) speed *= HungryWork;
    return std::max(SlowestWork, speed);
}

// Level 1 gives exactly 1; each further level adds the same step rather than compounding.
float Building::LevelOutputMultiplier() const {
    return 1 + OutputPerLevel * static_cast<float>(level - 1);
}

// Relics and level scale the base first, then the worker's percentage, and the flat bonus comes
// last so nothing multiplies it. Base 4 with multipliers of 1, a 0.25 trait and a flat 1 gives 4 *
// 1.25 + 1 = 6.
int Building::EffectiveOutput() const {
    if (definition == nullptr || !definition->produces) return 0;
    float amount = static_cast<float>(outputPerCycle) * RelicInventory::ProductionMultiplier(definition->output) *
                   LevelOutputMultiplier();
    if (const BuildingWorker* w = ActiveWorker()) {
        amount = amount * (1 + SumTraits(w->WorkerTraits(), TraitEffect::ProductionPercent)) +
                 SumTraits(w->WorkerTraits(), TraitEffect::ProductionFlat, definition->output);
    }
    // Halves go to the even number, so 2.5 pays 2 and 3.5 pays 4. The minimum of 1 would also turn
    // a base of 0 into 1, which is why OnUpdate and SkipDayOutput test outputPerCycle before they
    // get here.
    return std::max(1, Numbers::RoundToEven(amount));
}

// Real seconds at the present speed: interval 10, timer 4 and speed 1.5 leave 6 / 1.5 = 4. The
// answer shifts when the worker or the day phase changes.
float Building::SecondsToNext() const {
    if (definition == nullptr || !definition->produces) return 0;
    return std::max(0.0f, definition->interval - timer) / WorkSpeed();
}

int Building::Housing() const {
    if (definition == nullptr || definition->housing <= 0) return 0;
    int beds = definition->housing + HousingPerLevel * (level - 1);
    // The bonus is reckoned from the base housing, not from the beds that levels added. A dead
    // building keeps its own beds in this count but gets no bonus.
    if (const HexTile* t = tile.Get(); t != nullptr && !IsDead())
        beds += TowerSynergy::HousingBonus(definition->housing, t->Coord(), Sites(active), this);
    return beds;
}

float Building::UpgradeProgress01() const {
    if (!IsUpgrading()) return 0;
    return std::clamp(upgradeT / upgradeDuration, 0.0f, 1.0f);
}

float Building::UpgradeSecondsLeft() const {
    if (!IsUpgrading()) return 0;
    return std::max(0.0f, upgradeDuration - upgradeT);
}

// Only begins the countdown; the level rises in CompleteUpgrade. A call during a running upgrade
// restarts the time and replaces the earlier callback, which then never runs.
void Building::StartUpgrade(float duration, std::function<void()> onDone) {
    upgradeDone = std::move(onDone);
    upgradeT = 0;
    upgradeDuration = std::max(ShortestUpgrade, duration);
    if (BuildingAnimator* anim = animator.Get()) anim->Squash();
    Sfx::Play(SfxId::Build, UpgradeStartVolume, PitchVariance);
}

// Progress is in seconds of the interval, not a fraction. With interval 10, a saved 15 becomes 10,
// so the first working update pays out; a level of 0 becomes 1.
void Building::RestoreLevel(int restoredLevel, float productionProgress) {
    level = std::max(1, restoredLevel);
    const float interval = definition != nullptr ? definition->interval : 0.0f;
    timer = std::clamp(productionProgress, 0.0f, std::max(0.0f, interval));
}

// A radius of 0 or less takes the light away. Dead buildings are refused, so a late call cannot
// bring back the light that Die removed.
void Building::SetLightRadius(int radius) {
    HexGrid* g = grid.Get();
    const HexTile* t = tile.Get();
    if (g == nullptr || t == nullptr || IsDead()) return;
    if (radius <= 0)
        g->RemoveLightSource(this);
    else
        g->SetLightSource(this, t->Coord(), radius);
}

std::vector<ResourceAmount> Building::DemolishRefund() const {
    std::vector<ResourceAmount> refund;
    if (definition == nullptr) return refund;
    for (const ResourceAmount& entry : definition->cost) {
        // Integer division rounds down: a cost of 7 returns 3, while a cost of 3 halves to 1 and
        // is left out.
        const int half = entry.amount / RefundDivisor;
        if (half < SmallestRefund) continue;
        ResourceAmount back = entry;
        back.amount = half;
        refund.push_back(back);
    }
    return refund;
}

// Does nothing on a building that is already dead, so the refund cannot be paid twice.
void Building::Demolish(ResourceBank* refundTo) {
    Health* hp = health.Get();
    if (hp == nullptr || hp->IsDead()) return;
    // Set before the damage because Die reads it to choose between the demolished and the
    // destroyed text.
    demolished = true;
    if (refundTo != nullptr)
        for (const ResourceAmount& entry : DemolishRefund()) refundTo->Add(entry.type, entry.amount);
    // One more than the current health, so the blow exceeds what is left.
    hp->Damage(hp->Current() + 1);
}

// Moves the timer as if the seconds had passed and returns the amount earned without paying it;
// the caller must credit it. The whole span is valued at the present speed and output.
int Building::SkipDayOutput(float seconds) {
    if (definition == nullptr || !definition->produces || IsUpgrading() || !IsWorking() || outputPerCycle <= 0)
        return 0;
    const float s = std::max(0.0f, seconds);
    const float interval = std::max(ShortestInterval, definition->interval);
    // With timer 4, interval 10 and 30 seconds at speed 1.5, the total is 49: four cycles are paid
    // and 9 stays on the timer.
    const float total = timer + s * WorkSpeed();
    const float cycles = std::floor(total / interval);
    // The clamp catches float rounding that could push the remainder slightly outside the
    // interval.
    timer = std::clamp(total - interval * cycles, 0.0f, interval);
    return static_cast<int>(cycles) * EffectiveOutput();
}

// Output falls back to wood without a definition, but the amount is then 0 and the bank is left
// alone.
void Building::CompensateDay(float seconds) {
    const ResourceType output = Output();
    const int amount = SkipDayOutput(seconds);
    if (ResourceBank* b = bank.Get(); b != nullptr && amount > 0) b->Add(output, amount);
}

void Building::OnEnable() {
    // A building enters the list once at most, and a dead one that is enabled again stays out.
    if (!IsDead() && std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void Building::OnDisable() {
    Unlist();
}

void Building::Unlist() {
    std::erase(active, this);
}

// The list holds raw pointers, so the entry must go before the memory does. Unlisting again after
// OnDisable or Die finds nothing and changes nothing.
Building::~Building() {
    Unlist();
}

void Building::OnDestroy() {
    Unlist();
    if (HexGrid* g = grid.Get()) g->RemoveLightSource(this);
    if (SceneObject* loop = ambientFx.Get()) World::Destroy(*loop);
}

void Building::OnUpdate() {
    if (definition == nullptr || IsDead()) return;
    const float dt = Time::Delta();
    // An upgrade stops production but leaves the timer as it was, so the cycle resumes where it
    // paused. It also advances on a dark tile, as the light is checked only further down.
    if (IsUpgrading()) {
        AdvanceUpgrade(dt);
        return;
    }
    if (!definition->produces || outputPerCycle <= 0 || !IsWorking()) return;
    Produce(dt);
}

void Building::Produce(float dt) {
    timer += dt * WorkSpeed();
    if (timer < definition->interval) return;
    // Subtracting keeps the surplus: 5.2 against an interval of 5 leaves 0.2. At most one payout
    // happens per update, so a surplus of a full interval or more waits for the next one.
    timer -= definition->interval;
    Payout();
}

void Building::Payout() {
    const ResourceType output = definition->output;
    const int amount = EffectiveOutput();
    if (ResourceBank* b = bank.Get()) b->Add(output, amount);

    const Vec3 at = Owner().Position();
    const Color color = ResourceInfo::ColorOf(output);
    Text(at + Up * PayoutTextRise, fmt::format("+{0} {1}", amount, ResourceInfo::Name(output)), color, PayoutTextScale);
    ParticleFx::Burst(definition->produceEffect, at + Up * BurstRise, dustMaterial);
    const BuildingAnimator* anim = animator.Get();
    const float height = anim != nullptr ? anim->Height() : 1.0f;
    FxKit::Star(Top(), StarSize, color, StarDuration, StarIntensity);
    FxKit::Sparks(at + Up * (PayoutSparkHeight * height), PayoutSparks, color, PayoutSparkSpeed, SparkSize, SparkLife,
                  Up, PayoutSparkSpread, SparkGravity);
    if (BuildingAnimator* a = animator.Get()) a->Squash();
    if (ProductionPile* p = pile.Get()) p->Collect();
}

void Building::AdvanceUpgrade(float dt) {
    upgradeT += dt;
    // The chance scales with the frame time, so the rate does not depend on the frame rate: at
    // 0.02 seconds it is 8 percent per frame, or about four puffs a second.
    if (Random::Value() < UpgradeDustPerSecond * dt)
        DustPuff::Spawn(Owner().Position() + Up * LowDustRise, dustMaterial, UpgradeDustColor, UpgradeDustRadius,
                        UpgradeDustCount, UpgradeDustSpeed);
    if (upgradeT < upgradeDuration) return;
    CompleteUpgrade();
}

void Building::CompleteUpgrade() {
    upgradeDuration = 0;
    ++level;
    Health* hp = health.Get();
    // Taken from the definition's base and the new level, so the level has to be raised first and
    // the bonuses do not compound.
    if (hp != nullptr) hp->SetMax(definition->maxHealth * (1 + HealthPerLevel * static_cast<float>(level - 1)));
    if (BuildingAnimator* a = animator.Get()) a->Squash();

    const Vec3 at = Owner().Position();
    const HexGrid* g = grid.Get();
    const float hexSize = g != nullptr ? g->settings.hexSize : 1.0f;
    ImpactFx::Ring(at, UpgradeRingRadius * hexSize, UpgradeRingColor, UpgradeRingDuration, UpgradeRingWidth);
    FxKit::Sparks(Top(), UpgradeSparks, UpgradeSparkColor, UpgradeSparkSpeed, SparkSize, SparkLife, Up,
                  UpgradeSparkSpread, SparkGravity);
    const float bar = hp != nullptr ? hp->barHeight : MinBarHeight;
    Text(at + Up * (bar + UpgradeTextAboveBar), fmt::format("{0} Lv{1}", definition->displayName, level),
         UpgradeTextColor, UpgradeTextScale);
    Sfx::Play(SfxId::Collect, UpgradeDoneVolume, PitchVariance);

    // Moved out and cleared before the call, so the callback can start the next upgrade without
    // having its new callback wiped here.
    auto done = std::move(upgradeDone);
    upgradeDone = nullptr;
    if (done) done();
}

void Building::Die() {
    auto& hooks = BuildingHooks::Scene();
    // The hook gets the building while the worker is still set, so it can undo the assignment
    // itself; without a hook only the pointer here is cleared.
    if (worker != nullptr) {
        if (hooks.unassignWorker)
            hooks.unassignWorker(*this);
        else
            worker = nullptr;
    }
    if (HexTile* t = tile.Get()) {
        // The tile may already belong to another building, whose claim must not be cleared.
        if (t->Occupant() == this) t->SetOccupant(nullptr);
        std::vector<MeshRenderer*> own;
        for (const auto& r : renderers)
            if (MeshRenderer* m = r.Get()) own.push_back(m);
        t->RemoveDecorations(own);
    }
    if (HexGrid* g = grid.Get()) g->RemoveLightSource(this);
    Unlist();
    // The loop is only stopped here; its object is destroyed later, in OnDestroy.
    if (SceneObject* loop = ambientFx.Get()) {
        std::vector<ParticleSystem*> systems;
        loop->GetComponentsInChildren(systems, true);
        for (ParticleSystem* system : systems) system->Stop();
    }

    const Vec3 at = Owner().Position();
    DustPuff::Spawn(at + Up * LowDustRise, dustMaterial, DeathDustColor, DeathDustRadius, DeathDustCount,
                    DeathDustSpeed);
    // By now the worker, tile, light and list entry have been dealt with, but the object itself
    // still exists for the hook to read.
    if (hooks.destroyed) hooks.destroyed(*this);

    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the function.
    const std::string& name = definition != nullptr ? definition->displayName : std::string();
    if (demolished)
        Text(at + Up * DeathTextRise, "拆除 " + name, DemolishedColor, 1);
    else
        Text(at + Up * DeathTextRise, name + " 被摧毁", DestroyedColor, 1);

    // With an animator the object lives on until the collapse calls back; without one it is
    // destroyed right away.
    SceneObject& self = Owner();
    if (BuildingAnimator* a = animator.Get())
        a->Collapse([&self] { World::Destroy(self); });
    else
        World::Destroy(self);
}

void Building::Text(Vec3 position, std::string text, Color color, float scale) const {
    if (FloatingText* spawner = floatingText.Get()) spawner->Spawn(position, std::move(text), color, scale);
}

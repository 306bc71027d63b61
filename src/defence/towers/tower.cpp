/*
 * Runs a defensive building from frame to frame and works out the numbers its attacks use. Init
 * binds the definition and sibling components, after which OnUpdate refreshes the neighbour bonus,
 * moves the visuals, fills the timer and hands over to Attack. Perks are summed into one set of
 * totals that, with the bonus, worker, relics and expedition, feeds the range, damage and speed
 * methods. Those are computed on demand, so a new perk or bonus counts from the next query. Death
 * stops a frame early, while upgrading stops only its attacking half.
 */
#include "defence/towers/tower.h"

#include "defence/monsters/enemy.h"
#include "defence/relics/relic_inventory.h"
#include "defence/towers/flare_light.h"
#include "defence/towers/frenzy.h"
#include "defence/towers/perk_catalog.h"
#include "defence/towers/tower_links.h"
#include "defence/towers/tower_synergy.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_worker.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/models/building_animator.h"

#include <algorithm>

namespace {

constexpr float ShotPunch = 0.05f;
constexpr float PerkRingAlpha = 0.9f;
constexpr float PerkRingSeconds = 0.6f;
constexpr float PerkRingWidth = 0.15f;
constexpr float PerkFlashHeight = 1.2f;
constexpr float PerkFlashSize = 1.4f;
constexpr float PerkFlashAlpha = 0.85f;
constexpr float PerkFlashSeconds = 0.3f;
constexpr int RainbowPerkSparks = 24;
constexpr int PerkSparks = 12;
constexpr float RainbowShake = 0.15f;
constexpr float RainbowStop = 0.05f;

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

void Tower::Init(const BuildingDefinition& definition, DayNightCycle* clock, std::shared_ptr<Material> projectile,
                 std::shared_ptr<Material> dust) {
    def = &definition;
    cycle = clock;
    if (def->tower == TowerType::Flare) FlareLight::RaiseMarkBonus(def->markBonus);
    projectileMaterial = std::move(projectile);
    dustMaterial = std::move(dust);
    SceneObject& self = Owner();
    // Siblings are looked up once, so they must already be on the object. A missing Health means
    // the tower is never treated as dead.
    health = self.GetComponent<Health>();
    animator = self.GetComponent<BuildingAnimator>();
    building = self.GetComponent<Building>();
    rig.Find(self);
    // Starts full, so the first update that reaches the timer tries to attack at once.
    timer = def->attackInterval;
    if (def->tower == TowerType::Burn) rig.AddFireLight(self, def->range + TowerRig::FireReachBeyond);
}

TowerType Tower::Type() const {
    return def != nullptr ? def->tower : TowerType::None;
}

Vec3 Tower::Position() const {
    return Owner().Position();
}

// Without an active worker the factor is 1. Otherwise traits are added to the base, not
// multiplied: a linked share of 0.25 and traits of 0.1 give 1.35. An unset link, or one that
// returns nothing, falls back to the default.
float Tower::MannedDamage() const {
    const Building* b = building.Get();
    const BuildingWorker* worker = b != nullptr ? b->ActiveWorker() : nullptr;
    if (worker == nullptr) return 1;
    const auto& link = TowerLinks::Current().mannedTowerDamage;
    const std::optional<float> bonusShare = link ? link() : std::nullopt;
    const float base = bonusShare ? 1 + *bonusShare : DefaultMannedDamage;
    return base + SumTraits(worker->WorkerTraits(), TraitEffect::TowerDamagePercent);
}

float Tower::WorkerSpeed() const {
    const Building* b = building.Get();
    const BuildingWorker* worker = b != nullptr ? b->ActiveWorker() : nullptr;
    if (worker == nullptr) return 1;
    // Traits summing to -0.9 would leave 0.1 and are raised to 0.2, which keeps this factor
    // positive and the timer moving forward.
    return std::max(SlowestWorker, 1 + SumTraits(worker->WorkerTraits(), TraitEffect::TowerSpeedPercent));
}

float Tower::DamageMultiplier() const {
    return RelicInventory::TowerDamageMultiplier(Type()) * (1 + stats.damage) * (1 + ExpeditionBridge::GunneryBonus()) *
           (1 + bonus.damage) * MannedDamage();
}

float Tower::SpeedMultiplier() const {
    return RelicInventory::TowerSpeedMultiplier() * (1 + stats.speed) * Frenzy::Multiplier() * (1 + bonus.speed) *
           WorkerSpeed();
}

float Tower::DayRange() const {
    // Here perks and bonus add up before multiplying: range 5 with 0.2 and 0.1 gives 6.5.
    return def != nullptr ? def->range * (1 + stats.range + bonus.range) : 0.0f;
}

float Tower::NightRange() const {
    return def != nullptr ? DayRange() * def->nightRangeFactor : 0.0f;
}

bool Tower::IsDay() const {
    const DayNightCycle* c = cycle.Get();
    // Any phase other than Day uses the night reach.
    return c == nullptr || c->Phase() == DayPhase::Day;
}

float Tower::CurrentReach() const {
    return IsDay() ? DayRange() : NightRange();
}

float Tower::CritChance() const {
    return Type() == TowerType::Single ? stats.crit + SingleCrit : 0.0f;
}

float Tower::DamageTo(const Enemy* e) const {
    if (def == nullptr) return 0;
    float amount = def->damage * DamageMultiplier();
    // A null monster gets the unlit damage.
    if (e != nullptr && e->IsIlluminated()) amount *= RelicInventory::LitDamageMultiplier();
    return amount;
}

// Damage 10, multipliers 1.2 and 1.5 and an interval of 2 give 9. Crits, lit monsters and the
// number of targets are left out. An interval of zero or less returns 0 instead of dividing.
float Tower::EstimatedDps() const {
    if (def == nullptr || def->attackInterval <= 0) return 0;
    return def->damage * DamageMultiplier() * SpeedMultiplier() / def->attackInterval;
}

// Compares the enum's numeric values, so the tiers must stay declared from lowest to highest.
std::optional<PerkTier> Tower::BestTier() const {
    std::optional<PerkTier> best;
    for (const PerkPick& p : perks)
        if (!best || static_cast<int>(p.tier) > static_cast<int>(*best)) best = p.tier;
    return best;
}

float Tower::BigFactor(const Enemy& e) const {
    return e.IsBig() ? 1 + stats.bigBonus : 1.0f;
}

BoltSpec Tower::BaseSpec(const Enemy* e, bool crit) const {
    BoltSpec bolt;
    bolt.damage = DamageTo(e) * (crit ? 2.0f : 1.0f);
    bolt.crit = crit;
    bolt.knockback = (def != nullptr ? def->knockback : 0.0f) + 1.5f * stats.knockback;
    bolt.bigBonus = stats.bigBonus;
    // Three perks give 1 + 3 * 0.08 = 1.24.
    bolt.size = 1 + SizePerPerk * static_cast<float>(perks.size());
    bolt.rainbow = BestTier() == PerkTier::Rainbow;
    return bolt;
}

// The order sets the priority: a tower with both chain and frost fires chain-coloured bolts.
Color Tower::BoltColor() const {
    if (stats.chain > 0) return Color(0.7f, 0.78f, 1, 1);
    if (stats.explosion > 0) return Color(1, 0.6f, 0.25f, 1);
    if (stats.frost > 0) return Color(0.6f, 0.9f, 1, 1);
    if (stats.pierce >= 1) return Color(1, 0.92f, 0.6f, 1);
    return Color(1, 0.95f, 0.8f, 1);
}

Vec3 Tower::LaunchPoint(float heightWithoutHead) const {
    if (const SceneObject* head = rig.Head()) return head->Position();
    return Position() + Vec3(0, heightWithoutHead, 0);
}

void Tower::RefreshBonus() {
    const float now = Time::Now();
    // After a computation at 10.0, calls return here until 10.5. A value given through SetBonus
    // therefore lasts only until the next recomputation.
    if (now < nextBonusTime && bonusComputed) return;
    nextBonusTime = now + BonusSeconds;
    bonusComputed = true;
    // The grid handle is shared by all towers and fetched again once it no longer resolves.
    if (!bonusGrid) bonusGrid = HexGrid::Current();
    const Building* b = building.Get();
    const HexTile* tile = b != nullptr ? b->Tile() : nullptr;
    const HexGrid* grid = bonusGrid.Get();
    // Without a tile there are no neighbours to count, so an earlier bonus is cleared rather than
    // kept.
    if (def == nullptr || tile == nullptr) {
        bonus = TowerBonus{};
        return;
    }
    const IslandTile* data = grid != nullptr ? grid->Map().Find(tile->Coord()) : nullptr;
    const float center = grid != nullptr ? grid->CenterHeight() : 0.0f;
    bonus = TowerSynergy::For(def->tower, tile->Coord(), data, center, Building::Sites(Building::Active()), b);
}

// The totals are rebuilt from the whole list before anything reads them, because DayRange, used
// for the fire light and the feedback ring, depends on them.
void Tower::AddPerk(PerkPick pick) {
    perks.push_back(pick);
    stats.Recompute(perks);
    // Starts from the definition's radius plus the perk total, so repeated perks do not stack on
    // an already enlarged light.
    if (stats.lightRadius > 0 && def != nullptr)
        if (Building* b = building.Get()) b->SetLightRadius(def->lightRadius + stats.lightRadius);
    rig.SetFireRange(DayRange() + TowerRig::FireReachBeyond);
    aura.Create(Owner(), dustMaterial);
    PerkFeedback(pick);
}

void Tower::PerkFeedback(const PerkPick& pick) {
    const Color c = PerkCatalog::TierColor(pick.tier, Time::UnscaledNow());
    const Vec3 at = Position();
    const Vec3 above = at + Vec3(0, PerkFlashHeight, 0);
    ImpactFx::Ring(at, DayRange(), WithAlpha(c, PerkRingAlpha), PerkRingSeconds, PerkRingWidth);
    ImpactFx::Flash(above, PerkFlashSize, WithAlpha(c, PerkFlashAlpha), PerkFlashSeconds);
    const bool rainbow = pick.tier == PerkTier::Rainbow;
    ParticleFx::EmitSparks(above, rainbow ? RainbowPerkSparks : PerkSparks, dustMaterial, c);
    if (rainbow) {
        CameraShake::Add(RainbowShake);
        HitStop::Request(RainbowStop);
    }
}

void Tower::OnUpdate() {
    if (def == nullptr) return;
    const float dt = Time::Delta();
    const float t = Time::Now();
    RefreshBonus();
    const Health* hp = health.Get();
    // A dead tower stops before the timer and echoes, but its fire light keeps fading each frame.
    if (hp != nullptr && hp->IsDead()) {
        rig.FadeFireLight(dt);
        aura.Hide();
        beams.Hide();
        return;
    }
    const std::optional<PerkTier> best = BestTier();
    aura.Update(best.has_value(), best ? PerkCatalog::TierColor(*best, Time::UnscaledNow()) : Color(0), t, Position().x,
                static_cast<int>(perks.size()));
    rig.UpdateParts(dt);
    if (def->tower == TowerType::Lens) {
        const Building* b = building.Get();
        if (b == nullptr || !b->IsUpgrading())
            beams.Draw(
                Owner(), dustMaterial, LaunchPoint(MuzzleHeight), t, [this](float held) { return LensRamp(held); },
                static_cast<int>(perks.size()));
    }
    rig.UpdateRecoil(dt);
    const DayNightCycle* clock = cycle.Get();
    // Without a clock the fire light gets full night blend, although reach is then that of the
    // day.
    rig.UpdateFireLight(t, Position().x, clock != nullptr ? clock->NightBlend() : 1.0f);
    rig.Aim(dt, t, aimTarget.Get(), def->tower != TowerType::Lens);

    // While upgrading, the parts above keep moving, but the timer holds its value and echoes wait.
    if (const Building* b = building.Get(); b != nullptr && b->IsUpgrading()) {
        beams.Hide();
        return;
    }
    UpdateEchoes();
    // Speed scales the filling, not the interval: a 0.02 second frame at speed 1.5 adds 0.03.
    timer += dt * SpeedMultiplier();
    if (timer < def->attackInterval) return;
    const bool attacked = Attack();
    // A successful attack drops any surplus. A failed one leaves the timer exactly full, so the
    // tower tries again every frame without saving up several attacks.
    timer = attacked ? 0 : def->attackInterval;
    if (!attacked) return;
    const TowerType kind = def->tower;
    if (kind == TowerType::Burn || kind == TowerType::Lens || kind == TowerType::Windmill) return;
    BuildingAnimator* anim = animator.Get();
    // The recoil goes to the head if there is one; otherwise the whole building squashes.
    if (rig.Head() != nullptr)
        rig.Kick();
    else if (anim != nullptr)
        anim->Squash();
    if (anim != nullptr && (kind == TowerType::Harpoon || kind == TowerType::Catapult || kind == TowerType::Flare))
        anim->Punch(ShotPunch);
}

bool Tower::Attack() {
    switch (def->tower) {
    case TowerType::Single: return FireAtTargets();
    case TowerType::Burn: return HitAllInRange();
    case TowerType::Slow: return RingBell(1, true);
    case TowerType::Harpoon: return FireHarpoons();
    case TowerType::Catapult: return LobBoulders();
    case TowerType::Lens: return BeamTick();
    case TowerType::Windmill: return Gust(1, true);
    case TowerType::Flare: return FireFlares();
    default: return false;
    }
}

// Plays due echoes at 0.6 strength with the main flag off. Every kind except the windmill rings
// the bell here.
void Tower::UpdateEchoes() {
    const int due = echoes.TakeDue(Time::Now());
    for (int i = 0; i < due; ++i) {
        if (def->tower == TowerType::Windmill)
            Gust(EchoStrength, false);
        else
            RingBell(EchoStrength, false);
    }
}

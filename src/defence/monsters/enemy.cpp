/*
 * Runs one monster from spawn to removal: it picks a target, walks the hex path to it, strikes,
 * takes damage and dies. Init must come first, since it supplies the definition, look and health
 * that the rest builds on. Effects such as stun, slow, burn and light leave an end time, which the
 * update and the damage code compare with the clock. Damage goes through TakeDamage to Health,
 * whose Died signal leads back into OnDied, which either starts a revival or pays out and begins
 * the death. The shared active list holds the enemies that are enabled and not dying.
 */
#include "defence/monsters/enemy.h"

#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/enemy_links.h"
#include "defence/monsters/kill_combo.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_map.h"
#include "island/terrain/path_field.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/dust_puff.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/effects/particle_fx.h"
#include "presentation/models/monster_look.h"
#include "presentation/models/monster_model.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float HitRadius = 0.3f;
constexpr float BarHeight = 1.1f;
constexpr float DeathSeconds = 0.35f;
constexpr float RetargetSeconds = 0.5f;
constexpr float NearestBuildingRange = 5;
constexpr float BurnTickSeconds = 0.5f;
constexpr float BurnLookTick = 0.55f;
constexpr float BurnLookMin = 0.15f;
constexpr float ReviveSeconds = 1.3f;
constexpr float KnockDecay = 12;
constexpr float TurnRate = 10;
constexpr float MinStep = 0.05f;
constexpr float WaypointReached = 0.001f;
constexpr float FaceMin = 0.01f;
constexpr float StraightWithinHexes = 1.2f;
constexpr float ClimbProbe = 0.45f;
constexpr float ClimbSpeed = 0.45f;
constexpr float FlyFollow = 3;
constexpr float WalkFollow = 12;
constexpr float TextLift = 0.2f;
constexpr float ArmorFlashSeconds = 0.4f;
// Also the upper limit for the summed resistance of ordinary and elite enemies, so at least 5 % of
// a push remains outside the shell.
constexpr float BossPushResist = 0.95f;
constexpr float ElitePushResist = 0.5f;
constexpr float MinPush = 0.01f;
constexpr float MinPushSquared = 0.0001f;
constexpr float EliteHealthFactor = 4;
constexpr float EliteTint = 0.3f;
constexpr float BigShake = 0.18f;
constexpr float BigHitStop = 0.04f;
constexpr float EffectLift = 0.35f;
constexpr int ShardCount = 10;
constexpr float ShardBrightness = 1.4f;
constexpr float EliteGlowHeight = 0.8f;
constexpr float EliteGlowRange = 2.8f;
constexpr float EliteGlowIntensity = 2;
constexpr int DustCount = 18;
constexpr float DustRadius = 0.45f;
constexpr float DustSpeed = 2.5f;

const Color ReviveColor{0.5f, 0.85f, 0.8f, 0.85f};
const Color ReviveText{0.6f, 0.9f, 0.85f, 1};
const Color BurnSpark{1, 0.55f, 0.2f, 1};
const Color ClinkColor{0.85f, 0.88f, 0.92f, 1};
const Color CritColor{1, 0.85f, 0.25f, 1};
const Color ShellRing{0.85f, 0.9f, 1, 0.9f};
const Color ShellText{0.8f, 0.88f, 1, 1};
const Color DeathFlash{1, 0.92f, 0.75f, 0.85f};
const Color BigRing{0.75f, 0.6f, 1, 0.8f};
const Color DeathSpark{1, 0.9f, 0.6f, 1};
const Color DeathStar{1, 0.92f, 0.7f, 1};
const Color ReviveDust{0.4f, 0.5f, 0.55f, 0.7f};
const Color DispelDust{0.3f, 0.3f, 0.4f, 0.7f};

Color ToColor(const std::array<float, 4>& c) {
    return {c[0], c[1], c[2], c[3]};
}

float Horizontal(Vec3 a, Vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

}  // namespace

Enemy::Enemy() = default;

// The active list holds raw pointers, so the entry has to go with the object; Unlist does nothing
// when it is already gone.
Enemy::~Enemy() {
    Unlist();
}

void Enemy::Init(const EnemyDefinition& def, HexGrid* islandGrid, Health* beacon, ResourceBank* resources,
                 FloatingText* text, const std::shared_ptr<Material>& bodyMaterial, std::shared_ptr<Material> glow,
                 std::shared_ptr<Material> dust) {
    definition = &def;
    grid = islandGrid;
    corvane = beacon;
    bank = resources;
    floatingText = text;
    glowMaterial = std::move(glow);
    dustMaterial = std::move(dust);
    look = std::make_unique<MonsterLook>();
    // Drawn first, so the generator runs the same whether or not a model is built.
    look->bobPhase = Random::Value() * MonsterLook::PhaseRange;
    // Without a body material there is no visual, but look and health still exist, so the fight
    // runs the same and UpdateVisual returns at once.
    if (bodyMaterial) {
        SceneObject& visual = MonsterModel::CreateVisual(def.model, static_cast<int>(def.graybox), ToColor(def.color),
                                                         bodyMaterial, glowMaterial, parts, &Owner());
        visual.SetLocalScale(Vec3(def.scale));
        look->Bind(visual, parts);
    }
    health = &Owner().AddComponent<Health>();
    health->Init(def.maxHealth, HitRadius * def.scale, BarHeight * def.scale);
    health->Died.Connect(*this, [this] { OnDied(); });
    look->ApplyColors();
}

bool Enemy::IsBig() const {
    return definition != nullptr && (definition->IsBigKind() || elite);
}

Health* Enemy::Target() const {
    return target.Get();
}

void Enemy::OnEnable() {
    // The search keeps an enemy from being listed twice, and one that is already dying does not
    // come back when it is enabled again.
    if (!dying && std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void Enemy::OnDisable() {
    Unlist();
}

void Enemy::Unlist() {
    active.erase(std::remove(active.begin(), active.end(), this), active.end());
}

bool Enemy::IsFocused() const {
    return Time::Now() < focusUntil && focusBonus > 0;
}
bool Enemy::Shelled() const {
    return Time::Now() < shellUntil;
}

bool Enemy::IsStunned() const {
    return Time::Now() < stunUntil;
}

void Enemy::MarkLit(float duration) {
    litUntil = std::max(litUntil, Time::Now() + duration);
}

void Enemy::MarkFocused(float bonus, float duration) {
    const float now = Time::Now();
    focusBonus = std::max(bonus, now < focusUntil ? focusBonus : 0.0f);
    focusUntil = std::max(focusUntil, now + duration);
}

void Enemy::Stun(float duration) {
    stunUntil = std::max(stunUntil, Time::Now() + duration);
}

// Does not touch dotTick, so lighting a burning enemy again neither delays nor hastens its next
// tick.
void Enemy::Ignite(float dps, float duration) {
    const float now = Time::Now();
    dotDps = std::max(dps, now < dotUntil ? dotDps : 0.0f);
    dotUntil = std::max(dotUntil, now + duration);
}

// A smaller factor is a stronger slow: 0.5 followed by 0.8 stays 0.5 until the later end. OnUpdate
// sets the factor back to 1 once the time has passed.
void Enemy::ApplySlow(float factor, float duration) {
    slowFactor = std::min(factor, slowFactor);
    slowUntil = std::max(slowUntil, Time::Now() + duration);
}

void Enemy::ApplyResonance(float bonus, float duration) {
    const float now = Time::Now();
    resonanceBonus = std::max(bonus, now < resonanceUntil ? resonanceBonus : 0.0f);
    resonanceUntil = std::max(resonanceUntil, now + duration);
}

void Enemy::MarkBurning() {
    if (look) look->burnTimer = std::max(look->burnTimer, BurnLookMin);
}

// Adds to the current push, so several pushes in one frame sum up. Height is dropped, and the
// length test also keeps the later division away from zero.
void Enemy::Knockback(Vec3 direction, float strength) {
    Vec3 flat(direction.x, 0, direction.z);
    const float lengthSquared = flat.x * flat.x + flat.z * flat.z;
    if (lengthSquared < MinPushSquared || definition == nullptr) return;
    // An elite with a resistance of 0.3 reaches 0.8 and takes 1.2 of a push of 6; with 0.7 the sum
    // of 1.2 is capped at 0.95. A boss ignores its definition's value and takes 0.3 of that push.
    const float resist = boss
                             ? BossPushResist
                             : std::min(BossPushResist, definition->knockbackResist + (elite ? ElitePushResist : 0.0f));
    const float kept = (Shelled() ? 0.0f : 1 - resist) * strength;
    if (kept <= MinPush) return;
    knockVelocity += flat / std::sqrt(lengthSquared) * kept;
}

// One source is enough: the timed mark from MarkLit, a flare over the position, or a lit tile
// underfoot.
bool Enemy::IsIlluminated() const {
    if (Time::Now() < litUntil) return true;
    const auto& links = EnemyLinks::Current();
    if (links.flareCovers && links.flareCovers(Owner().Position())) return true;
    const HexTile* tile = TileHere();
    return tile != nullptr && tile->IsLit();
}

float Enemy::LightSpeed() const {
    // With both factors at 1 the light makes no difference, so the flare and tile lookups are
    // spared.
    if (definition == nullptr || (definition->darkSpeed == 1 && definition->litSpeed == 1)) return 1;
    return IsIlluminated() ? definition->litSpeed : definition->darkSpeed;
}

HexTile* Enemy::TileHere() const {
    if (grid == nullptr) return nullptr;
    return grid->TryGetTile(CoordOf(grid, Owner().Position()));
}

// Goes through the grid's local space, so the result holds when the grid object is moved or
// turned. CenterOf is the way back.
HexCoord Enemy::CoordOf(const HexGrid* islandGrid, Vec3 world) {
    if (islandGrid == nullptr) return HexCoord::Zero;
    return HexCoord::FromWorld(islandGrid->Owner().InverseTransformPoint(world), islandGrid->settings.hexSize);
}

Vec3 Enemy::CenterOf(const HexGrid* islandGrid, HexCoord coord) {
    if (islandGrid == nullptr) return coord.ToWorld(1);
    return islandGrid->Owner().TransformPoint(coord.ToWorld(islandGrid->settings.hexSize));
}

// True when both steps have the same axial offset: (0,0), (1,0), (2,0) is straight, while (0,0),
// (1,0), (1,1) bends.
bool Enemy::Straight(HexCoord a, HexCoord b, HexCoord c) {
    return b.q - a.q == c.q - b.q && b.r - a.r == c.r - b.r;
}

void Enemy::OnUpdate() {
    if (definition == nullptr) return;
    const float dt = Time::Delta();
    const float now = Time::Now();
    // A dying enemy only plays its collapse; the object is destroyed when dieT reaches 1, after
    // 0.35 s.
    if (dying) {
        dieT += dt / DeathSeconds;
        UpdateVisual(dt);
        if (dieT >= 1) World::Destroy(Owner());
        return;
    }
    if (now > slowUntil) slowFactor = 1;
    if (reviving && now >= reviveAt) {
        reviving = false;
        health->Revive(definition->reviveHealth);
        if (FxKit::Ready()) ImpactFx::Ring(Owner().Position(), definition->scale, ReviveColor, DeathSeconds, 0.08f);
        Say("又站起来了", ReviveText, 0.9f);
    }
    // Burning hurts in portions of half a second: 10 dps gives 5 a tick. The hit is not heavy, so
    // armor and shell reduce it like any light hit.
    if (now < dotUntil) {
        dotTick -= dt;
        if (dotTick <= 0) {
            dotTick = BurnTickSeconds;
            if (look) look->burnTimer = BurnLookTick;
            TakeDamage(dotDps * BurnTickSeconds, false, false);
            if (FxKit::Ready())
                FxKit::Sparks(Owner().Position() + Vec3(0, 0.4f, 0), 1, BurnSpark, 2, 0.05f, 0.3f, Vec3(0, 1, 0), 0.5f,
                              0);
            // The tick may have killed the enemy or sent it into its revival pause, so targeting
            // and movement are skipped for this frame.
            if (dying || health->IsDead()) return;
        }
    }
    retargetTimer -= dt;
    Health* current = target.Get();
    // A lost or dead target is replaced at once; otherwise the choice is made anew every half
    // second, which lets a nearer building take over.
    if (current == nullptr || current->IsDead() || retargetTimer <= 0) {
        target = PickTarget();
        retargetTimer = RetargetSeconds;
    }
    MoveAndAttack(dt);
    UpdateVisual(dt);
}

// Bosses go for the beacon whatever their definition says. NearestBuilding looks only within 5
// units, LightSource at any distance but only at buildings that cast light; both fall back to the
// beacon when nothing fits.
Health* Enemy::PickTarget() const {
    Health* beacon = corvane.Get();
    if (boss || definition->targeting == EnemyTargeting::Corvane) return beacon;
    const auto& links = EnemyLinks::Current();
    if (!links.buildings) return beacon;
    const bool nearest = definition->targeting == EnemyTargeting::NearestBuilding;
    if (!nearest && definition->targeting != EnemyTargeting::LightSource) return beacon;
    const Vec3 here = Owner().Position();
    Health* best = nullptr;
    // Distances are compared squared, so the limit starts at 25, and a building exactly 5 units
    // away is not chosen.
    float bestDistance = nearest ? NearestBuildingRange * NearestBuildingRange : INFINITY;
    for (const EnemyTarget& building : links.buildings()) {
        if (building.health == nullptr || building.health->IsDead()) continue;
        if (!nearest && !building.castsLight) continue;
        const Vec3 d = building.health->Owner().Position() - here;
        const float distance = d.x * d.x + d.y * d.y + d.z * d.z;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = building.health;
        }
    }
    return best != nullptr ? best : beacon;
}

// Closes a share of the remaining angle that depends on elapsed time, not on the frame count:
// about 15 % in a frame of 1/60 s. A direction with almost no length is ignored, as it cannot be
// normalized.
void Enemy::Face(Vec3 direction, float dt) {
    Vec3 flat(direction.x, 0, direction.z);
    if (flat.x * flat.x + flat.z * flat.z < 1e-8f) return;
    const Quat goal = Math::LookRotation(Math::Normalize(flat));
    Owner().SetRotation(Math::Slerp(Owner().Rotation(), goal, 1 - std::exp(-TurnRate * dt)));
}

void Enemy::MoveAndAttack(float dt) {
    moving = false;
    const float now = Time::Now();
    // Holding stops walking, striking and the attack timer, but not the knockback and ground
    // following further down.
    const bool held = now < stunUntil || reviving || Shelled();
    Health* aim = target.Get();
    Vec3 position = Owner().Position();
    if (aim != nullptr && !held) {
        const Vec3 aimAt = aim->Owner().Position();
        const float d = Horizontal(position, aimAt);
        // Range is measured to the target's edge: with a range of 1 and a target radius of 0.5 the
        // enemy stops 1.5 from the centre.
        if (d > definition->attackRange + aim->radius) {
            const Vec3 waypoint = NextWaypoint(position, aimAt, d);
            float terrain = 1;
            // Flyers keep the terrain factor of 1, and so does a walker that stands on no tile.
            const HexTile* here = definition->flies ? nullptr : TileHere();
            if (here != nullptr)
                terrain = PathField::SpeedOn(here->Terrain()) * ClimbFactor(position, waypoint - position, here);
            const float base = boss ? std::max(definition->moveSpeed, BossMinSpeed) : definition->moveSpeed;
            const float speed = base * slowFactor * LightSpeed() * terrain;
            const float e = Horizontal(position, waypoint);
            if (e > WaypointReached) {
                const Vec3 direction = Vec3(waypoint.x - position.x, 0, waypoint.z - position.z) / e;
                Face(direction, dt);
                // The step is limited by the distance left, so a long frame does not carry the
                // enemy far past its waypoint.
                position += direction * std::min(speed * dt, std::max(e, MinStep));
            }
            // Walking clears the timer, so the first strike comes one full attackInterval after
            // arrival, and a target that moves out of reach restarts the wait.
            attackTimer = 0;
            moving = true;
        } else {
            attackTimer += dt;
            if (attackTimer >= definition->attackInterval) {
                attackTimer = 0;
                if (look) look->Strike();
                aim->Damage(definition->attackDamage * (boss ? BossAttackMultiplier : 1.0f));
            }
            if (d > FaceMin) Face(aimAt - position, dt);
        }
    }
    position += knockVelocity * dt;
    const float speed = std::sqrt(knockVelocity.x * knockVelocity.x + knockVelocity.y * knockVelocity.y +
                                  knockVelocity.z * knockVelocity.z);
    // The push loses 12 units per second each second and stops at zero: one of 6 lasts half a
    // second and carries about 1.5 units. The test for a speed above zero guards the division.
    if (speed > 0) knockVelocity *= std::max(0.0f, speed - KnockDecay * dt) / speed;
    const float ground = GroundHeight(position);
    const float lift = definition->flies ? definition->flyHeight : 0.0f;
    // Height eases toward the ground below instead of jumping. In 0.1 s a walker closes about 70 %
    // of the gap, a flyer about 26 %, so flyers glide over steps.
    const float k = definition->flies ? FlyFollow : WalkFollow;
    position.y += (ground + lift - position.y) * Math::Clamp01(1 - std::exp(-k * dt));
    Owner().SetPosition(position);
}

Vec3 Enemy::NextWaypoint(Vec3 position, Vec3 targetPosition, float distance) {
    // Flyers, and walkers within 1.2 hex sizes of the target, head straight for it; the field
    // leads only from tile to tile.
    if (grid == nullptr || definition->flies || distance < StraightWithinHexes * grid->settings.hexSize)
        return targetPosition;
    const HexCoord goal = CoordOf(grid, targetPosition);
    // Entry and step were worked out for the old goal's field, so they must be dropped along with
    // it.
    if (!field || !(goal == fieldGoal)) {
        field = PathField::Get(grid->Map(), goal);
        fieldGoal = goal;
        hasEntry = false;
        step.known = false;
    }
    const HexCoord from = CoordOf(grid, position);
    // The next step is looked up once per tile entered and kept until the tile or the goal
    // changes.
    if (!step.known || !(step.from == from)) {
        step.known = true;
        step.from = from;
        step.inField = field->Contains(from);
        step.found = step.inField && PathField::NextStep(*field, from, step.to);
        HexCoord further;
        // When the next two steps lie in line, the waypoint moves on to the second: from (3,0)
        // through (2,0) to (1,0) the enemy aims at (1,0) directly.
        if (step.found && PathField::NextStep(*field, step.to, further) && Straight(from, step.to, further))
            step.to = further;
    }
    // Back inside the field the entry is forgotten, so leaving it again, for instance through a
    // knockback, searches from the new place. A tile without a next step leads straight to the
    // target.
    if (step.inField) {
        hasEntry = false;
        return step.found ? CenterOf(grid, step.to) : targetPosition;
    }
    // Outside the field the entry found first is kept, so the enemy does not waver between two; a
    // failed search is repeated on the next call.
    if (!hasEntry)
        hasEntry = PathField::NearestEntry(grid->Map(), *field, position, entry, grid->Owner().LocalToWorld());
    if (!hasEntry) return targetPosition;
    return CenterOf(grid, entry);
}

// Looks 0.45 hex sizes ahead, so the slowdown to 0.45 applies only near the edge of a higher tile
// and not across the whole one before it. The caller must pass a tile that is not null.
float Enemy::ClimbFactor(Vec3 position, Vec3 direction, const HexTile* here) const {
    const float length = std::hypot(direction.x, direction.z);
    if (grid == nullptr || length < FaceMin) return 1;
    const Vec3 probe = position + Vec3(direction.x, 0, direction.z) / length * (ClimbProbe * grid->settings.hexSize);
    const HexCoord ahead = CoordOf(grid, probe);
    if (ahead == here->Coord()) return 1;
    const IslandTile* from = grid->Map().Find(here->Coord());
    const IslandTile* onto = grid->Map().Find(ahead);
    if (from == nullptr || onto == nullptr) return 1;
    return PathField::Climb(*from, *onto) > 0 ? ClimbSpeed : 1.0f;
}

// Off the island the ground is taken to be at water height; without a grid it is 0.
float Enemy::GroundHeight(Vec3 point) const {
    if (grid == nullptr) return 0;
    if (const HexTile* tile = grid->TryGetTile(CoordOf(grid, point))) return tile->TopHeight();
    return HexGrid::HeightOf(TerrainType::Water);
}

Vec3 Enemy::TextPoint() const {
    return Owner().Position() + Vec3(0, (health != nullptr ? health->barHeight : 0) + TextLift, 0);
}

void Enemy::Say(const char* text, Color color, float scale) const {
    if (FloatingText* service = floatingText.Get()) service->Spawn(TextPoint(), text, color, scale);
}

// The factors multiply: a hit of 10 with a focus bonus of 0.6 and armor of 0.4 deals 10 × 1.6 ×
// 0.6 = 9.6. Heavy hits pass by shell and armor but not by light or darkness. Hits are dropped
// during the revival pause and the death.
void Enemy::TakeDamage(float amount, bool crit, bool heavy) {
    if (health == nullptr || definition == nullptr || health->IsDead() || reviving || dying) return;
    const float now = Time::Now();
    if (IsIlluminated())
        amount *= definition->lightVulnerability;
    else if (definition->darkResist > 0)
        amount *= 1 - definition->darkResist;
    const auto& links = EnemyLinks::Current();
    const float markBonus = links.flareMarkBonus ? links.flareMarkBonus() : 0.0f;
    if (markBonus > 0 && links.flareCovers && links.flareCovers(Owner().Position())) amount *= 1 + markBonus;
    if (now < focusUntil) amount *= 1 + focusBonus;
    if (now < shellUntil && !heavy) amount *= 1 - definition->shellReduction;
    if (!heavy && definition->armor > 0) {
        amount *= 1 - definition->armor;
        armorFlashCooldown -= Time::Delta();
        if (armorFlashCooldown <= 0) {
            armorFlashCooldown = ArmorFlashSeconds;
            if (FxKit::Ready())
                FxKit::Sparks(Owner().Position() + Vec3(0, 0.5f * definition->scale, 0), 3, ClinkColor, 3, 0.05f, 0.3f,
                              Vec3(0, 1, 0), 0.8f, 1);
            Sfx::Play(SfxId::ArmorClink, 0.25f, 0.12f);
        }
    }
    if (now < resonanceUntil) amount *= 1 + resonanceBonus;
    // Stands after all the factors, so the number shown is the damage handed to Health, rounded
    // up: 9.2 reads as 10.
    if (crit) {
        if (FloatingText* service = floatingText.Get())
            service->Spawn(TextPoint(), std::to_string(static_cast<int>(std::ceil(amount))) + "!", CritColor, 1.15f);
        Sfx::Play(SfxId::Crit, 0.5f, 0.08f);
    }
    if (look) {
        look->Flash();
        look->hitKick = std::max(look->hitKick, Math::Clamp01(amount / 10));
    }
    health->Damage(amount);
    // Damage may have run OnDied already, so death is tested again before the shell. shellUsed
    // allows one shell in a lifetime, revival included.
    if (!shellUsed && definition->shellAt > 0 && !health->IsDead() && !dying &&
        health->Fraction() < definition->shellAt)
        EnterShell();
}

// From here until shellUntil, MoveAndAttack holds the enemy, Knockback has no effect and lighter
// hits lose shellReduction.
void Enemy::EnterShell() {
    shellUsed = true;
    shellUntil = Time::Now() + definition->shellDuration;
    if (FxKit::Ready()) ImpactFx::Ring(Owner().Position(), 0.9f * definition->scale, ShellRing, 0.3f, 0.08f);
    Say("缩壳", ShellText, 0.9f);
    Sfx::Play(SfxId::ArmorClink, 0.5f, 0.05f);
}

void Enemy::OnDied() {
    if (dying) return;
    // The first death of a reviving kind ends here: no kill, oil or loot is counted, and the enemy
    // stays in the active list. Since revived is now set, the next death takes the full path.
    if (!revived && definition->reviveHealth > 0) {
        revived = reviving = true;
        reviveAt = Time::Now() + ReviveSeconds;
        DustPuff::Spawn(Owner().Position() + Vec3(0, 0.1f, 0), dustMaterial, ReviveDust, DustRadius, DustCount,
                        DustSpeed);
        return;
    }
    const auto& links = EnemyLinks::Current();
    if (links.recordKill) links.recordKill();
    KillCombo::Register();
    const float scale = definition->scale;
    const Vec3 p = Owner().Position() + Vec3(0, EffectLift * scale, 0);
    const Color color = ToColor(definition->color);
    ParticleFx::EmitShards(p, color * ShardBrightness, ShardCount, dustMaterial);
    if (FxKit::Ready()) {
        ImpactFx::Flash(p, 0.9f * scale, DeathFlash, 0.14f);
        if (definition->threatCost > 2) ImpactFx::Ring(Owner().Position(), 1.8f, BigRing, 0.4f, 0.12f);
        FxKit::Sparks(p, 4, DeathSpark, 3, 0.05f, 0.4f, Vec3(0, 1, 0), 1, 1);
        if (elite) {
            FxKit::Blast(p, 1.4f * scale, MonsterLook::EliteColor, true);
        } else {
            const Color c = Math::Lerp(color, DeathSpark, 0.5f);
            if (definition->threatCost < EnemyDefinition::BigThreatCost) {
                FxKit::Glow(p, 1.1f * scale, c, 0.2f, 2.8f);
                FxKit::Star(p, 1.2f * scale, DeathStar, 0.14f, 3);
                FxKit::Sparks(p, 10, c, 5, 0.05f, 0.4f, Vec3(0, 1, 0), 0.9f, 1);
            } else {
                FxKit::Blast(p, 0.9f * scale, c, false);
            }
        }
    }
    // A boss is also elite, because MakeBoss calls MakeElite, so it has to be left out here.
    if (elite && !boss) GameHUD::Shout("精英击杀！", MonsterLook::EliteColor, 1.25f);
    // Either the orb is handed the reward or the bank gets it directly; doing both would pay the
    // oil twice.
    if (links.soulOrb)
        links.soulOrb(p, definition->oilReward, bank.Get());
    else if (ResourceBank* resources = bank.Get())
        resources->Add(ResourceType::Oil, definition->oilReward);
    Sfx::Play(SfxId::EnemyDie, 0.55f, 0.15f);
    if (boss) {
        // A newer boss may have taken the slot, so it is cleared only when it still points to this
        // one.
        if (currentBoss.Get() == this) currentBoss = nullptr;
        if (links.lootBossDown) links.lootBossDown(*this, p);
    } else if (links.lootOnKill) {
        links.lootOnKill(*this, p);
    }
    if (definition->threatCost > 2) {
        CameraShake::Add(BigShake);
        HitStop::Request(BigHitStop);
    }
    // Comes last, so the kill and loot callbacks still find this enemy in the active list.
    BeginDeath();
}

// Removes the enemy without a kill, oil, loot or revival, since it goes around Health and OnDied.
void Enemy::Dispel() {
    if (dying) return;
    DustPuff::Spawn(Owner().Position() + Vec3(0, 0.3f, 0), dustMaterial, DispelDust, DustRadius, DustCount, DustSpeed);
    BeginDeath();
}

// The enemy leaves the active list at once, while its object stays for the collapse that OnUpdate
// plays.
void Enemy::BeginDeath() {
    dieT = 0;
    dying = true;
    Unlist();
}

// Needs Init before it, for look and health. A second call changes nothing, so health is not
// multiplied again.
void Enemy::MakeElite() {
    if (definition == nullptr || elite) return;
    elite = true;
    look->sizeMul = MonsterLook::EliteSize;
    look->elite = true;
    const float scale = definition->scale;
    // Starts from the current maximum, so 30 becomes 120; a maximum scaled earlier is kept in the
    // product.
    health->Init(health->maxHealth * EliteHealthFactor, HitRadius * scale * MonsterLook::EliteSize,
                 BarHeight * scale * MonsterLook::EliteSize);
    if (SceneObject* visual = look->Visual()) {
        // The tint goes into the stored parts, which are then bound again so that the look takes
        // the new colors.
        for (ModelPart& part : parts) part.color = Math::Lerp(part.color, MonsterLook::EliteColor, EliteTint);
        look->Bind(*visual, parts);
        look->elite = true;
    }
    // A golden light of its own picks an elite out of the crowd, where the graphics can afford one.
    if (GraphicsQuality::Current() > QualityTier::Low) {
        SceneObject& glow = Owner().CreateChild("EliteGlow");
        glow.SetLocalPosition(Vec3(0, EliteGlowHeight, 0));
        Light& light = glow.AddComponent<Light>(Light::Type::Point);
        light.color = MonsterLook::EliteColor;
        light.range = EliteGlowRange;
        light.intensity = EliteGlowIntensity;
        light.castShadows = false;
    }
    look->ApplyColors();
}

// Takes the tint and glow from MakeElite, then overrides its size and health, so it must run in
// this order. bossHealth is the final maximum: 500 stays 500 and is not multiplied by 4.
void Enemy::MakeBoss(float bossHealth) {
    if (definition == nullptr) return;
    MakeElite();
    boss = true;
    currentBoss = this;
    look->sizeMul = MonsterLook::BossSize;
    const float scale = definition->scale;
    health->Init(bossHealth, HitRadius * scale * MonsterLook::BossSize, BarHeight * scale * MonsterLook::BossSize);
}

void Enemy::UpdateVisual(float dt) {
    if (!look || look->Visual() == nullptr) return;
    MonsterPoseInput input;
    // Converted by number, so both enums must keep matching values.
    input.gait = static_cast<MonsterGait>(definition->ResolvedMotion());
    input.moving = moving;
    input.moveSpeed = definition->moveSpeed;
    input.slowFactor = slowFactor;
    input.scale = definition->scale;
    // Shell and revival also hold the enemy in place but do not count as stunned here. Likewise
    // markedLit covers only MarkLit, not a flare or a lit tile.
    input.stunned = Time::Now() < stunUntil;
    input.markedLit = Time::Now() < litUntil;
    input.dying = dying;
    input.dieT = dieT;
    look->Update(dt, input);
}

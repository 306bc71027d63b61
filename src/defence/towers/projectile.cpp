/*
 * Builds a tower's shot and flies it to its target. Spawn assembles the body, trail, state and
 * glow, and fixes an arc's duration from the starting distance. Each frame OnUpdate refreshes the
 * aim point while the monster lives, then FlyArc or FlyBolt offers the coming stretch to the
 * enchantment before moving. An arc ends in an impact and is destroyed, while a bolt may hit and
 * then lets Continue decide whether it goes on. OnLateUpdate brings the separate glow object along
 * after the move.
 */
#include "defence/towers/projectile.h"

#include "defence/monsters/enemy.h"
#include "defence/towers/hue_color.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/projectile_enchantment.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/billboard_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/trail_renderer.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/quality/graphics_quality.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float SmallestSize = 0.5f;
constexpr float CritSize = 1.35f;
constexpr float FlareScale = 0.2f;
constexpr float BoulderScale = 0.34f;
constexpr float FireballScale = 0.28f;
constexpr Vec3 BoltScale{0.06f, 0.18f, 0.06f};
constexpr float FlareEmission = 4;
/// The catalogue's boulder hangs this far below the shot's centre.
constexpr float BoulderModelDrop = 0.5f;
constexpr float TumbleDegreesPerSecond = 420;
const Color TrailGlowColor{2.6f, 2.6f, 2.6f, 1};
constexpr float ArcTrailSeconds = 0.35f;
constexpr float BoltTrailSeconds = 0.16f;
constexpr float BoltTrailPerPierce = 0.05f;
constexpr float FlareTrailWidth = 0.22f;
constexpr float BoulderTrailWidth = 0.14f;
constexpr float FireballTrailWidth = 0.32f;
constexpr float BoltTrailWidth = 0.1f;
constexpr float FlareGlow = 1.1f;
constexpr float FireballGlow = 1.2f;
constexpr float BoltGlow = 0.55f;
constexpr float BurningBoulderGlow = 0.9f;
constexpr float CritGlow = 1.3f;
constexpr float ShortestArc = 0.35f;
constexpr float LongestLob = 1.2f;
constexpr float LongestFireball = 0.9f;
constexpr float LobHeight = 3;
constexpr float FireballHeight = 1.8f;
const Color CritTint{1, 0.85f, 0.3f, 1};
const Color CritGlowTint{1, 0.85f, 0.35f, 1};
constexpr float TrailHeadAlpha = 0.9f;
constexpr float RainbowSpeed = 1.5f;
constexpr float RainbowSaturation = 0.6f;
constexpr float GlowPulse = 0.12f;
constexpr float GlowPulseRate = 40;
constexpr float GlowPulsePhase = 10;
constexpr float GlowBrightness = 3;
constexpr float GlowAlpha = 0.9f;

constexpr float FireballSparkChance = 0.6f;
constexpr float FireballSmokeChance = 0.25f;
constexpr float FlareSparkChance = 0.7f;
constexpr float BoulderDustChance = 0.15f;
const Color FireballSpark{1, 0.6f, 0.2f, 1};
const Color FireballSmoke{0.45f, 0.4f, 0.38f, 0.5f};
const Color FlareSpark{1, 0.55f, 0.45f, 1};
const Color BoulderDust{0.75f, 0.7f, 0.62f, 0.35f};

// Mixes the colour channels but keeps the alpha of a. A red of 0.2 blended halfway towards 1 gives
// 0.6.
Color Blend(Color a, Color b, float t) {
    return Color(Math::LerpUnclamped(a.r, b.r, t), Math::LerpUnclamped(a.g, b.g, t), Math::LerpUnclamped(a.b, b.b, t),
                 a.a);
}

}  // namespace

Projectile& Projectile::Spawn(Vec3 from, Enemy* target, const BoltSpec& bolt,
                              const std::shared_ptr<Material>& glowMaterial,
                              const std::shared_ptr<Material>& trailMaterial) {
    // This one factor scales body, trail width and glow, so they stay in proportion. A size of 0.3
    // is raised to 0.5, and a crit makes that 0.675.
    float a = std::max(bolt.size, SmallestSize);
    if (bolt.crit) a *= CritSize;
    const bool arcs = bolt.Arcs();
    // A flare is also excluded here when it is lobbed, so only a plain lob gets the boulder's
    // look, trail and model.
    const bool boulder = bolt.lob && !bolt.flare;
    const char* name = bolt.flare ? "Flare" : boulder ? "Boulder" : bolt.fireball ? "Fireball" : "Bolt";

    SceneObject& object = Primitives::CreateObject(arcs ? Primitives::Shape::Sphere : Primitives::Shape::Capsule, name);
    object.SetPosition(from);
    if (arcs)
        object.SetLocalScale(Vec3(a * (bolt.flare ? FlareScale : boulder ? BoulderScale : FireballScale)));
    else
        object.SetLocalScale(BoltScale * a);
    auto* body = object.GetComponent<MeshRenderer>();
    if (body != nullptr) {
        if (glowMaterial) body->SetSharedMaterial(glowMaterial);
        body->castShadows = false;
        // Only lobbed shots set their own body colours; a boulder gets black emission so that it
        // does not shine.
        if (bolt.lob) {
            body->SetColor("_BaseColor", bolt.color);
            body->SetColor("_EmissionColor", bolt.flare ? bolt.color * FlareEmission : Color(0, 0, 0, 1));
        }
    }

    auto& shot = object.AddComponent<Projectile>();
    const bool glowing = !boulder;
    if (boulder) {
        const auto catalog = HarborModelCatalog::Current();
        if (catalog && catalog->boulder) {
            // The sphere's renderer is only switched off, because its object still carries the
            // shot and is the parent of the model.
            if (body != nullptr) body->SetEnabled(false);
            // The spin sits on a pivot between shot and model, so the model's downward offset
            // turns with it and the shot's own rotation is untouched.
            SceneObject& spin = object.CreateChild("Tumble");
            spin.SetLocalRotation(Math::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0));
            SceneObject& model = catalog->boulder.Instantiate(spin);
            model.SetLocalPosition(Vec3(0, -BoulderModelDrop, 0));
            std::vector<MeshRenderer*> renderers;
            model.GetComponentsInChildren(renderers, true);
            for (MeshRenderer* r : renderers) r->castShadows = false;
            GraphicsQuality::ApplyTo(&spin);
            shot.tumble = &spin;
            shot.tumbleAxis = Random::OnUnitSphere();
        }
    }

    // The brightened trail material is made on the first spawn that finds FxKit ready and is then
    // shared by later shots. It is a copy, so FxKit's own line material keeps its colour.
    if (FxKit::Ready() && !trailGlow && FxKit::LineMaterial()) {
        trailGlow = std::make_shared<Material>(*FxKit::LineMaterial());
        trailGlow->SetName("TrailGlow");
        trailGlow->SetColor("_BaseColor", TrailGlowColor);
    }
    if (trailMaterial) {
        auto& t = object.AddComponent<TrailRenderer>();
        t.material = glowing && trailGlow ? trailGlow : trailMaterial;
        // Piercing lengthens a bolt's trail: with a pierce of 2 it lasts 0.16 + 0.1 = 0.26
        // seconds.
        t.time = arcs ? ArcTrailSeconds : BoltTrailSeconds + BoltTrailPerPierce * static_cast<float>(bolt.pierce);
        const float width = bolt.flare      ? FlareTrailWidth
                            : boulder       ? BoulderTrailWidth
                            : bolt.fireball ? FireballTrailWidth
                                            : BoltTrailWidth;
        t.widthMultiplier = a * width;
        t.widthCurve = Curve::Linear(1, 0);
        shot.trail = &t;
    }

    shot.target = target;
    shot.bolt = bolt;
    shot.sparkMaterial = trailMaterial;
    shot.hueOffset = Random::Value();
    // Without a target the shot aims just above its own start, so there is a valid aim point
    // before the first update.
    shot.lastTargetPos = (target != nullptr ? target->Owner().Position() : from) + Vec3(0, AimHeight, 0);

    // A boulder gets a glow only if it ignites; other shots glow whenever FxKit is ready.
    if (FxKit::Ready() && (glowing || bolt.igniteDps > 0)) {
        // The glow is a world object of its own, so it does not inherit the shot's scale or
        // rotation. OnLateUpdate must move it and OnDestroy must remove it.
        SceneObject& g = World::CreateObject("BoltGlow");
        g.SetPosition(from);
        auto& quad = g.AddComponent<BillboardRenderer>();
        quad.material = FxKit::Additive();
        shot.glow = &g;
        shot.glowRenderer = &quad;
        float size = bolt.flare ? FlareGlow : bolt.fireball ? FireballGlow : boulder ? BurningBoulderGlow : BoltGlow;
        if (bolt.crit) size *= CritGlow;
        shot.glowSize = a * size;
    }

    if (arcs) {
        shot.arcStart = from;
        shot.speed = bolt.lob ? LobSpeed : FireballSpeed;
        const float distance = glm::distance(shot.arcStart, shot.lastTargetPos);
        // The lower bound gives point-blank shots a visible arc and keeps FlyArc from dividing by
        // zero. The upper bound makes distant shots fly faster than their nominal speed.
        shot.arcDuration = std::clamp(distance / shot.speed, ShortestArc, bolt.lob ? LongestLob : LongestFireball);
    }
    // This has to come last, since it reads the trail, bolt and hue offset set above.
    shot.ApplyColor();
    return shot;
}

// Scans the active monsters for the closest live one that is not excluded, or returns null. The
// reach itself is exclusive, and on a tie the monster listed first wins.
Enemy* Projectile::Nearest(Vec3 point, float reach, const std::vector<const Enemy*>& exclude) {
    Enemy* best = nullptr;
    float bestDistance = reach;
    for (Enemy* e : Enemy::Active()) {
        if (!LiveMonster(e) || std::find(exclude.begin(), exclude.end(), e) != exclude.end()) continue;
        const float d = glm::distance(e->Owner().Position(), point);
        if (d < bestDistance) {
            bestDistance = d;
            best = e;
        }
    }
    return best;
}

Color Projectile::CurrentColor() const {
    if (!bolt.rainbow) return bolt.color;
    const float turns = RainbowSpeed * Time::Now() + hueOffset;
    // Dropping the whole turns keeps the hue in 0..1: at time 2 with an offset of 0.3, 3.3 turns
    // become 0.3. The random offset lets shots fired together differ in colour.
    return HueColor(turns - std::floor(turns), RainbowSaturation, 1);
}

void Projectile::ApplyColor() {
    TrailRenderer* t = trail.Get();
    if (t == nullptr) return;
    Color c = CurrentColor();
    if (bolt.crit) c = Blend(c, CritTint, 0.5f);
    // The colour is the same at both ends and only the alpha falls to 0, so the trail fades
    // without changing hue.
    t->SetColors(Color(c.r, c.g, c.b, TrailHeadAlpha), Color(c.r, c.g, c.b, 0));
}

float Projectile::DamageAgainst(const Enemy& enemy, float base) const {
    // The bonus is a fraction on top: a base of 10 with a bonus of 0.5 deals 15 to a big monster.
    return enemy.IsBig() ? base * (1 + bolt.bigBonus) : base;
}

Projectile::~Projectile() = default;

void Projectile::OnDestroy() {
    if (SceneObject* g = glow.Get()) World::Destroy(*g);
}

// Passes the stretch about to be flown to the enchantment along with the bolt. When it reports a
// change, the trail is recoloured from the bolt.
void Projectile::Offer(Vec3 from, Vec3 to) {
    if (ProjectileEnchantment::Apply(from, to, bolt)) ApplyColor();
}

void Projectile::OnUpdate() {
    const float dt = Time::Delta();
    if (dt <= 0) return;
    // Once the monster is dead or gone the last aim point stays, so the shot finishes its flight
    // to that spot.
    if (const Enemy* e = target.Get(); LiveMonster(e)) lastTargetPos = e->Owner().Position() + Vec3(0, AimHeight, 0);
    if (bolt.rainbow) ApplyColor();
    if (bolt.Arcs())
        FlyArc(dt);
    else
        FlyBolt(dt);
}

void Projectile::FlyArc(float dt) {
    SceneObject& self = Owner();
    // Progress is counted as a share of the duration, not as distance, so the arc lands on time
    // even if the target moves.
    arcT += dt / arcDuration;
    const float u = Math::Clamp01(arcT);
    // The sine is 0 at both ends and 1 halfway, so a lob passes 3 units above the straight line at
    // its midpoint and still comes down on the aim point.
    const float rise = std::sin(Math::Pi * u) * (bolt.lob ? LobHeight : FireballHeight);
    const Vec3 next = arcStart + (lastTargetPos - arcStart) * u + Vec3(0, rise, 0);
    Offer(self.Position(), next);
    self.SetPosition(next);
    if (SceneObject* spin = tumble.Get())
        spin->SetLocalRotation(Math::AngleAxis(TumbleDegreesPerSecond * dt, tumbleAxis) * spin->LocalRotation());
    ArcEffects();
    // The unclamped progress is tested: a frame that reaches 1.1 places the shot at the end point
    // and triggers the impact at once.
    if (arcT < 1) return;
    if (bolt.lob)
        LobImpact();
    else
        FireballImpact();
    World::Destroy(self);
}

// Each chance is drawn once per frame with at most one particle, so 0.6 at 60 frames a second
// means about 36 sparks a second.
void Projectile::ArcEffects() {
    const Vec3 at = Owner().Position();
    if (bolt.fireball) {
        const float spark = Random::Value();
        if (spark < FireballSparkChance) FxKit::Sparks(at, 1, FireballSpark, 1.5f, 0.06f, 0.35f, Vec3(0), 1, 0.5f);
        const float smoke = Random::Value();
        if (smoke < FireballSmokeChance) FxKit::Smoke(at, 1, FireballSmoke, 0.3f, 0.5f, 0.05f);
    } else if (bolt.flare) {
        const float spark = Random::Value();
        if (spark < FlareSparkChance) FxKit::Sparks(at, 1, FlareSpark, 1.2f, 0.05f, 0.4f, Vec3(0, -1, 0), 0.4f, 1);
    } else {
        const float dust = Random::Value();
        if (dust < BoulderDustChance) FxKit::Smoke(at, 1, BoulderDust, 0.35f, 0.6f, 0.05f);
    }
}

void Projectile::FlyBolt(float dt) {
    SceneObject& self = Owner();
    const float step = speed * dt;
    const Vec3 position = self.Position();
    const Vec3 v = lastTargetPos - position;
    const float length = glm::length(v);
    // A step that would reach or pass the aim point is handled below as an arrival. Here the
    // length exceeds the step, so normalising does not divide by zero.
    if (step < length) {
        const Vec3 dir = v / length;
        const Vec3 next = position + dir * step;
        Offer(position, next);
        self.SetPosition(next);
        // The capsule is long along its y axis; the quarter turn about x tips that axis onto the
        // flight direction.
        self.SetRotation(Math::LookRotation(dir) * Math::Euler(90, 0, 0));
        return;
    }
    // The last stretch is offered before the hit, so an enchantment picked up there already
    // applies to it.
    Offer(position, lastTargetPos);
    self.SetPosition(lastTargetPos);
    if (Enemy* e = target.Get(); LiveMonster(e)) Hit(*e, v);
    // Continue is asked even if the target died on the way and nothing was hit; only its refusal
    // destroys the bolt.
    if (!Continue()) World::Destroy(self);
}

void Projectile::OnLateUpdate() {
    SceneObject* g = glow.Get();
    BillboardRenderer* quad = glowRenderer.Get();
    if (g == nullptr || quad == nullptr) return;
    g->SetPosition(Owner().Position());
    // The glow's size swings between 0.88 and 1.12 times its base, with a phase taken from the hue
    // offset so shots do not pulse in unison.
    const float pulse = 1 + GlowPulse * std::sin(GlowPulseRate * Time::Now() + GlowPulsePhase * hueOffset);
    g->SetLocalScale(Vec3(glowSize * pulse));
    Color c = CurrentColor();
    if (bolt.crit) c = Blend(c, CritGlowTint, 0.5f);
    // Multiplying by 3 lifts the channels beyond the normal range, so 0.5 becomes 1.5 and the
    // additive quad looks bright.
    quad->color = Color(c.r * GlowBrightness, c.g * GlowBrightness, c.b * GlowBrightness, GlowAlpha);
}

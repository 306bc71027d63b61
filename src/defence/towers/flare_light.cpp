/*
 * Creates a timed pool of light and, from its per-frame update, fades and flickers the lamp and
 * ticks its effect on the monsters inside. Pools that are enabled stand in one shared list, which
 * the coverage test reads, so leaving that list is what ends a pool's cover. The mark bonus is
 * shared by all pools and not tied to the life of one.
 */
#include "defence/towers/flare_light.h"

#include "defence/monsters/enemy.h"
#include "defence/towers/live_monster.h"
#include "engine/core/noise.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "presentation/effects/impact_fx.h"

#include <algorithm>

namespace {

constexpr float FadeInSeconds = 0.2f;
constexpr float Brightness = 4;
constexpr float FlickerBase = 0.85f;
constexpr float FlickerDepth = 0.3f;
constexpr float FlickerRate = 9;
/// The burn of one tick is half a second's worth.
constexpr float TickShare = 0.5f;
constexpr float RingChance = 0.5f;
constexpr float RingSpreadBase = 0.9f;
constexpr float RingSpread = 0.1f;
constexpr float RingAlpha = 0.35f;
constexpr float RingSeconds = 0.5f;
constexpr float RingWidth = 0.05f;

}  // namespace

void FlareLight::RaiseMarkBonus(float bonus) {
    // Keeps the larger value: raising to 0.2 and then to 0.1 leaves 0.2.
    markBonus = std::max(markBonus, bonus);
}

FlareLight& FlareLight::Spawn(Vec3 position, float radius, float duration, float dps) {
    SceneObject& object = World::CreateObject("FlareLight");
    object.SetPosition(position);
    SceneObject& glow = object.CreateChild("Light");
    glow.SetLocalPosition(Vec3(0, LightHeight, 0));
    auto& light = glow.AddComponent<Light>(Light::Type::Point);
    light.color = FlareColor;
    light.range = radius + LightReachBeyond;
    // Starts dark; each update then sets the intensity from the fade.
    light.intensity = 0;
    light.castShadows = false;
    auto& flare = object.AddComponent<FlareLight>();
    flare.radius = radius;
    flare.duration = duration;
    flare.dps = dps;
    flare.pointLight = &light;
    return flare;
}

bool FlareLight::Covers(Vec3 position) {
    for (const FlareLight* flare : active)
        if (Math::DistanceXZ(flare->Owner().Position(), position) <= flare->radius) return true;
    return false;
}

FlareLight::~FlareLight() {
    Unlist();
}

void FlareLight::OnEnable() {
    // The search keeps a pool from being listed twice.
    if (std::find(active.begin(), active.end(), this) == active.end()) active.push_back(this);
}

void FlareLight::OnDisable() {
    Unlist();
}

void FlareLight::Unlist() {
    // Does nothing when the pool is not listed, so expiry, disabling and destruction may each call
    // it. The list holds raw pointers, so a destroyed pool must not stay in it.
    std::erase(active, this);
}

void FlareLight::OnUpdate() {
    const float dt = Time::Delta();
    age += dt;
    if (age >= duration) {
        // Leaves the list first, so the pool stops covering points at once, whenever the object
        // itself goes.
        Unlist();
        World::Destroy(Owner());
        return;
    }
    // Rises over the first 0.2 s and falls over the last second: with a duration of 6, an age of
    // 5.5 gives 0.5.
    const float fade = Math::Clamp01(age / FadeInSeconds) * Math::Clamp01(duration - age);
    if (Light* light = pointLight.Get()) {
        const float flicker =
            FlickerBase + FlickerDepth * Noise::Perlin(FlickerRate * Time::Now(), Owner().Position().x);
        light->intensity = fade * Brightness * flicker;
    }
    tick -= dt;
    if (tick > 0) return;
    // The timer starts at 0, so the first update that does not expire the pool ticks at once. It
    // is reset, not carried over, so a long frame gives one tick and the overshoot is lost.
    tick = TickSeconds;
    Tick(fade);
}

void FlareLight::Tick(float fade) {
    const Vec3 at = Owner().Position();
    for (Enemy* enemy : MonsterSnapshot()) {
        if (!LiveMonster(enemy)) continue;
        if (Math::DistanceXZ(enemy->Owner().Position(), at) > radius) continue;
        // Lit time outlasts the tick interval by 0.1 s, which bridges the gap to the next tick.
        enemy->MarkLit(LitSeconds);
        if (dps > 0) {
            // A dps of 10 deals 5 each tick, two ticks a second.
            enemy->TakeDamage(TickShare * dps);
            enemy->MarkBurning();
        }
    }
    const float roll = Random::Value();
    if (roll < RingChance) {
        const float spread = Random::Value();
        Color c = FlareColor;
        c.a = fade * RingAlpha;
        ImpactFx::Ring(at, radius * (RingSpreadBase + RingSpread * spread), c, RingSeconds, RingWidth);
    }
}

/*
 * Draws short-lived glows, stars, sparks, smoke puffs and light flashes for one scene. Get makes
 * the runner, and Init sets up the quad, the reserved pools and the two particle systems. A start
 * call marks a glow or light item busy, and OnLateUpdate fades it each frame until its time is up,
 * then hides it for reuse. Sparks and smoke are handed to the particle systems and need no further
 * work here. Glow and light fades rest on k, the elapsed share of the duration.
 */
#include "presentation/effects/fx_kit_runner.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "presentation/effects/fx_kit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* BaseColor = "_BaseColor";
// Elapsed time is divided by the duration, so this floor keeps a duration of zero from dividing by
// zero.
constexpr float MinDuration = 0.02f;
constexpr float MaxStartAngle = 90;
constexpr float MaxSpin = 160;

// Sparks are added light far brighter than the glow sprite alone, so they read as hot specks.
constexpr Color SparkBoost(3, 3, 3, 1);
constexpr int MaxSparks = 800;
constexpr int MaxSmoke = 200;
constexpr float SparkVelocityScale = 0.045f;
constexpr float SparkLengthScale = 1.2f;
constexpr float SmokeSpeedLimit = 0.4f;
constexpr float SmokeDampen = 0.15f;
constexpr float SparkFadeStart = 0.5f;
constexpr float SmokeFadeInEnd = 0.15f;

// A direction shorter than about 0.03 (the root of 0.001) counts as none, which keeps near-zero
// vectors out of Normalize.
constexpr float MinDirectionSquared = 0.001f;
constexpr float SprayLift = 0.8f;
constexpr float SprayBase = 0.2f;
constexpr float SparkSpeedMin = 0.45f;
constexpr float SparkSpeedMax = 1.1f;
constexpr float SizeMin = 0.7f;
constexpr float SizeMax = 1.3f;
constexpr float SparkLifeMin = 0.6f;
constexpr float SparkLifeMax = 1.2f;
constexpr float SparkWhiten = 0.3f;

constexpr float SmokeDrift = 0.4f;
constexpr float SmokeRiseMin = 0.3f;
constexpr float SmokeRiseMax = 0.9f;
constexpr float SmokeLifeMin = 0.7f;
constexpr float SmokeLifeMax = 1.2f;
constexpr float SmokeTurn = 40;

constexpr Vec3 LightLift(0, 0.3f, 0);

// Stars start large and shrink; glows start small and swell, fast at first.
constexpr float StarStartScale = 1.15f;
constexpr float StarShrink = 0.55f;
constexpr float GlowStartScale = 0.55f;
constexpr float GlowSwell = 0.45f;

/// Turns unit vector `from` towards unit vector `to` by the fraction t of the angle between them.
Vec3 SlerpDirection(Vec3 from, Vec3 to, float t) {
    // Rounding can push the dot product of unit vectors slightly past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    const float angle = std::acos(cosine) * t;
    // Taking away the part of `to` along `from` leaves the direction of the turn. From (1, 0, 0)
    // to (0, 1, 0) with t = 0.5, side is (0, 1, 0) and the angle 45 degrees, giving about (0.71,
    // 0.71, 0).
    Vec3 side = to - from * cosine;
    if (glm::dot(side, side) < 1e-12f) {
        // Opposite directions: any perpendicular will do, and none at all when they are the same.
        if (cosine > 0) return from;
        side = std::abs(from.x) < 0.9f ? glm::cross(from, Vec3(1, 0, 0)) : glm::cross(from, Vec3(0, 1, 0));
    }
    side = Math::Normalize(side);
    return from * std::cos(angle) + side * std::sin(angle);
}

}  // namespace

FxKitRunner& FxKitRunner::Get() {
    if (instance != nullptr) return *instance;
    auto& runner = World::CreateObject("FxKit").AddComponent<FxKitRunner>();
    instance = &runner;
    runner.Init();
    return runner;
}

void FxKitRunner::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FxKitRunner::Init() {
    quad = Primitives::Quad();
    // FreeGlow returns pointers into its vector. Reserving the full caps, which the pools never
    // exceed, means push_back never moves the items.
    glows.reserve(MaxGlows);
    lights.reserve(MaxLights);
    std::shared_ptr<Material> sparkMaterial;
    if (auto additive = FxKit::Additive()) {
        // The boost goes on a copy, since setting it on the shared material would change it for
        // every other user. Without an additive material the spark system is still made, with a
        // null material.
        sparkMaterial = std::make_shared<Material>(*additive);
        sparkMaterial->SetName("FxSparks");
        sparkMaterial->SetColor(BaseColor, SparkBoost);
    }
    sparks = CreateSystem("Sparks", sparkMaterial, true);
    smoke = CreateSystem("Smoke", FxKit::SmokeMaterial(), false);
}

// Emission and shape are off and the start speed is zero, so particles come only from Emit, with
// the position and velocity given there.
ParticleSystem* FxKitRunner::CreateSystem(const char* name, std::shared_ptr<Material> material, bool stretched) {
    auto& system = Owner().CreateChild(name).AddComponent<ParticleSystem>();
    system.playOnAwake = false;
    system.looping = false;
    system.simulationSpace = ParticleSystem::Space::World;
    system.useUnscaledTime = true;
    system.maxParticles = stretched ? MaxSparks : MaxSmoke;
    system.startSpeed = 0.0f;
    system.gravityModifier = 0;
    system.emission.enabled = false;
    system.shape.enabled = false;
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = stretched ? Curve::EaseInOut(1, 0) : Curve::EaseInOut(0.55f, 1.6f);
    system.colorOverLifetime.enabled = true;
    if (stretched)
        system.colorOverLifetime.color.SetKeys({{0, Color(1)}}, {{0, 1}, {SparkFadeStart, 1}, {1, 0}});
    else
        system.colorOverLifetime.color.SetKeys({{0, Color(1)}}, {{0, 0}, {SmokeFadeInEnd, 1}, {1, 0}});
    system.limitVelocityOverLifetime.enabled = !stretched;
    system.limitVelocityOverLifetime.limit = SmokeSpeedLimit;
    system.limitVelocityOverLifetime.dampen = SmokeDampen;
    system.rendering.material = std::move(material);
    if (stretched) {
        system.rendering.mode = ParticleSystem::RenderMode::Stretched;
        system.rendering.velocityScale = SparkVelocityScale;
        system.rendering.lengthScale = SparkLengthScale;
    }
    system.Stop();
    system.Clear();
    system.Play();
    return &system;
}

FxKitRunner::GlowItem* FxKitRunner::FreeGlow(bool star) {
    // An item keeps the material of its kind, so an idle star is never handed out as a glow, and
    // the cap counts both kinds together. The item stays idle until StartGlow, so start it before
    // asking for another.
    for (GlowItem& item : glows)
        if (!item.busy && item.star == star) return &item;
    if (static_cast<int>(glows.size()) >= MaxGlows) return nullptr;
    SceneObject& object = Owner().CreateChild(star ? "FxStar" : "FxGlow");
    auto& renderer = object.AddComponent<MeshRenderer>(quad, star ? FxKit::StarMaterial() : FxKit::Additive());
    renderer.castShadows = false;
    renderer.receiveShadows = false;
    renderer.SetEnabled(false);
    GlowItem item;
    item.t = &object;
    item.r = &renderer;
    item.star = star;
    glows.push_back(item);
    return &glows.back();
}

void FxKitRunner::StartGlow(GlowItem& item, Vec3 position, float size, Color color, float duration, float intensity) {
    item.t->SetPosition(position);
    item.color = color;
    item.size = size;
    item.intensity = intensity;
    item.start = Time::UnscaledNow();
    item.duration = std::max(duration, MinDuration);
    item.angle = Random::Range(0.0f, MaxStartAngle);
    item.spin = item.star ? Random::Range(-MaxSpin, MaxSpin) : 0;
    item.busy = true;
    item.r->SetEnabled(true);
    // Sets the first look at once; otherwise a reused item could show the scale and colour its
    // last use ended on.
    UpdateGlow(item, 0);
}

void FxKitRunner::UpdateGlow(GlowItem& item, float k) {
    // A star shrinks evenly from 1.15 to 0.6 of its size. A glow grows from 0.55 to 1 and slows on
    // the way: at k = 0.5 it is at 0.55 + 0.45 * 0.75, about 0.89.
    const float scale = item.star ? item.size * (StarStartScale - StarShrink * std::clamp(k, 0.0f, 1.0f))
                                  : item.size * (GlowStartScale + GlowSwell * (1 - (1 - k) * (1 - k)));
    item.t->SetLocalScale(Vec3(scale));
    // The quad takes the camera's rotation, then rolls about its own z axis. k * duration is the
    // elapsed seconds, so a spin of 100 adds 50 degrees after half a second. Without a camera the
    // rotation is left as it was.
    if (Camera* camera = cam.Get()) {
        const float roll = item.angle + item.spin * k * item.duration;
        item.t->SetRotation(camera->Owner().Rotation() * Math::AngleAxis(roll, Vec3(0, 0, 1)));
    }
    // Intensity scales only the colour channels, the fade only alpha. Squaring makes it drop
    // early: a quarter is left at half time.
    const float fade = (1 - k) * (1 - k);
    const Color c = item.color;
    item.r->SetColor(BaseColor, Color(c.r * item.intensity, c.g * item.intensity, c.b * item.intensity, c.a * fade));
}

void FxKitRunner::Sparks(Vec3 position, int count, Color color, float speed, float size, float lifetime, Vec3 dir,
                         float spread, float gravity) {
    const bool directed = glm::dot(dir, dir) > MinDirectionSquared;
    const Vec3 base = directed ? Math::Normalize(dir) : Vec3(0);
    ParticleSystem::EmitParams params;
    params.position = position;
    for (int i = 0; i < count; ++i) {
        const Vec3 v = Random::OnUnitSphere();
        Vec3 direction;
        if (directed) {
            const float u = Random::Value();
            // Each spark turns from the base towards a random direction by up to `spread` of the
            // angle between them. Spread 0 sends every spark straight along the base.
            direction = Math::Normalize(SlerpDirection(base, v, u * spread));
        } else {
            // Folding y upward keeps the lift between 0.2 and 1, so no spark starts downward: a
            // sideways (1, 0, 0) becomes (1, 0.2, 0).
            direction = Vec3(v.x, std::abs(v.y) * SprayLift + SprayBase, v.z);
        }
        const float pace = Random::Range(SparkSpeedMin, SparkSpeedMax);
        params.velocity = direction * speed * pace;
        const float sizeFactor = Random::Range(SizeMin, SizeMax);
        params.startSize = sizeFactor * size;
        const float lifeFactor = Random::Range(SparkLifeMin, SparkLifeMax);
        params.startLifetime = lifeFactor * lifetime;
        // Blends each channel towards white: with g = 0.3, a channel of 0.5 becomes 0.5 + 0.5 *
        // 0.3 = 0.65.
        const float g = Random::Value() * SparkWhiten;
        params.startColor =
            Color(color.r + (1 - color.r) * g, color.g + (1 - color.g) * g, color.b + (1 - color.b) * g, color.a);
        sparks->Emit(params);
    }
    sparks->gravityModifier = gravity;
}

void FxKitRunner::Smoke(Vec3 position, int count, Color color, float size, float lifetime, float spread) {
    ParticleSystem::EmitParams params;
    params.startColor = color;
    for (int i = 0; i < count; ++i) {
        params.position = position + Random::InsideUnitSphere() * spread;
        const float vx = Random::Range(-SmokeDrift, SmokeDrift);
        const float vy = Random::Range(SmokeRiseMin, SmokeRiseMax);
        const float vz = Random::Range(-SmokeDrift, SmokeDrift);
        params.velocity = Vec3(vx, vy, vz);
        const float sizeFactor = Random::Range(SizeMin, SizeMax);
        params.startSize = sizeFactor * size;
        const float lifeFactor = Random::Range(SmokeLifeMin, SmokeLifeMax);
        params.startLifetime = lifeFactor * lifetime;
        params.rotation = Random::Range(0.0f, 360.0f);
        params.angularVelocity = Random::Range(-SmokeTurn, SmokeTurn);
        smoke->Emit(params);
    }
}

void FxKitRunner::Light(Vec3 position, Color color, float intensity, float range, float duration) {
    LightItem* item = nullptr;
    for (LightItem& candidate : lights)
        if (!candidate.busy) {
            item = &candidate;
            break;
        }
    // Reached with no idle light found. Below the cap a new one is made further down; at the cap
    // the oldest flash is cut short.
    if (item == nullptr && static_cast<int>(lights.size()) >= MaxLights) {
        item = &lights.front();
        for (LightItem& candidate : lights)
            if (candidate.start < item->start) item = &candidate;
    }
    if (item == nullptr) {
        SceneObject& object = Owner().CreateChild("FxLight");
        auto& light = object.AddComponent<::Light>(::Light::Type::Point);
        light.castShadows = false;
        lights.push_back(LightItem{&light});
        item = &lights.back();
    }
    item->light->Owner().SetPosition(position + LightLift);
    item->light->color = color;
    item->light->range = range;
    item->light->intensity = intensity;
    item->light->SetEnabled(true);
    // The starting intensity is kept apart because OnLateUpdate overwrites the light's own value
    // each frame; fading from that value would compound.
    item->intensity = intensity;
    item->busy = true;
    item->start = Time::UnscaledNow();
    item->duration = std::max(duration, MinDuration);
}

void FxKitRunner::OnLateUpdate() {
    const float now = Time::UnscaledNow();
    // Looked up again only when the held camera is gone, and before the loop, so glows started
    // without a camera turn to it here.
    if (!cam) cam = Camera::Main();
    for (GlowItem& item : glows) {
        if (!item.busy) continue;
        const float k = (now - item.start) / item.duration;
        if (k >= 1) {
            item.busy = false;
            item.r->SetEnabled(false);
        } else {
            UpdateGlow(item, k);
        }
    }
    for (LightItem& item : lights) {
        if (!item.busy) continue;
        const float k = (now - item.start) / item.duration;
        if (k >= 1) {
            item.busy = false;
            item.light->SetEnabled(false);
        } else {
            item.light->intensity = item.intensity * (1 - k) * (1 - k);
        }
    }
}

/*
 * Builds and feeds particle systems entirely from code, in two ways. Sparks and shards are emitted
 * one by one into two long-lived shared systems, which Shared creates on first use and finds again
 * through a static handle. Bursts and loops each get their own object: Create makes a stopped
 * system, Setup, the shape and FadeOut fill it in, and Play comes last so that the first particles
 * already have the full configuration. Material and effect are checked before any object is
 * created, so a refused call leaves nothing in the world.
 */
#include "presentation/effects/particle_fx.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

#include <string>

namespace {

constexpr float SparkGravity = 0.3f;
// The caps are shared by every hit in the scene, not counted per call; they take effect when
// Shared creates the system.
constexpr int MaxSparks = 600;
constexpr float ShardGravity = 1.6f;
constexpr int MaxShards = 800;

// Added to a random vector of length at most 1, so the upward part stays at 0.2 or more and no
// spark starts downwards.
constexpr Vec3 SparkLift(0, 1.2f, 0);
constexpr float SparkSpeedMin = 1.2f;
constexpr float SparkSpeedMax = 2.8f;
constexpr float SparkSizeMin = 0.04f;
constexpr float SparkSizeMax = 0.08f;
constexpr float SparkLifeMin = 0.25f;
constexpr float SparkLifeMax = 0.5f;
// Warm sparks run from yellow to orange.
constexpr float WarmGreen = 0.85f;
// The drops are scaled by one random v: v = 0 gives green 0.85 and blue 0.4, v = 1 gives green
// 0.45 and blue 0.15.
constexpr float WarmGreenDrop = 0.4f;
constexpr float WarmBlue = 0.4f;
constexpr float WarmBlueDrop = 0.25f;

constexpr float ShardScatter = 0.15f;
constexpr Vec3 ShardLift(0, 1.5f, 0);
constexpr float ShardSpeedMin = 1.5f;
constexpr float ShardSpeedMax = 3.5f;
constexpr float ShardWhiten = 0.3f;
constexpr float ShardSizeMin = 0.06f;
constexpr float ShardSizeMax = 0.14f;
constexpr float ShardLifeMin = 0.4f;
constexpr float ShardLifeMax = 0.8f;

constexpr float LoopDuration = 5;
constexpr float BurstDuration = 0.5f;
constexpr float FadeHold = 0.6f;
constexpr float ConeTilt = -90;

// The recipes below fill this by position, so a field added or moved here must be matched in each
// of them. The gravity is a multiplier, not an acceleration.
struct BurstRecipe {
    Color color;
    float lifeMin, lifeMax, speedMin, speedMax, sizeMin, sizeMax, gravity;
    /// Zero for a sphere of `radius`.
    float coneAngle;
    float radius;
    int count;
};

constexpr BurstRecipe WoodChips{{0.62f, 0.44f, 0.26f, 1}, 0.5f, 0.8f, 1.5f, 3, 0.05f, 0.1f, 1.2f, 35, 0.15f, 10};
constexpr BurstRecipe StoneDust{{0.78f, 0.76f, 0.73f, 0.7f}, 0.6f, 1, 0.6f, 1.4f, 0.12f, 0.25f, 0.2f, 0, 0.3f, 14};
constexpr BurstRecipe Splash{{0.85f, 0.93f, 1, 0.9f}, 0.4f, 0.7f, 1.5f, 2.5f, 0.05f, 0.12f, 1.5f, 25, 0.2f, 12};

constexpr Color SmokeColor(0.82f, 0.82f, 0.85f, 0.55f);
constexpr float SmokeLifeMin = 2.5f;
constexpr float SmokeLifeMax = 3.5f;
constexpr float SmokeSpeedMin = 0.25f;
constexpr float SmokeSpeedMax = 0.45f;
constexpr float SmokeSizeMin = 0.2f;
constexpr float SmokeSizeMax = 0.3f;
constexpr float SmokeCone = 8;
constexpr float SmokeRadius = 0.05f;
constexpr float SmokeRate = 2.5f;
constexpr float SmokeGrowFrom = 0.5f;
constexpr float SmokeGrowTo = 1.8f;
constexpr float SmokeDriftXMin = 0.12f;
constexpr float SmokeDriftXMax = 0.2f;
constexpr float SmokeDriftZMin = 0.05f;
constexpr float SmokeDriftZMax = 0.1f;

constexpr Color EmberColor(1, 0.62f, 0.28f, 1);
constexpr float EmberLifeMin = 0.8f;
constexpr float EmberLifeMax = 1.4f;
constexpr float EmberSpeedMin = 0.4f;
constexpr float EmberSpeedMax = 0.9f;
constexpr float EmberSizeMin = 0.03f;
constexpr float EmberSizeMax = 0.07f;
// Embers rise on their own, against gravity.
constexpr float EmberGravity = -0.05f;
constexpr float EmberCone = 20;
constexpr float EmberRadius = 0.12f;
constexpr float EmberRate = 6;

// The recipes have static storage, so the returned pointer stays valid. Null means the effect has
// no burst, which Burst relies on to leave early.
const BurstRecipe* RecipeFor(BuildingEffect effect) {
    switch (effect) {
    case BuildingEffect::WoodChips: return &WoodChips;
    case BuildingEffect::StoneDust: return &StoneDust;
    case BuildingEffect::Splash: return &Splash;
    default: return nullptr;
    }
}

}  // namespace

// Gravity, cap and material matter only when the system is created; while the handle is live they
// are ignored. Once the system is gone the handle stops being live, and the next call with a
// material builds a new one.
ParticleSystem* ParticleFx::Shared(Handle<ParticleSystem>& field, const char* name,
                                   const std::shared_ptr<Material>& material, float gravity, int maxParticles) {
    if (field.IsLive()) return field.Get();
    if (material == nullptr) return nullptr;
    auto& system = World::CreateObject(name).AddComponent<ParticleSystem>();
    system.Stop();
    system.Clear();
    // Looping with a zero emission rate keeps the system running without spawning anything itself;
    // its particles come from Emit calls.
    system.looping = true;
    system.playOnAwake = false;
    system.simulationSpace = ParticleSystem::Space::World;
    system.gravityModifier = gravity;
    system.maxParticles = maxParticles;
    system.emission.rateOverTime = 0;
    system.sizeOverLifetime.enabled = true;
    // Particles shrink from their start size to nothing, so they need no alpha fade to vanish
    // smoothly.
    system.sizeOverLifetime.size = Curve::Linear(1, 0);
    system.rendering.material = material;
    system.Play();
    // Stored last, so later calls find a system that is already configured and playing.
    field = &system;
    return &system;
}

void ParticleFx::EmitSparks(Vec3 position, int count, const std::shared_ptr<Material>& material,
                            std::optional<Color> color) {
    ParticleSystem* system = Shared(sparks, "Fx_SharedSparks", material, SparkGravity, MaxSparks);
    if (system == nullptr) return;
    ParticleSystem::EmitParams params;
    params.position = position;
    for (int i = 0; i < count; ++i) {
        const Vec3 sphere = Random::InsideUnitSphere();
        const float pace = Random::Range(SparkSpeedMin, SparkSpeedMax);
        // The lift is added before scaling, so a faster spark also rises faster: straight up at
        // full length, 2.2 times a pace of 2.8 gives about 6.2.
        params.velocity = (sphere + SparkLift) * pace;
        if (color) {
            params.startColor = *color;
        } else {
            // One draw drives both channels, which keeps each spark on the line between yellow and
            // orange instead of mixing unrelated greens and blues.
            const float v = Random::Value();
            params.startColor = Color(1, WarmGreen - WarmGreenDrop * v, WarmBlue - WarmBlueDrop * v, 1);
        }
        params.startSize = Random::Range(SparkSizeMin, SparkSizeMax);
        params.startLifetime = Random::Range(SparkLifeMin, SparkLifeMax);
        system->Emit(params);
    }
}

void ParticleFx::EmitShards(Vec3 position, Color color, int count, const std::shared_ptr<Material>& material) {
    ParticleSystem* system = Shared(shards, "Fx_SharedShards", material, ShardGravity, MaxShards);
    if (system == nullptr) return;
    ParticleSystem::EmitParams params;
    for (int i = 0; i < count; ++i) {
        // Unlike sparks, which share one origin, each shard starts at its own point within 0.15 of
        // the position, so the pieces seem to come from a body rather than a single spot.
        params.position = position + Random::InsideUnitSphere() * ShardScatter;
        const Vec3 sphere = Random::InsideUnitSphere();
        const float pace = Random::Range(ShardSpeedMin, ShardSpeedMax);
        params.velocity = (sphere + ShardLift) * pace;
        // The same g moves every channel towards white and leaves alpha alone: with g = 0.3 a
        // channel of 0.5 becomes 0.5 + 0.5 x 0.3 = 0.65, while one already at 1 stays there.
        const float g = Random::Value() * ShardWhiten;
        params.startColor =
            Color(color.r + (1 - color.r) * g, color.g + (1 - color.g) * g, color.b + (1 - color.b) * g, color.a);
        params.startSize = Random::Range(ShardSizeMin, ShardSizeMax);
        params.startLifetime = Random::Range(ShardLifeMin, ShardLifeMax);
        system->Emit(params);
    }
}

// The system is returned stopped, with lifetime, speed, size and shape still to be set; the caller
// must finish it and call Play.
ParticleSystem& ParticleFx::Create(std::string_view name, Vec3 position, const std::shared_ptr<Material>& material,
                                   bool loop) {
    SceneObject& object = World::CreateObject("Fx_" + std::string(name));
    object.SetPosition(position);
    auto& system = object.AddComponent<ParticleSystem>();
    system.Stop();
    system.Clear();
    system.looping = loop;
    system.duration = loop ? LoopDuration : BurstDuration;
    system.playOnAwake = false;
    system.simulationSpace = ParticleSystem::Space::World;
    // A burst cleans up its own object, so Burst keeps no reference to it; a loop stays until
    // whoever received it from CreateLoop destroys it.
    system.stopAction = loop ? ParticleSystem::StopAction::None : ParticleSystem::StopAction::Destroy;
    system.rendering.material = material;
    return system;
}

// Lifetime, speed and size are given as ranges, so particles differ from each other; colour and
// gravity are the same for the whole system.
void ParticleFx::Setup(ParticleSystem& system, Color color, float lifeMin, float lifeMax, float speedMin,
                       float speedMax, float sizeMin, float sizeMax, float gravity) {
    system.startColor = color;
    system.startLifetime = RandomRange<float>(lifeMin, lifeMax);
    system.startSpeed = RandomRange<float>(speedMin, speedMax);
    system.startSize = RandomRange<float>(sizeMin, sizeMax);
    system.gravityModifier = gravity;
}

void ParticleFx::UpCone(ParticleShape& shape, float angle, float radius) {
    shape.enabled = true;
    shape.type = ParticleShape::Type::Cone;
    shape.angle = angle;
    shape.radius = radius;
    // Tilting by -90 degrees about X turns the cone's forward Z axis to point along +Y.
    shape.rotation = Math::Euler(ConeTilt, 0, 0);
}

void ParticleFx::FadeOut(ParticleSystem& system) {
    system.colorOverLifetime.enabled = true;
    // The single white colour key leaves the start colour's hue alone. Alpha falls linearly after
    // the hold: at 80 % of the life it is halfway down, at 0.5.
    system.colorOverLifetime.color.SetKeys({{0, Color(1)}}, {{0, 1}, {FadeHold, 1}, {1, 0}});
}

void ParticleFx::Burst(BuildingEffect effect, Vec3 position, const std::shared_ptr<Material>& material) {
    // Effects without a burst make no object at all, so nothing is left behind to destroy.
    const BurstRecipe* recipe = RecipeFor(effect);
    if (recipe == nullptr || material == nullptr) return;
    ParticleSystem& system = Create(BuildingEffectName(effect), position, material, false);
    Setup(system, recipe->color, recipe->lifeMin, recipe->lifeMax, recipe->speedMin, recipe->speedMax, recipe->sizeMin,
          recipe->sizeMax, recipe->gravity);
    // An angle of zero in the recipe selects the sphere, which throws particles in all directions,
    // as StoneDust does; the chips and the splash use an upward cone.
    if (recipe->coneAngle > 0) {
        UpCone(system.shape, recipe->coneAngle, recipe->radius);
    } else {
        system.shape.enabled = true;
        system.shape.type = ParticleShape::Type::Sphere;
        system.shape.radius = recipe->radius;
    }
    system.emission.rateOverTime = 0;
    // The whole count is released at time 0, and with the zero rate above nothing follows it.
    system.emission.bursts = {{0, recipe->count}};
    // A burst never holds more than its one emission, and a rising island throws up a hundred of them at
    // once: storage for the default thousand each would cost megabytes for nothing.
    system.maxParticles = recipe->count;
    FadeOut(system);
    system.Play();
}

SceneObject* ParticleFx::CreateLoop(BuildingEffect effect, Vec3 position, const std::shared_ptr<Material>& material) {
    if (material == nullptr) return nullptr;
    if (effect != BuildingEffect::ChimneySmoke && effect != BuildingEffect::Embers) return nullptr;
    ParticleSystem& system = Create(BuildingEffectName(effect), position, material, true);
    if (effect == BuildingEffect::ChimneySmoke) {
        Setup(system, SmokeColor, SmokeLifeMin, SmokeLifeMax, SmokeSpeedMin, SmokeSpeedMax, SmokeSizeMin, SmokeSizeMax,
              0);
        UpCone(system.shape, SmokeCone, SmokeRadius);
        // At 2.5 puffs a second living 2.5 to 3.5 s, about 6 to 9 are in the air at a time.
        system.emission.rateOverTime = SmokeRate;
        system.sizeOverLifetime.enabled = true;
        system.sizeOverLifetime.size = Curve::Linear(SmokeGrowFrom, SmokeGrowTo);
        system.velocityOverLifetime.enabled = true;
        // World space keeps the drift independent of the object's rotation. Both ranges are
        // positive, so all smoke leans the same way, and y adds nothing to the rise given by the
        // start speed.
        system.velocityOverLifetime.space = ParticleSystem::Space::World;
        system.velocityOverLifetime.x = RandomRange<float>(SmokeDriftXMin, SmokeDriftXMax);
        system.velocityOverLifetime.y = 0.0f;
        system.velocityOverLifetime.z = RandomRange<float>(SmokeDriftZMin, SmokeDriftZMax);
    } else {
        Setup(system, EmberColor, EmberLifeMin, EmberLifeMax, EmberSpeedMin, EmberSpeedMax, EmberSizeMin, EmberSizeMax,
              EmberGravity);
        UpCone(system.shape, EmberCone, EmberRadius);
        system.emission.rateOverTime = EmberRate;
    }
    FadeOut(system);
    system.Play();
    return &system.Owner();
}

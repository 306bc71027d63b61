/*
 * Builds a throwaway scene object with a particle system, sets it up from the caller's values and
 * the constants here, then starts it. Nothing keeps a reference to the object, so its own stop
 * action has to remove it.
 */
#include "presentation/effects/dust_puff.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace {

constexpr float PuffDuration = 0.5f;
constexpr float LifeMin = 0.4f;
constexpr float LifeMax = 0.8f;
constexpr float SlowestFraction = 0.4f;
constexpr float SizeMin = 0.15f;
constexpr float SizeMax = 0.35f;
constexpr float Gravity = 0.6f;
constexpr float FlatTilt = 90;

}  // namespace

void DustPuff::Spawn(Vec3 position, const std::shared_ptr<Material>& material, Color color, float radius, int count,
                     float speed) {
    if (material == nullptr) return;
    SceneObject& object = World::CreateObject("DustPuff");
    object.SetPosition(position);
    auto& system = object.AddComponent<ParticleSystem>();
    // Stopped and emptied first, so that nothing emitted under the default settings mixes with the
    // puff.
    system.Stop();
    system.Clear();
    system.duration = PuffDuration;
    system.looping = false;
    system.playOnAwake = false;
    system.startLifetime = RandomRange<float>(LifeMin, LifeMax);
    // At a speed of 2 the particles leave at 0.8 to 2.
    system.startSpeed = RandomRange<float>(SlowestFraction * speed, speed);
    system.startSize = RandomRange<float>(SizeMin, SizeMax);
    system.startColor = color;
    system.gravityModifier = Gravity;
    system.simulationSpace = ParticleSystem::Space::World;
    system.stopAction = ParticleSystem::StopAction::Destroy;
    system.emission.rateOverTime = 0;
    system.emission.bursts = {{0, count}};
    // One burst is all a puff holds; storage for the default thousand would be wasted on each.
    system.maxParticles = count;
    system.shape.enabled = true;
    system.shape.type = ParticleShape::Type::Circle;
    system.shape.radius = radius;
    // The quarter turn about x lays the circle's plane on the ground, so the dust spreads
    // sideways.
    system.shape.rotation = Math::Euler(FlatTilt, 0, 0);
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = Curve::Linear(1, 0);
    system.rendering.material = material;
    system.Play();
}

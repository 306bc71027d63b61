#include "engine/particles/particle_system.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float GravityAcceleration = 9.81f;
// The frame rate at which a limit's dampen is the fraction of excess speed removed in one frame.
constexpr float DampenReferenceRate = 60.0f;
// A cycle shorter than this would make a looping system wrap many times in one frame.
constexpr float MinDuration = 0.05f;
// Particles per second beyond any effect's need; a larger or endless rate is taken as this.
constexpr float MaxRate = 1e6f;
// Below this speed a stretched particle has no direction of flight and is drawn as a plain billboard.
constexpr float MinStretchSpeed = 1e-4f;

// Knuth's multiplicative hashing step, which spreads consecutive counts over all the bits.
constexpr std::uint32_t SeedSpread = 2654435761u;

/// A seed for a new system: it follows the global generator's state without drawing from it, and a count
/// keeps systems made at the same moment apart.
std::uint32_t NextDefaultSeed() {
    static std::uint32_t made = 0;
    Random::State state = Random::GetState();
    std::uint32_t seed = state[0] ^ (state[1] << 7) ^ (state[2] >> 3) ^ state[3];
    ++made;
    return seed ^ (made * SeedSpread);
}

// The seeded generator's set-up overflows for seeds above its own magic number, so seeds are folded below it.
constexpr std::uint32_t SeedSpan = 161803399u;

int SeedValue(std::uint32_t seed) {
    return static_cast<int>(seed % SeedSpan);
}

}  // namespace

ParticleSystem::ParticleSystem() : random(SeedValue(NextDefaultSeed())) {}

void ParticleSystem::SetSeed(std::uint32_t seed) {
    random = SeededRandom(SeedValue(seed));
}

void ParticleSystem::Play() {
    if (emitting) return;
    ReserveStorage();
    emitting = true;
    everPlayed = true;
    playbackTime = 0;
}

void ParticleSystem::Stop() {
    emitting = false;
    playbackTime = 0;
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    Emit(EmitParams{}, count);
}

void ParticleSystem::Emit(const EmitParams& params, int count) {
    ReserveStorage();
    // Only as many as there is room for, so a huge count costs no more than a full system.
    int room = std::max(0, maxParticles) - ParticleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) EmitOne(params);
}

void ParticleSystem::ReserveStorage() {
    std::size_t cap = static_cast<std::size_t>(std::max(0, maxParticles));
    if (particles.capacity() < cap) particles.reserve(cap);
    if (particles.size() > cap) particles.resize(cap);
}

Vec3 ParticleSystem::WorldGravity() const {
    return Vec3(0, -GravityAcceleration * gravityModifier, 0);
}

void ParticleSystem::EmitOne(const EmitParams& params) {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    const bool local = simulationSpace == Space::Local;
    const SceneObject& object = Owner();

    // Draws happen in a fixed order, shape first, and only for what the caller left out.
    Vec3 position(0);
    Vec3 direction(0, 0, 1);
    if (!params.position || !params.velocity) shape.Sample(random, position, direction);
    if (!local) {
        position = object.TransformPoint(position);
        direction = object.TransformDirection(direction);
    }
    Particle p{};
    p.position = params.position.value_or(position);
    if (params.velocity) {
        p.velocity = *params.velocity;
    } else {
        float speed = startSpeed.Draw(random);
        p.velocity = direction * speed;
    }
    p.lifetime = params.startLifetime ? *params.startLifetime : startLifetime.Draw(random);
    p.startSize = params.startSize ? *params.startSize : startSize.Draw(random);
    p.rotation = params.rotation ? *params.rotation : startRotation.Draw(random);
    p.angularVelocity = params.angularVelocity.value_or(0.0f);
    p.startColor = params.startColor ? *params.startColor : startColor.Draw(random);
    if (velocityOverLifetime.enabled) {
        float x = velocityOverLifetime.x.Draw(random);
        float y = velocityOverLifetime.y.Draw(random);
        float z = velocityOverLifetime.z.Draw(random);
        Vec3 drift(x, y, z);
        if (velocityOverLifetime.space != simulationSpace) {
            Quat rotation = object.Rotation();
            drift = local ? glm::inverse(rotation) * drift : rotation * drift;
        }
        p.drift = drift;
    }
    // A particle that cannot live is not made at all.
    if (!(p.lifetime > 0)) return;
    p.age = 0;
    particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0)) return;
    AdvanceParticles(seconds);
    if (emitting) AdvanceEmission(seconds);
    if (stopAction == StopAction::Destroy && everPlayed && !IsAlive() && Owner().ActiveInHierarchy())
        World::Destroy(Owner());
}

void ParticleSystem::AdvanceParticles(float seconds) {
    Vec3 gravity = WorldGravity();
    if (simulationSpace == Space::Local) gravity = glm::inverse(Owner().Rotation()) * gravity;
    const bool limit = limitVelocityOverLifetime.enabled;
    const float keep =
        limit ? std::pow(1 - Math::Clamp01(limitVelocityOverLifetime.dampen), seconds * DampenReferenceRate) : 1.0f;
    std::size_t i = 0;
    while (i < particles.size()) {
        Particle& p = particles[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // Order does not matter to drawing, so the last particle fills the gap.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += gravity * seconds;
        if (limit) {
            float speed = glm::length(p.velocity);
            float cap = std::max(0.0f, limitVelocityOverLifetime.limit);
            if (speed > cap) {
                float slowed = cap + (speed - cap) * keep;
                p.velocity *= slowed / speed;
            }
        }
        p.position += (p.velocity + p.drift) * seconds;
        p.rotation += p.angularVelocity * seconds;
        ++i;
    }
}

void ParticleSystem::AdvanceEmission(float seconds) {
    const float cycle = duration > MinDuration ? duration : MinDuration;  // Also when it is not a number.
    float from = playbackTime;
    float remaining = seconds;
    // Each pass covers the rest of the current cycle or the rest of the step, whichever ends first. A burst
    // fires in the pass whose span [from, to) holds its time.
    while (remaining > 0 && emitting) {
        float to = cycle;
        if (remaining < cycle - from) {
            to = from + remaining;
            remaining = 0;
        } else {
            remaining -= cycle - from;
        }
        if (emission.enabled) {
            // Counting whole particles due by each end of the span, rather than adding up fractions, keeps
            // rounding from piling up over many short frames.
            float rate = emission.rateOverTime > 0 ? std::min(emission.rateOverTime, MaxRate) : 0.0f;
            float dueBefore = std::floor(rate * from);
            float dueAfter = std::floor(rate * to);
            float due = std::clamp(dueAfter - dueBefore, 0.0f, static_cast<float>(std::max(0, maxParticles)));
            Emit(static_cast<int>(due));
            for (const Burst& burst : emission.bursts)
                if (burst.time >= from && burst.time < to) Emit(burst.count);
        }
        if (to >= cycle) {
            if (looping) {
                from = 0;
            } else {
                emitting = false;
                from = cycle;
            }
        } else {
            from = to;
        }
    }
    playbackTime = from;
}

void ParticleSystem::OnEnable() {
    DynamicProducer::Register(*this);
}

void ParticleSystem::OnDisable() {
    DynamicProducer::Unregister(*this);
}

void ParticleSystem::OnStart() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnLateUpdate() {
    Simulate(useUnscaledTime ? Time::UnscaledDelta() : Time::Delta());
}

void ParticleSystem::BuildGeometry(const CameraView& camera, DynamicBatch& batch) const {
    if (particles.empty() || rendering.material == nullptr) return;
    if ((camera.cullingMask & (1 << Owner().Layer())) == 0) return;
    const bool local = simulationSpace == Space::Local;
    const Mat4& toWorld = Owner().LocalToWorld();

    Vec3 sum(0);
    for (const Particle& p : particles) sum += local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
    Vec3 center = sum / static_cast<float>(particles.size());
    batch.BeginDraw(rendering.material, Owner().Layer(), glm::dot(center - camera.position, camera.forward));

    for (const Particle& p : particles) {
        float lived = p.age / p.lifetime;
        float size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.size.Evaluate(lived) : 1.0f);
        Color color = p.startColor * (colorOverLifetime.enabled ? colorOverLifetime.color.Evaluate(lived) : Color(1));
        Vec3 position = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
        float half = size * 0.5f;
        float radians = p.rotation * Math::Deg2Rad;
        float c = std::cos(radians);
        float s = std::sin(radians);

        if (rendering.mode == RenderMode::Horizontal) {
            Vec3 right(c, 0, -s);
            Vec3 forward(s, 0, c);
            batch.AddQuad(position, right * half, forward * half, color);
            continue;
        }
        if (rendering.mode == RenderMode::Stretched) {
            Vec3 velocity = p.velocity + p.drift;
            if (local) velocity = Vec3(toWorld * Vec4(velocity, 0));
            float speed = glm::length(velocity);
            Vec3 axis = speed > MinStretchSpeed ? velocity / speed : Vec3(0);
            Vec3 side = Math::Normalize(glm::cross(axis, position - camera.position));
            if (side != Vec3(0)) {
                float length = size * rendering.lengthScale + speed * rendering.velocityScale;
                // The head leads at the particle's position and the streak trails behind it.
                batch.AddQuad(position - axis * (length * 0.5f), side * half, axis * (length * 0.5f), color);
                continue;
            }
        }
        // Turning by the particle's rotation within the camera's plane keeps the quad facing the camera.
        Vec3 right = camera.right * c + camera.up * s;
        Vec3 up = camera.up * c - camera.right * s;
        batch.AddQuad(position, right * half, up * half, color);
    }
    batch.EndDraw();
}

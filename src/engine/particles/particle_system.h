#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/particles/curve.h"
#include "engine/particles/gradient.h"
#include "engine/particles/particle_shape.h"
#include "engine/particles/random_range.h"
#include "engine/render/dynamic_geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Material;

/// Emits, moves and draws small camera-facing sprites: sparks, smoke, dust. Configure its settings, then
/// Play, or emit particles one by one. It simulates late in each frame, on scaled time unless told
/// otherwise, and draws its live particles as one run of quads with its material.
///
/// In local space the particles move, turn and scale with the object; their sizes stay in world units.
///
/// Its draws come from a generator of its own (see SetSeed), never from the global one, so an effect
/// never changes what gameplay rolls. Storage for maxParticles is made when it first plays or emits and
/// kept, so a running system does not allocate. Emitting past maxParticles drops the extra particles.
class ParticleSystem : public Component, public DynamicProducer {
public:
    enum class Space { Local, World };
    enum class StopAction {
        None,
        /// Destroys the object once the system has stopped emitting and its last particle has died.
        Destroy,
    };
    enum class RenderMode {
        /// Flat quads facing the camera.
        Billboard,
        /// Quads along the direction of flight, lengthened by speed.
        Stretched,
        /// Quads lying flat in the world's xz plane.
        Horizontal,
    };

    struct Burst {
        /// Seconds into each cycle of the system's duration.
        float time = 0;
        int count = 1;
    };
    struct Emission {
        bool enabled = true;
        /// Particles per second while emitting.
        float rateOverTime = 10;
        std::vector<Burst> bursts;
    };
    /// A velocity added to each particle's own, drawn per particle on each axis.
    struct VelocityOverLifetime {
        bool enabled = false;
        RandomRange<float> x{0};
        RandomRange<float> y{0};
        RandomRange<float> z{0};
        Space space = Space::Local;
    };
    /// Above `limit`, each frame takes away part of the excess speed: `dampen` of it at 60 frames a second,
    /// the same amount over the same time at any other rate.
    struct LimitVelocityOverLifetime {
        bool enabled = false;
        float limit = 1;
        float dampen = 0;
    };
    struct ColorOverLifetime {
        bool enabled = false;
        /// Multiplies the start colour over the particle's life.
        Gradient color;
    };
    struct SizeOverLifetime {
        bool enabled = false;
        /// Multiplies the start size over the particle's life.
        Curve size;
    };
    struct Rendering {
        /// Without a material nothing is drawn.
        std::shared_ptr<Material> material;
        RenderMode mode = RenderMode::Billboard;
        /// For stretched quads: length = size x lengthScale + speed x velocityScale.
        float velocityScale = 0;
        float lengthScale = 2;
    };

    /// What one explicit emit sets; whatever is left out comes from the start settings and the shape.
    /// Position and velocity are in the simulation space.
    struct EmitParams {
        std::optional<Vec3> position;
        std::optional<Vec3> velocity;
        std::optional<float> startSize;
        std::optional<float> startLifetime;
        std::optional<Color> startColor;
        /// Degrees.
        std::optional<float> rotation;
        /// Degrees per second.
        std::optional<float> angularVelocity;
    };

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        /// The over-lifetime velocity drawn for this particle, in the simulation space.
        Vec3 drift;
        Color startColor;
        float startSize;
        float rotation;
        float angularVelocity;
        float age;
        float lifetime;
    };

    /// Seconds in one cycle of emission.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    RandomRange<float> startLifetime{5};
    RandomRange<float> startSpeed{5};
    RandomRange<float> startSize{1};
    /// Degrees.
    RandomRange<float> startRotation{0};
    RandomRange<Color> startColor{Color(1)};
    /// Multiplies the world's gravity.
    float gravityModifier = 0;
    Space simulationSpace = Space::Local;
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    StopAction stopAction = StopAction::None;

    Emission emission;
    ParticleShape shape;
    VelocityOverLifetime velocityOverLifetime;
    LimitVelocityOverLifetime limitVelocityOverLifetime;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    Rendering rendering;

    ParticleSystem();

    /// Starts emitting from the beginning of a cycle; nothing when already emitting.
    void Play();
    /// Stops emitting; the live particles go on until their lifetimes end.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits particles at once from the shape and the start settings.
    void Emit(int count);
    void Emit(const EmitParams& params, int count = 1);

    bool IsEmitting() const { return emitting; }
    /// Emitting, or with live particles.
    bool IsAlive() const { return emitting || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return playbackTime; }

    /// Restarts the system's generator. Two systems with the same seed and settings do the same thing;
    /// seeds that differ by a multiple of 161803399 are the same seed.
    void SetSeed(std::uint32_t seed);

    /// Runs the simulation for a step; the world calls it late in each frame with the frame's time.
    void Simulate(float seconds);

    void BuildGeometry(const CameraView& camera, DynamicBatch& batch) const override;

private:
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDisable() override;

    void ReserveStorage();
    void AdvanceParticles(float seconds);
    void AdvanceEmission(float seconds);
    void EmitOne(const EmitParams& params);
    Vec3 WorldGravity() const;

    std::vector<Particle> particles;
    SeededRandom random;
    float playbackTime = 0;
    bool emitting = false;
    bool everPlayed = false;
};

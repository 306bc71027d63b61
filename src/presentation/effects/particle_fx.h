#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "presentation/effects/building_effect.h"

#include <memory>
#include <optional>
#include <string>

class Material;
class ParticleSystem;
struct ParticleShape;
class SceneObject;

/// Particle effects built in code with a material the caller hands in: sparks and shards for hits and deaths
/// in two shared scene-wide systems, one-shot bursts for a building's production, and looping emitters for
/// its ambient effect. They run on scaled time, so they freeze while the game is paused. Without a material
/// every call does nothing and makes no object. Main thread only.
class ParticleFx {
public:
    /// Emits sparks into "Fx_SharedSparks"; without a colour they are warm, yellow to orange.
    static void EmitSparks(Vec3 position, int count, const std::shared_ptr<Material>& material,
                           std::optional<Color> color = std::nullopt);
    /// Emits shards, whitened by up to 30 %, into "Fx_SharedShards".
    static void EmitShards(Vec3 position, Color color, int count, const std::shared_ptr<Material>& material);
    /// A self-destroying burst for WoodChips, StoneDust or Splash; nothing for any other effect.
    static void Burst(BuildingEffect effect, Vec3 position, const std::shared_ptr<Material>& material);
    /// A new looping emitter for ChimneySmoke or Embers that the caller owns and destroys; null otherwise.
    static SceneObject* CreateLoop(BuildingEffect effect, Vec3 position, const std::shared_ptr<Material>& material);

    /// The live shared system in the field, or a new one made with this material; null without a material.
    /// The material of the call that made it stays for the system's life.
    static ParticleSystem* Shared(Handle<ParticleSystem>& field, const char* name,
                                  const std::shared_ptr<Material>& material, float gravity, int maxParticles);
    /// A top-level object "Fx_" + name with a stopped system: looping with a 5 s cycle, else a 0.5 s one that
    /// destroys its object when done.
    static ParticleSystem& Create(std::string_view name, Vec3 position, const std::shared_ptr<Material>& material,
                                  bool loop);
    static void Setup(ParticleSystem& system, Color color, float lifeMin, float lifeMax, float speedMin, float speedMax,
                      float sizeMin, float sizeMax, float gravity);
    /// A cone of the angle (degrees) and radius pointing up.
    static void UpCone(ParticleShape& shape, float angle, float radius);
    /// Full alpha until 60 % of the life, then fading to nothing.
    static void FadeOut(ParticleSystem& system);

    static ParticleSystem* SparkSystem() { return sparks.Get(); }
    static ParticleSystem* ShardSystem() { return shards.Get(); }

private:
    static inline Handle<ParticleSystem> sparks;
    static inline Handle<ParticleSystem> shards;
};

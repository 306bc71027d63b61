#pragma once

#include "engine/core/math.h"

#include <memory>

class FxKitRunner;
class Material;

/// The game's small additive effects, fired and forgotten: soft glows, spinning stars, spark showers, smoke
/// puffs, short light flashes, and the tower presets built from them. Nothing is returned and nothing needs
/// cleaning up. Effects play on unscaled time, so they keep moving while the game is paused.
///
/// Without the additive material the kit is off and every call returns at once (Ready tells callers so they
/// can fall back). A missing star, smoke or line material leaves those renderers without a material. A
/// request that finds no room in a pool is dropped silently. Main thread only.
class FxKit {
public:
    /// The four effect materials, loaded by resource path on first use; any of them may be null.
    static std::shared_ptr<Material> Additive();
    static std::shared_ptr<Material> StarMaterial();
    static std::shared_ptr<Material> SmokeMaterial();
    static std::shared_ptr<Material> LineMaterial();
    /// True when the additive material exists.
    static bool Ready();
    /// The current scene's runner, made on first use; null when the kit is off.
    static FxKitRunner* Runner();
    /// Forgets the loaded materials so the next use loads them again, for materials registered late.
    static void Reload();

    /// A soft glow that swells and fades over `duration` seconds (at least 0.02).
    static void Glow(Vec3 position, float size, Color color, float duration, float intensity);
    /// A star that shrinks, spins and fades over `duration` seconds (at least 0.02).
    static void Star(Vec3 position, float size, Color color, float duration, float intensity);
    /// A shower of stretched sparks. With a direction they fan `spread` (0..1) around it; with a zero
    /// direction they spray upward. The last call's gravity holds for every spark still in flight.
    static void Sparks(Vec3 position, int count, Color color, float speed, float size, float life, Vec3 dir,
                       float spread, float gravity);
    /// Soft drifting puffs scattered within `spread` of the position.
    static void Smoke(Vec3 position, int count, Color color, float size, float life, float spread);
    /// A point light that fades out over `duration` seconds; nothing at the lowest graphics tier.
    static void Light(Vec3 position, Color color, float intensity, float range, float duration);
    /// The particle count for the current tier: halved (at least 1) at the lowest tier.
    static int Scaled(int count);

    /// A tower's shot: star, glow, a fan of sparks along `dir`, optional smoke and a light flash.
    static void Muzzle(Vec3 position, Vec3 dir, Color color, float scale, bool withSmoke);
    /// A projectile's impact; a critical hit adds a gold star, light and ground ring.
    static void Hit(Vec3 position, Color color, float scale, bool crit);
    /// An explosion of the given radius: glows, star, sparks, optional smoke, a light and two ground rings.
    static void Blast(Vec3 position, float radius, Color color, bool withSmoke);

private:
    static void Load();

    static inline std::shared_ptr<Material> additive;
    static inline std::shared_ptr<Material> star;
    static inline std::shared_ptr<Material> smoke;
    static inline std::shared_ptr<Material> line;
    static inline bool loaded = false;
};

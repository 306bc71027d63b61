#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <vector>

class ImpactFxItem;
class Material;
class SceneObject;

/// Short pooled hit effects drawn with a bright line material: a swelling flash, an expanding ground ring, a
/// fading line and a jagged bolt. Fired and forgotten; each borrows an item from a pool of at most 64 under
/// the scene object "ImpactFxPool" and plays on unscaled time. The pool dies with the scene and the next
/// scene's first effect builds it anew.
///
/// With neither the effects kit's line material nor `material` every effect does nothing (a flash still
/// plays as a kit glow when the kit is ready); with 64 items busy further effects are dropped. Main thread only.
class ImpactFx {
public:
    static constexpr int MaxItems = 64;

    /// A fallback item material for when the kit has no line material; the beacon tower sets it.
    static inline std::shared_ptr<Material> material;

    static void Flash(Vec3 position, float size, Color color, float duration);
    /// A flat ring 0.06 above the position, growing from 0.15 x radius to radius.
    static void Ring(Vec3 position, float radius, Color color, float duration, float width);
    static void Line(Vec3 from, Vec3 to, Color color, float duration, float width);
    /// An 8-point jagged line whose ends stay exact.
    static void Lightning(Vec3 from, Vec3 to, Color color, float duration, float width);

    /// An idle item, or a new one while the pool has room; null when there is no item material or no room.
    static ImpactFxItem* Get();
    /// The material items are made with: the glowing copy of the kit's line material, else `material`.
    static std::shared_ptr<Material> ItemMaterial();
    /// The current scene's items, live or not.
    static const std::vector<Handle<ImpactFxItem>>& Pool() { return pool; }

private:
    static inline std::shared_ptr<Material> glowLine;
    static inline std::shared_ptr<Material> glowSource;
    static inline std::vector<Handle<ImpactFxItem>> pool;
    static inline Handle<SceneObject> root;
};

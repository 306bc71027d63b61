#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <vector>

class Light;

/// The burning pool of light a flare shell leaves where it lands. For a few seconds every monster inside is
/// lit, so each tower treats it as illuminated, it burns, and all damage against it rises by the flare mark
/// bonus. It runs on scaled time and destroys its object when its time is up.
class FlareLight : public Component {
public:
    static inline const Color FlareColor{1, 0.6f, 0.5f, 1};
    /// Seconds between two ticks of light and burn.
    static constexpr float TickSeconds = 0.5f;
    /// How long each tick keeps a monster lit.
    static constexpr float LitSeconds = 0.6f;
    static constexpr float LightHeight = 1.4f;
    /// The light reaches this far beyond the pool.
    static constexpr float LightReachBeyond = 2;
    /// How long the pool of a flare shell burns.
    static constexpr float ShellSeconds = 6;

    /// Every enabled flare light, in the order they were enabled.
    static const std::vector<FlareLight*>& Active() { return active; }
    /// The extra damage share taken by monsters inside any flare: 0 until a flare tower raised it, and it
    /// only ever rises for the rest of the process.
    static float MarkBonus() { return markBonus; }
    static void RaiseMarkBonus(float bonus);
    /// Back to 0, for tests that need a process without flare towers.
    static void ResetMarkBonus() { markBonus = 0; }

    /// A new pool at the position. A dps of 0 still lights.
    static FlareLight& Spawn(Vec3 position, float radius, float duration, float dps);
    /// Some active pool has its centre within its radius of the point, horizontally; the rim counts.
    static bool Covers(Vec3 position);

    float Radius() const { return radius; }
    float Duration() const { return duration; }
    float Dps() const { return dps; }
    float Age() const { return age; }
    Light* PointLight() const { return pointLight.Get(); }

    ~FlareLight() override;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void Tick(float fade);
    void Unlist();

    float radius = 0;
    float duration = 0;
    float dps = 0;
    float age = 0;
    float tick = 0;
    Handle<Light> pointLight;

    static inline std::vector<FlareLight*> active;
    static inline float markBonus = 0;
};

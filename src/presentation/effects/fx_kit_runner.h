#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>
#include <vector>

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class SceneObject;

/// The effects kit's drawing in the current scene, on the object "FxKit": pools of glow quads and point
/// lights and two shared particle systems, animated late in each frame on unscaled time. It is made by the
/// first effect of a scene and dies with the scene; pool items are never destroyed while it lives.
class FxKitRunner : public Component {
public:
    static constexpr int MaxGlows = 80;
    static constexpr int MaxLights = 8;

    struct GlowItem {
        SceneObject* t = nullptr;
        MeshRenderer* r = nullptr;
        Color color{1};
        float start = 0;
        float duration = 0;
        float size = 0;
        float intensity = 0;
        /// Degrees per second.
        float spin = 0;
        /// Degrees.
        float angle = 0;
        bool star = false;
        bool busy = false;
    };
    struct LightItem {
        ::Light* light = nullptr;
        float start = 0;
        float duration = 0;
        float intensity = 0;
        bool busy = false;
    };

    /// The current runner, made with its object when there is none. Only when the kit is ready.
    static FxKitRunner& Get();
    /// The current runner or null; it does not make one.
    static FxKitRunner* Instance() { return instance; }

    /// An idle glow item of the kind, or a new one while the pool has room; null when it is full.
    GlowItem* FreeGlow(bool star);
    void StartGlow(GlowItem& item, Vec3 position, float size, Color color, float duration, float intensity);
    /// `count` is already scaled for the tier.
    void Sparks(Vec3 position, int count, Color color, float speed, float size, float lifetime, Vec3 dir, float spread,
                float gravity);
    void Smoke(Vec3 position, int count, Color color, float size, float lifetime, float spread);
    /// Flashes an idle light, or the one started earliest when all eight are busy.
    void Light(Vec3 position, Color color, float intensity, float range, float duration);

    const std::vector<GlowItem>& Glows() const { return glows; }
    const std::vector<LightItem>& Lights() const { return lights; }
    ParticleSystem& SparkSystem() const { return *sparks; }
    ParticleSystem& SmokeSystem() const { return *smoke; }

private:
    void Init();
    void OnLateUpdate() override;
    void OnDestroy() override;
    void UpdateGlow(GlowItem& item, float k);
    ParticleSystem* CreateSystem(const char* name, std::shared_ptr<Material> material, bool stretched);

    static inline FxKitRunner* instance = nullptr;

    std::vector<GlowItem> glows;
    std::vector<LightItem> lights;
    ParticleSystem* sparks = nullptr;
    ParticleSystem* smoke = nullptr;
    Handle<Camera> cam;
    std::shared_ptr<Mesh> quad;
};

/*
 * Spawns small spheres that drift, slow down and destroy themselves at the end of their life, so
 * the caller keeps nothing and cleans nothing up.
 */
#include "scene/harbor_sheet_puff.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float MinLife = 0.05f;
constexpr float Drag = 0.9f;
}  // namespace

void HarborSheetPuff::Spawn(Vec3 position, float size, Color color, float life, float glow, Vec3 velocity) {
    SceneObject& o = World::CreateObject("Puff");
    o.SetPosition(position);
    // Starting at zero size keeps the ball from showing at full scale before its first update.
    o.SetLocalScale(Vec3(0));
    Color opaque = color;
    opaque.a = 1;
    auto& renderer = o.AddComponent<MeshRenderer>(Primitives::Sphere(), HarborVisuals::Mat(opaque, 0));
    renderer.castShadows = false;
    if (glow > 0) renderer.SetColor("_EmissionColor", opaque * glow);
    auto& puff = o.AddComponent<HarborSheetPuff>();
    puff.velocity = velocity;
    puff.size = size;
    // The lower limit keeps age / life from dividing by zero.
    puff.life = std::max(life, MinLife);
}

void HarborSheetPuff::OnUpdate() {
    const float dt = Time::Delta();
    age += dt;
    if (age >= life) {
        World::Destroy(Owner());
        return;
    }
    // Speed falls to 0.9 of itself every tenth of a second, whatever the frame rate; after a
    // second about 0.35 is left.
    velocity *= std::pow(Drag, dt * 10);
    SceneObject& self = Owner();
    self.SetPosition(self.Position() + velocity * dt);
    const float k = age / life;
    // The size peaks at 1.2 times the given one at half life. The small addition keeps the scale
    // above zero.
    self.SetLocalScale(Vec3(size * std::sin(k * Math::Pi) * 1.2f + 0.001f));
}

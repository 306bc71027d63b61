/*
 * Builds a harpoon model under a moving object and drives it by elapsed time alone: straight
 * flight, a pause at the end point, then shrinking until the object is destroyed. The object
 * carries position and heading, while its child carries the fixed turn, offset and scale of the
 * model.
 */
#include "defence/towers/flying_harpoon.h"

#include "defence/towers/harpoon_model.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "presentation/quality/graphics_quality.h"

#include <glm/geometric.hpp>

#include <vector>

namespace {

constexpr float ShortestThrowSquared = 0.01f;
constexpr Vec3 FixDegrees{-12, 180, 0};

}  // namespace

Quat FlyingHarpoon::ModelFix() {
    return Math::Euler(FixDegrees);
}

FlyingHarpoon* FlyingHarpoon::Spawn(Vec3 from, Vec3 to, float size) {
    const Vec3 path = to - from;
    // Compares squared lengths, 0.01 being 0.1 squared. This also keeps a zero path away from the
    // look rotation.
    if (glm::dot(path, path) < ShortestThrowSquared) return nullptr;
    SceneObject& object = World::CreateObject("FlyingHarpoon");
    object.SetPosition(from);
    object.SetRotation(Math::LookRotation(path));

    const float k = size * Length;
    SceneObject& model = object.CreateChild("Model");
    const auto catalog = HarborModelCatalog::Current();
    if (catalog && catalog->harpoon)
        catalog->harpoon.Instantiate(model);
    else
        HarpoonModel::Build(model);
    model.SetLocalRotation(ModelFix());
    // Cancels the turned and scaled shaft centre, so the shaft's middle lies on the object's
    // origin, the point that flies and shrinks.
    model.SetLocalPosition(-(ModelFix() * ShaftCenter) * k);
    model.SetLocalScale(Vec3(k));
    std::vector<MeshRenderer*> renderers;
    model.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->castShadows = false;
    GraphicsQuality::ApplyTo(&object);

    auto& harpoon = object.AddComponent<FlyingHarpoon>();
    harpoon.from = from;
    harpoon.to = to;
    // A path of 17 units takes 0.5 s.
    harpoon.flight = glm::length(path) / Speed;
    return &harpoon;
}

void FlyingHarpoon::OnUpdate() {
    t += Time::Delta();
    SceneObject& self = Owner();
    if (t < flight) {
        self.SetPosition(from + (to - from) * Math::Clamp01(t / flight));
        return;
    }
    self.SetPosition(to);
    // Negative while the harpoon sticks, then runs from 0 to 1 over the fade.
    const float b = (t - flight - StickTime) / FadeTime;
    if (b <= 0) return;
    if (b >= 1) {
        World::Destroy(self);
        return;
    }
    // Shrinks slowly at first: halfway through the fade the scale is still 0.75.
    self.SetLocalScale(Vec3(1 - b * b));
}

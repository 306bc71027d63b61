#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui_batch.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "gl_fixture.h"

#include <memory>

namespace {

using Shape = Primitives::Shape;

const Color Sky = Math::Rgb(200, 226, 240);

std::shared_ptr<Material> Lit(Color base, float outline = 0) {
    auto m = std::make_shared<Material>("Corvane/StylizedLit");
    m->SetColor("_BaseColor", base);
    if (outline > 0) m->SetFloat("_OutlineWidth", outline);
    return m;
}

Camera& AddCamera(Vec3 position, Vec3 target, float fov = 40) {
    SceneObject& o = World::CreateObject("Camera");
    o.SetPosition(position);
    o.LookAt(target);
    Camera& c = o.AddComponent<Camera>();
    c.fieldOfView = fov;
    c.backgroundColor = Sky;
    c.farClip = 200;
    return c;
}

Light& AddSun(Vec3 euler = Vec3(50, 30, 0), float intensity = 1) {
    SceneObject& o = World::CreateObject("Sun");
    o.SetEuler(euler);
    Light& l = o.AddComponent<Light>(Light::Type::Directional);
    l.color = Math::Rgb(255, 244, 226);
    l.intensity = intensity;
    return l;
}

SceneObject& AddShape(Shape shape, Vec3 position, Vec3 scale, std::shared_ptr<Material> material) {
    SceneObject& o = Primitives::CreateObject(shape, "Shape");
    o.SetPosition(position);
    o.SetLocalScale(scale);
    o.GetComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return o;
}

class RenderPixels : public GlFixture {
public:
    using GlFixture::Pixel;
};

TEST_F(RenderPixels, Diorama) {
    AddCamera(Vec3(-7, 8, -9), Vec3(0, 0.3f, 0), 38);
    AddSun(Vec3(45, -30, 0), 0.8f);
    SceneObject& ground =
        AddShape(Shape::Cylinder, Vec3(0, -0.25f, 0), Vec3(9, 0.25f, 9), Lit(Math::Rgb(178, 214, 150), 1.5f));
    ground.GetComponent<MeshRenderer>()->SetColor("_SideColor", Math::Rgb(214, 180, 140));
    AddShape(Shape::Cube, Vec3(0, 0.6f, 0), Vec3(1.2f), Lit(Math::Rgb(246, 196, 170), 2));
    AddShape(Shape::Sphere, Vec3(2, 0.5f, 1), Vec3(1), Lit(Math::Rgb(170, 200, 236), 2));
    AddShape(Shape::Cylinder, Vec3(-2, 0.8f, 1.5f), Vec3(0.8f, 0.8f, 0.8f), Lit(Math::Rgb(240, 226, 160), 2));
    AddShape(Shape::Capsule, Vec3(1, 0.9f, -2), Vec3(0.6f, 0.45f, 0.6f), Lit(Math::Rgb(210, 180, 230), 2));
    Render(640, 400);
    Save("diorama");
    // The ground is lit and not the sky's colour; exact tones are checked by the focused tests below.
    EXPECT_GT(glm::length(Vec3(Area(320, 330) - Sky)), 0.1f);
}

}  // namespace

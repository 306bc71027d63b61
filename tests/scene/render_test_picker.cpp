#include "scene/render_test_picker.h"

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

const Color PickOutline = Math::Rgb(255, 196, 40);
constexpr float PickOutlineWidth = 4;

/// Where a ray enters a box given in a renderer's own space, or nothing when it misses. The ray is taken
/// into that space, so a turned or stretched box is tested exactly.
std::optional<float> HitBox(const Ray& ray, const MeshRenderer& renderer) {
    if (!renderer.mesh) return std::nullopt;
    const Bounds& box = renderer.mesh->GetBounds();
    const SceneObject& owner = renderer.Owner();
    const Vec3 origin = owner.InverseTransformPoint(ray.origin);
    const Vec3 ahead = owner.InverseTransformPoint(ray.GetPoint(1)) - origin;
    float enter = 0;
    float leave = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 3; ++axis) {
        if (ahead[axis] == 0) {
            if (origin[axis] < box.min[axis] || origin[axis] > box.max[axis]) return std::nullopt;
            continue;
        }
        float a = (box.min[axis] - origin[axis]) / ahead[axis];
        float b = (box.max[axis] - origin[axis]) / ahead[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
        if (enter > leave) return std::nullopt;
    }
    // The step through local space is one world unit along the ray, so the parameter is a world distance.
    return enter;
}

}  // namespace

const RenderTestPicker::Pickable* RenderTestPicker::Cast(const Ray& ray) const {
    const Pickable* best = nullptr;
    float nearest = std::numeric_limits<float>::max();
    std::vector<MeshRenderer*> renderers;
    for (const Pickable& pickable : pickables) {
        SceneObject* object = pickable.object.Get();
        if (object == nullptr || !object->ActiveInHierarchy()) continue;
        renderers.clear();
        object->GetComponentsInChildren(renderers);
        for (MeshRenderer* renderer : renderers) {
            std::optional<float> hit = HitBox(ray, *renderer);
            if (hit && *hit < nearest) {
                nearest = *hit;
                best = &pickable;
            }
        }
    }
    return best;
}

void RenderTestPicker::Pick(Vec2 screen) {
    Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const Pickable* hit = Cast(camera->ScreenPointToRay(Vec3(screen, 0)));
    Highlight(pickedObject.Get(), false);
    pickedObject = hit != nullptr ? hit->object : Handle<SceneObject>();
    picked = hit != nullptr ? hit->name : std::string();
    Highlight(pickedObject.Get(), true);
}

void RenderTestPicker::OnUpdate() {
    auto inPanel = [this](Vec2 p) {
        return p.x >= blocked.x && p.x < blocked.x + blocked.z && p.y >= blocked.y && p.y < blocked.y + blocked.w;
    };
    if (Input::ButtonDown(MouseButton::Left) && !inPanel(Input::MousePosition())) Pick(Input::MousePosition());
    for (const Touch& touch : Input::Touches())
        if (touch.phase == TouchPhase::Began && !inPanel(touch.position)) Pick(touch.position);
}

void RenderTestPicker::Highlight(SceneObject* object, bool on) {
    if (object == nullptr) return;
    std::vector<MeshRenderer*> renderers;
    object->GetComponentsInChildren(renderers);
    for (MeshRenderer* renderer : renderers) {
        if (on) {
            renderer->SetColor("_OutlineColor", PickOutline);
            renderer->SetFloat("_OutlineWidth", PickOutlineWidth);
        } else {
            // The scene's renderers carry no outline overrides of their own, so clearing restores them
            // exactly; their colours come back from the lines below.
            const RendererOverrides kept = renderer->Overrides(0);
            renderer->ClearOverrides();
            if (kept.baseColor) renderer->SetColor("_BaseColor", *kept.baseColor);
            if (kept.sideColor) renderer->SetColor("_SideColor", *kept.sideColor);
            if (kept.emission) renderer->SetColor("_EmissionColor", *kept.emission);
        }
    }
}

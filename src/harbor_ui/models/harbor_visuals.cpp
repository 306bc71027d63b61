/*
 * Makes the coloured primitives the other models are put together from, and loads, tints and
 * dresses characters. Box takes its material from Mat, whose cache is shared by the whole process,
 * so a change to one of those materials shows on every part of that colour. Character tries
 * imported models first and falls back to primitives. For a loaded model, Attach measures the
 * posed renderers, gets a world pose for each accessory from AccessoryFitting and hangs the piece
 * on a bone.
 */
#include "harbor_ui/models/harbor_visuals.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "island/survivors/accessory_fitting.h"
#include "island/survivors/survivor_catalog.h"
#include "presentation/models/survivor_walk.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float RoofPitch = 35;
// A squared length: the flattened view direction must be at least about 0.03 long to be used.
constexpr float MinFacingLengthSquared = 0.001f;
constexpr float MinHeadSink = 0.6f;
constexpr float PersonOutline = 2.6f;
const Vec3 Up{0, 1, 0};

// Clamps before rounding, so the result always fits two hex digits: 0.62 gives 158 and 1.5 gives
// 255.
int Channel(float v) {
    return static_cast<int>(std::lround(Math::Clamp01(v) * 255.0f));
}

const char* KindName(HarborVisuals::Kind type) {
    switch (type) {
    case HarborVisuals::Kind::Cube: return "Cube";
    case HarborVisuals::Kind::Sphere: return "Sphere";
    case HarborVisuals::Kind::Quad: return "Quad";
    case HarborVisuals::Kind::Cylinder: return "Cylinder";
    case HarborVisuals::Kind::Capsule: return "Capsule";
    }
    return "Cube";
}

// World-space box of every renderer under the object, its corners carried through each renderer's pose.
struct WorldBox {
    // The limits start inside out so that the first renderer replaces both; they mean something
    // only once any is true.
    float minY = std::numeric_limits<float>::max();
    float maxY = std::numeric_limits<float>::lowest();
    // The height of the tallest single renderer, not of the whole box: stacked parts 1 and 2 high
    // give 2, not 3.
    float tallest = 0;
    bool any = false;
};

WorldBox MeasureRenderers(SceneObject& root) {
    WorldBox box;
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        if (!r->mesh) continue;
        const Bounds& b = r->mesh->GetBounds();
        float lo = std::numeric_limits<float>::max();
        float hi = std::numeric_limits<float>::lowest();
        // Each bit of the number picks min or max on one axis, so corner 5 (binary 101) is max x,
        // min y, max z. All eight are needed because a turned object can have any of them highest
        // or lowest.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) != 0 ? b.max.x : b.min.x, (corner & 2) != 0 ? b.max.y : b.min.y,
                             (corner & 4) != 0 ? b.max.z : b.min.z);
            const float y = r->Owner().TransformPoint(local).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        box.minY = std::min(box.minY, lo);
        box.maxY = std::max(box.maxY, hi);
        box.tallest = std::max(box.tallest, hi - lo);
        box.any = true;
    }
    return box;
}

// Null means "no such model here", and the callers go on to their next choice.
SceneObject* Instantiate(std::string_view path, SceneObject& parent) {
    if (path.empty() || !HarborModelServices::instantiate) return nullptr;
    return HarborModelServices::instantiate(path, parent);
}
}  // namespace

// The cache compares exact float channels including alpha, while the name holds rounded RGB only.
// Wood becomes "Harbor9E734D", and two nearly equal colours can be separate materials with one
// name.
std::shared_ptr<Material> HarborVisuals::Mat(Color c, float outline) {
    const ColorKey key{{c.r, c.g, c.b, c.a}};
    if (auto it = materials.find(key); it != materials.end()) return it->second;
    auto material = std::make_shared<Material>(
        std::string(ShaderName), fmt::format("Harbor{:02X}{:02X}{:02X}", Channel(c.r), Channel(c.g), Channel(c.b)));
    material->SetColor("_BaseColor", c);
    material->SetFloat("_OutlineWidth", outline);
    materials.emplace(key, material);
    return material;
}

SceneObject& HarborVisuals::Box(SceneObject& parent, Vec3 pos, Vec3 size, Color c, float yaw, Kind type,
                                float outline) {
    SceneObject& part = Primitives::CreateObject(type, KindName(type), nullptr);
    // Parented before posing, so the values below are read in the parent's space.
    part.SetParent(&parent, false);
    part.SetLocalPosition(pos);
    part.SetLocalRotation(Math::AngleAxis(yaw, Up));
    part.SetLocalScale(size);
    if (auto* renderer = part.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(Mat(c, outline));
    return part;
}

// Depth, roof and chimney scale with the width w; h sets the wall and door heights and lifts the
// roof. With w 0.7 and h 0.55 the slabs are centred at height 0.676, 0.14 behind and in front of
// the middle.
SceneObject& HarborVisuals::Cottage(SceneObject& parent, Vec3 at, float w, float h, Color wall, Color roof,
                                    bool chimney, float yaw) {
    SceneObject& root = parent.CreateChild("Cottage");
    root.SetLocalPosition(at);
    root.SetLocalRotation(Math::AngleAxis(yaw, Up));
    Box(root, Vec3(0, h / 2, 0), Vec3(w, h, 0.8f * w), wall);
    const Vec3 slab(1.12f * w, 0.08f * w, 0.62f * w);
    // The opposite pitches lower the outer edge of each slab, so the two meet in a ridge along x.
    Box(root, Vec3(0, h + 0.18f * w, -0.2f * w), slab, roof).SetLocalEuler(Vec3(-RoofPitch, 0, 0));
    Box(root, Vec3(0, h + 0.18f * w, 0.2f * w), slab, roof).SetLocalEuler(Vec3(RoofPitch, 0, 0));
    // The front wall ends at 0.4 w, so a centre at 0.41 w keeps the door's face visible in front
    // of it.
    Box(root, Vec3(0, 0.35f * h, 0.41f * w), Vec3(0.22f * w, 0.55f * h, 0.02f), Wood);
    if (chimney) Box(root, Vec3(0.3f * w, h + 0.35f * w, 0), Vec3(0.14f * w, 0.4f * w, 0.14f * w), StoneC);
    return root;
}

Quat HarborVisuals::FacingCamera(float extraYaw) {
    // Used when there is no main camera or its view is too steep to give a heading.
    Vec3 back(0, 0, -1);
    if (const Camera* camera = Camera::Main()) {
        const Vec3 forward = camera->Owner().Forward();
        // The view direction is reversed and its height dropped, so models turn toward the camera
        // but stay upright.
        const Vec3 flat(-forward.x, 0, -forward.z);
        // A camera looking straight down leaves nearly zero here, which could not be normalized to
        // a usable direction.
        if (flat.x * flat.x + flat.z * flat.z >= MinFacingLengthSquared) back = Math::Normalize(flat);
    }
    return Math::LookRotation(back, Up) * Math::AngleAxis(extraYaw, Up);
}

SceneObject& HarborVisuals::Character(SceneObject& parent, const SurvivorCatalog* catalog, bool female, Color hair,
                                      Color top, Color bottom, const std::vector<std::string>& accessories,
                                      SurvivorWalk** animator) {
    // Cleared first, so the primitive person also leaves a defined null.
    if (animator != nullptr) *animator = nullptr;
    if (catalog != nullptr) {
        // The wanted sex comes first and both follow, so a catalogue with one usable model serves
        // everybody. A repeated path is merely tried again.
        const std::string* candidates[] = {female ? &catalog->femaleModel : &catalog->maleModel, &catalog->femaleModel,
                                           &catalog->maleModel};
        for (const std::string* path : candidates) {
            SceneObject* model = Instantiate(*path, parent);
            if (model == nullptr) continue;
            model->SetLocalPosition(Vec3(0));
            model->SetLocalRotation(Quat(1, 0, 0, 0));
            if (HarborModelServices::setColors) HarborModelServices::setColors(*model, hair, top, bottom);
            // Dressing waits for the pose reset above, because Attach works from the model's world
            // axes and bone positions.
            if (!accessories.empty()) Attach(*model, *catalog, accessories);
            if (animator != nullptr) *animator = model->GetComponentInChildren<SurvivorWalk>(true);
            HarborModelServices::ApplyQuality(*model);
            return *model;
        }
    }
    SceneObject& person = parent.CreateChild("Person");
    Box(person, Vec3(0, 0.17f, 0), Vec3(0.15f, 0.17f, 0.15f), top, 0, Kind::Capsule, PersonOutline).SetName("Body");
    Box(person, Vec3(0, 0.42f, 0), Vec3(0.15f), Skin, 0, Kind::Sphere, PersonOutline).SetName("Head");
    return person;
}

// Unknown ids, accessories without a model and models that fail to load are skipped; an id listed
// twice is worn twice. The body is measured once before the loop, so a hat already put on does not
// raise the top used for the next piece.
void HarborVisuals::Attach(SceneObject& model, const SurvivorCatalog& catalog, const std::vector<std::string>& ids) {
    const Vec3 up = model.Up();
    const Vec3 forward = model.Forward();
    const WorldBox whole = MeasureRenderers(model);
    // A model without any mesh has no measured top, so its own origin stands in.
    const float top = whole.any ? whole.maxY : model.Position().y;
    for (const std::string& id : ids) {
        auto found = std::find_if(catalog.accessories.begin(), catalog.accessories.end(),
                                  [&](const SurvivorAccessory& a) { return a.id == id; });
        if (found == catalog.accessories.end() || !found->HasModel()) continue;
        SceneObject* item = Instantiate(found->model, model);
        if (item == nullptr) continue;
        // Detached while it is measured and fitted, so the bone search below cannot match a node
        // inside the item itself.
        item->SetParent(nullptr, true);
        const float height = MeasureRenderers(*item).tallest;
        SurvivorAccessory fitted = *found;
        // Raised on the copy, leaving the catalogue entry as it was: 0.2 becomes 0.6, while 0.8
        // stays.
        fitted.headSink = std::max(found->headSink, MinHeadSink);
        // Any slot past the hands is worn in the left hand.
        if (static_cast<int>(fitted.slot) > static_cast<int>(AccessorySlot::LeftHand))
            fitted.slot = AccessorySlot::LeftHand;
        const char* boneName = "L_Hand";
        switch (fitted.slot) {
        case AccessorySlot::Head: boneName = "Head"; break;
        case AccessorySlot::Back: boneName = "Spine02"; break;
        case AccessorySlot::Neck: boneName = "NeckTwist01"; break;
        case AccessorySlot::RightHand: boneName = "R_Hand"; break;
        case AccessorySlot::LeftHand: boneName = "L_Hand"; break;
        }
        SceneObject* bone = Bone(model, boneName);
        // The item has no parent at this point, so it would stay behind in the world if it were
        // not destroyed.
        if (bone == nullptr) {
            World::Destroy(*item);
            continue;
        }
        const AccessoryPose pose = AccessoryFitting::Fit(fitted, bone->Position(), forward, up, top, height);
        item->SetName(id);
        item->SetPosition(pose.position);
        item->SetRotation(pose.rotation);
        // Parented last with its world pose kept, so the fit is preserved and the item then
        // follows the bone.
        item->SetParent(bone, true);
    }
}

SceneObject* HarborVisuals::Bone(SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    return FindDeep(root, name);
}

// Each child's whole subtree is searched before the next child, so a match deep under the first
// child wins over a second child with the same name.
SceneObject* HarborVisuals::FindDeep(SceneObject& t, std::string_view name) {
    for (const auto& child : t.Children()) {
        if (child->Name() == name) return child.get();
        if (SceneObject* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

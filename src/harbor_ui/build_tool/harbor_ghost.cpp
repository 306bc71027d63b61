/*
 * Builds a preview object, hides it, and on each Show places and tints it. Rebuild calls Remove
 * first, so one ghost at most is held, and it collects the renderers that Show later colours.
 * Object and renderers are kept as handles, so Show, Hide and Remove do nothing to those that the
 * scene has already destroyed.
 */
#include "harbor_ui/build_tool/harbor_ghost.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <cmath>

namespace {
constexpr std::string_view BaseColorId = "_BaseColor";
}  // namespace

// With a share of 0.65 a channel of 0 becomes 1 - 0.65 = 0.35 and a channel of 1 stays 1, so the
// model's own colours still show through a strong verdict colour.
Color HarborGhost::Tint(Color color) {
    const Color white(1);
    return white + (color - white) * TintShare;
}

void HarborGhost::Rebuild(const HarborBuildingDef* def, const HarborBuilding::Borrow& borrow) {
    Remove();
    if (def == nullptr) return;
    SceneObject& root = World::CreateObject("Ghost");
    // The hook is called only when the kind names a model and a hook was given. Even if it reports
    // success, a root left without children gets the harbor shape below.
    const bool borrowed = !def->borrowVisual.empty() && borrow && borrow(def->borrowVisual, root);
    if (!borrowed || root.ChildCount() == 0) {
        SceneObject& shape = HarborVisuals::Build(def->shape, root);
        const std::shared_ptr<const HarborModelCatalog> imported = HarborModelCatalog::Current();
        // Turned only when the current model catalogue has this shape; otherwise the shape keeps
        // the rotation it was built with.
        if (imported && imported->Find(def->shape) != nullptr) shape.SetRotation(HarborVisuals::FacingCamera(0));
    }
    HarborModelServices::ApplyQuality(root);
    // Collected after the model is complete, since a renderer missing from this list would be
    // neither tinted nor kept from casting shadows.
    std::vector<MeshRenderer*> found;
    root.GetComponentsInChildren(found, true);
    for (MeshRenderer* renderer : found) {
        renderer->castShadows = false;
        renderers.emplace_back(*renderer);
    }
    root.SetActive(false);
    ghost = Handle<SceneObject>(root);
}

void HarborGhost::Remove() {
    if (SceneObject* old = ghost.Get()) {
        // Destruction waits for the end of the frame; hidden at once, the old ghost is never seen beside the new.
        old->SetActive(false);
        World::Destroy(*old);
    }
    // The object lives on until the end of the frame, but Object() returns null from here on.
    ghost.Reset();
    renderers.clear();
}

void HarborGhost::Hide() {
    if (SceneObject* g = ghost.Get()) g->SetActive(false);
}

void HarborGhost::Show(Vec3 tileTop, Color color, float t) {
    SceneObject* g = ghost.Get();
    if (g == nullptr) return;
    g->SetActive(true);
    // The height swings between 0.04 and 0.12 above the tile's top, so the ghost never sinks into
    // it. It is computed from tileTop each time, so the bobbing cannot drift.
    g->SetPosition(tileTop + Vec3(0, Lift + Bob * std::sin(BobSpeed * t), 0));
    const Color tint = Tint(color);
    for (const Handle<MeshRenderer>& handle : renderers)
        if (MeshRenderer* r = handle.Get()) r->SetColor(BaseColorId, tint);
}

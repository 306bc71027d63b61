/*
 * Chooses a matching pair of chest halves and joins them at a hinge. TryBuild makes both halves
 * loose in the scene, scales and measures them, and only then hangs them under the model, so the
 * hinge follows from the drawn boxes and not from fixed numbers.
 */
#include "presentation/models/chest_model.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "presentation/models/chest_halves.h"
#include "presentation/models/model_bounds.h"
#include "presentation/models/model_template.h"

#include <optional>

namespace {

// Compared with the squared horizontal length of the camera's forward; below it the view is nearly
// vertical and gives no usable heading, so the model keeps its rotation.
constexpr float FlatView = 0.001f;

}  // namespace

ChestTemplates ChestModel::Registered() {
    ChestTemplates t;
    // Imported halves replace the code-built ones only as a pair, since a lid is measured against its body.
    const std::shared_ptr<const HarborModelCatalog> catalog = HarborModelCatalog::Current();
    if (catalog && catalog->chestBody && catalog->chestLid) {
        t.body = std::make_shared<ModelTemplate>(catalog->chestBody.name, catalog->chestBody.build);
        t.lid = std::make_shared<ModelTemplate>(catalog->chestLid.name, catalog->chestLid.build);
        t.lidDrop = catalog->chestLidDrop;
        return t;
    }
    t.body = ModelTemplate::Find(BodyPath);
    t.lid = ModelTemplate::Find(LidPath);
    t.lidDrop = ChestHalves::LidDrop;
    return t;
}

SceneObject* ChestModel::TryBuild(SceneObject& parent, float width, const ChestTemplates& from) {
    if (!from.body || !from.lid) return nullptr;
    SceneObject& body = from.body->Instantiate();
    SceneObject& lid = from.lid->Instantiate();
    body.SetLocalScale(Vec3(width));
    lid.SetLocalScale(Vec3(width));
    // Measure before parenting: the boxes are in world space, and the parent's pose or the turn
    // toward the camera would distort them.
    const std::optional<Bounds> bodyBounds = ModelBounds::Of(body);
    const std::optional<Bounds> lidBounds = ModelBounds::Of(lid);
    if (!bodyBounds || !lidBounds) {
        // A half that draws nothing cannot be hinged; treated as missing.
        World::DestroyNow(body);
        World::DestroyNow(lid);
        return nullptr;
    }
    const Vec3 bc = bodyBounds->Center();
    const Vec3 be = bodyBounds->Extents();
    const Vec3 lc = lidBounds->Center();
    const Vec3 le = lidBounds->Extents();

    SceneObject& model = parent.CreateChild("Model");
    if (const Camera* camera = Camera::Main()) {
        const Vec3 f = camera->Owner().Forward();
        // The front is +z, where the code-built lock sits, so +z is pointed against the camera's
        // flattened forward.
        if (f.x * f.x + f.z * f.z > FlatView) model.SetRotation(Math::LookRotation(Vec3(-f.x, 0, -f.z), Vec3(0, 1, 0)));
    }
    body.SetParent(&model, false);

    SceneObject& pivot = model.CreateChild("LidPivot");
    // With the code-built halves at width 1 the body reaches up to y 0.325 and back to z -0.205,
    // bands included, which puts the hinge at (0, 0.325, -0.205).
    pivot.SetLocalPosition({0, bc.y + be.y, bc.z - be.z});
    lid.SetParent(&pivot, false);
    // Shifts the lid so its bottom back edge lies on the hinge; turning the pivot then swings it
    // about that edge.
    lid.SetLocalPosition({0, -(lc.y - le.y) - from.lidDrop * width, -(lc.z - le.z)});
    return &pivot;
}

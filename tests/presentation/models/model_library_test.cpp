/*
 * Holds the registered models to what other code counts on: children with certain names, a use for
 * every part motion, the height of the beacon's lamp, and triangle counts within budget. The
 * fixture registers the whole library before each test, which then instantiates models and
 * inspects the resulting tree without advancing time. Budgets are set for the full mesh, and for
 * buildings and monsters also for the coarsest level of detail.
 */
#include "presentation/models/model_library.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "model_test_world.h"
#include "presentation/models/beacon_model.h"
#include "presentation/models/building_animator.h"
#include "presentation/models/building_part_animator.h"
#include "presentation/models/building_templates.h"
#include "presentation/models/chest_model.h"
#include "presentation/models/model_template.h"
#include "presentation/models/monster_model.h"

#include <set>
#include <string>
#include <vector>

namespace {

class ModelLibraryTest : public ModelTestWorld {
protected:
    void SetUp() override {
        ModelTestWorld::SetUp();
        ModelLibrary::Register();
    }
    static SceneObject& Copy(const std::string& path) {
        std::shared_ptr<ModelTemplate> model = ModelTemplate::Find(path);
        // EXPECT is used because ASSERT returns nothing and cannot stand in a function that
        // returns a reference. A missing template therefore yields an empty object, and the
        // caller's own checks still run.
        EXPECT_NE(model, nullptr) << path;
        return model ? model->Instantiate() : World::CreateObject("Missing");
    }
    /// Triangles drawn at a level of detail, over every renderer under the object.
    static std::size_t Triangles(const SceneObject& root, int lod) {
        std::vector<MeshRenderer*> renderers;
        root.GetComponentsInChildren(renderers, true);
        // A mesh shared by several renderers is counted once for each of them, since each draws
        // it; a renderer without a mesh adds nothing.
        std::size_t total = 0;
        for (const MeshRenderer* r : renderers)
            if (r->mesh) total += r->mesh->Lod(lod).TriangleCount();
        return total;
    }
};

// `named` holds paths from the template's own root, so they do not begin with Visual as they do in
// a finished building.
struct TemplateCase {
    const char* id;
    std::vector<const char*> named;
};

// A software renderer draws about three million triangles a second; a full island holds a few dozen buildings.
constexpr std::size_t BuildingBudget = 1400;
// A distant building must shed more than three quarters of its budget, since a quarter of 1400
// would be 350.
constexpr std::size_t CoarseBuildingBudget = 320;
constexpr std::size_t BeaconBudget = 2500;
constexpr std::size_t MonsterBudget = 2000;
constexpr std::size_t CoarseMonsterBudget = 300;
constexpr int CoarsestLod = 3;

TEST_F(ModelLibraryTest, EveryBuildingTemplateHasTheNamedPartsItsCodeLooksFor) {
    // A slash asks for nesting as well as a name: Fire/Anim_Flicker must lie directly under Fire.
    const std::vector<TemplateCase> cases = {
        {"bld_lumbermill", {"Anim_Chop", "Anim_Glow"}},
        {"bld_quarry", {"Anim_Hoist"}},
        {"bld_fishery", {"Anim_Float", "Anim_Glow"}},
        {"bld_house", {"Anim_Glow"}},
        {"twr_crossbow", {"Head"}},
        {"twr_brazier", {"Fire", "Fire/Anim_Flicker"}},
        {"twr_fogbell", {"Anim_Swing"}},
        {"twr_harpoon", {"Head"}},
        {"twr_lens", {"Head"}},
        {"twr_catapult", {"Head", "Head/Arm"}},
        {"twr_windmill", {"Blades"}},
        {"twr_flare", {"Head"}},
    };
    // Collected over all templates and checked after the loop, so each motion has to turn up in at
    // least one building, not in every one.
    std::set<PartMotion> motions;
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.id);
        SceneObject& model = Copy(BuildingTemplates::PathOf(c.id));
        for (const char* path : c.named) EXPECT_NE(model.Find(path), nullptr) << path;
        // The list grows while it is being walked, which reaches every descendant level by level.
        // It goes by index because push_back may move the storage and invalidate iterators.
        std::vector<SceneObject*> all{&model};
        for (std::size_t i = 0; i < all.size(); ++i)
            for (const auto& child : all[i]->Children()) all.push_back(child.get());
        // With the prefix cut off, Anim_Chop is looked up as Chop. A name that matches no motion
        // gives an empty result and is left out of the set.
        for (const SceneObject* o : all)
            if (o->Name().starts_with(BuildingPartAnimator::Prefix))
                if (auto m = PartMotionNamed(o->Name().substr(BuildingPartAnimator::Prefix.size()))) motions.insert(*m);
        EXPECT_LE(Triangles(model, 0), BuildingBudget);
        EXPECT_LE(Triangles(model, CoarsestLod), CoarseBuildingBudget);
        // Pieces share one material per colour, so a copy costs no new materials.
        std::vector<MeshRenderer*> renderers;
        model.GetComponentsInChildren(renderers, true);
        SceneObject& again = Copy(BuildingTemplates::PathOf(c.id));
        std::vector<MeshRenderer*> second;
        again.GetComponentsInChildren(second, true);
        // The two copies are compared by position in the lists, which makes sense only if both are
        // equally long.
        ASSERT_EQ(renderers.size(), second.size());
        for (std::size_t i = 0; i < renderers.size(); ++i)
            EXPECT_EQ(renderers[i]->SharedMaterial(), second[i]->SharedMaterial());
    }
    EXPECT_EQ(motions.size(), static_cast<std::size_t>(PartMotionCount)) << "every part motion is seen in play";
}

TEST_F(ModelLibraryTest, TheBeaconsLampSitsWhereTheBeamStarts) {
    SceneObject& beacon = Copy(BeaconModel::Path);
    const SceneObject* lamp = beacon.Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    // The lamp's height is read in its parent's space, and Find without a slash makes that parent
    // the beacon itself.
    EXPECT_FLOAT_EQ(lamp->LocalPosition().y, BeaconModel::LampHeight);
    // The animator is added only to borrow its measuring; it is never initialised with a building.
    auto& animator = beacon.AddComponent<BuildingAnimator>();
    EXPECT_NEAR(animator.MeasureHeight(), BeaconModel::Height, 0.1f);
    EXPECT_LE(Triangles(beacon, 0), BeaconBudget);
}

TEST_F(ModelLibraryTest, MonstersStayWithinTheirTriangleBudget) {
    // Only the shape number changes from pass to pass, so each of the five has to fit both budgets
    // by itself.
    for (int shape = 0; shape < 5; ++shape) {
        ModelParts parts;
        SceneObject& visual = MonsterModel::CreateVisual("", shape, Color(1), nullptr, nullptr, parts);
        EXPECT_LE(Triangles(visual, 0), MonsterBudget) << shape;
        EXPECT_LE(Triangles(visual, CoarsestLod), CoarseMonsterBudget) << shape;
    }
}

TEST_F(ModelLibraryTest, TheChestHalvesAreRegistered) {
    // The fixture has called only ModelLibrary::Register, so that one call must bring in the chest
    // halves too.
    const ChestTemplates halves = ChestModel::Registered();
    EXPECT_NE(halves.body, nullptr);
    EXPECT_NE(halves.lid, nullptr);
}

}  // namespace

/*
 * Checks how ChestModel::TryBuild joins a body and a lid under a parent. It makes a child called
 * Model at the asked width and returns the pivot the lid hangs on, or null if either half is
 * missing or empty. The halves come from the caller or, when none are passed, from the registered
 * ones, with a complete pair in the HarborModelCatalog going first. Tests that build twice destroy
 * Model in between, so that Find cannot return the earlier chest.
 */
#include "presentation/models/chest_model.h"

#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "harbor_ui/models/harbor_model_catalog.h"
#include "model_test_world.h"
#include "presentation/models/chest_halves.h"
#include "presentation/models/model_bounds.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"

namespace {

class ChestModelTest : public ModelTestWorld {
protected:
    void SetUp() override {
        ModelTestWorld::SetUp();
        // A body one unit wide and half a unit deep and high; a lid a tenth high, both centred on the origin.
        from.body = std::make_shared<ModelTemplate>("Body", [](SceneObject& r) {
            // Raised by half its height, the body stands on y = 0, with its top at 0.5 and its
            // back at z = -0.25.
            ModelKit::Cube(r, {0, 0.25f, 0}, {1, 0.5f, 0.5f}, Color(1));
        });
        from.lid = std::make_shared<ModelTemplate>("Lid", [](SceneObject& r) {
            // The lid's underside is at y = 0 too, so the build has to lift it onto the body.
            ModelKit::Cube(r, {0, 0.05f, 0}, {1, 0.1f, 0.5f}, Color(1));
        });
        parent = &World::CreateObject("Chest");
    }

    ChestTemplates from;
    SceneObject* parent = nullptr;
};

TEST_F(ChestModelTest, AMissingHalfBuildsNothing) {
    ChestTemplates noLid = from;
    noLid.lid = nullptr;
    EXPECT_EQ(ChestModel::TryBuild(*parent, 1, noLid), nullptr);
    ChestTemplates empty = from;
    // This template exists but builds nothing, so there is nothing to measure, and it must be
    // refused just like a missing half.
    empty.body = std::make_shared<ModelTemplate>("Empty", [](SceneObject&) {});
    EXPECT_EQ(ChestModel::TryBuild(*parent, 1, empty), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0u);
    // The one root left is the parent itself.
    EXPECT_EQ(World::Roots().size(), 1u) << "the copies made for measuring are gone";
}

TEST_F(ChestModelTest, TheLidHangsOnTheBodysTopBackEdge) {
    for (float width : {1.0f, 2.0f}) {
        SceneObject* pivot = ChestModel::TryBuild(*parent, width, from);
        ASSERT_NE(pivot, nullptr);
        EXPECT_EQ(pivot->Name(), "LidPivot");
        // The body is 1 wide, so the asked width is also its scale: at width 2 the hinge sits at y
        // = 1 and z = -0.5.
        EXPECT_NEAR(pivot->LocalPosition().y, 0.5f * width, 1e-5f);
        EXPECT_NEAR(pivot->LocalPosition().z, -0.25f * width, 1e-5f);
        const std::optional<Bounds> lid = ModelBounds::Of(pivot->Child(0));
        ASSERT_TRUE(lid);
        // The bounds are compared in world space, so the parent's own height is added to that of
        // the body.
        EXPECT_NEAR(lid->min.y, parent->Position().y + 0.5f * width, 1e-5f) << "underside on the body's top";
        EXPECT_NEAR(lid->min.z, -0.25f * width, 1e-5f) << "back edge on the hinge";
        World::DestroyNow(*parent->Find("Model"));
    }
}

TEST_F(ChestModelTest, TheLidDropSinksItByAShareOfTheWidth) {
    from.lidDrop = 0.1f;
    SceneObject* pivot = ChestModel::TryBuild(*parent, 2, from);
    ASSERT_NE(pivot, nullptr);
    // The drop is a share of the width, so 0.1 at width 2 sinks the lid by 0.2.
    EXPECT_NEAR(pivot->Child(0).LocalPosition().y, -0.2f, 1e-5f);
}

TEST_F(ChestModelTest, FacesACameraThatLooksAcrossButNotOneThatLooksStraightDown) {
    SceneObject& eye = World::CreateObject("Camera");
    eye.AddComponent<Camera>();
    // Turning the parent by 30 degrees keeps its own facing apart from the one towards the camera.
    parent->SetEuler({0, 30, 0});
    eye.SetEuler({90, 0, 0});
    ASSERT_NE(ChestModel::TryBuild(*parent, 1, from), nullptr);
    // A look straight down has no direction along the ground, so the chest keeps its parent's
    // facing. A dot product of 1 between unit vectors means they point the same way.
    EXPECT_NEAR(glm::dot(parent->Find("Model")->Forward(), parent->Forward()), 1, 1e-4f);
    World::DestroyNow(*parent->Find("Model"));

    eye.SetEuler({40, 0, 0});
    ASSERT_NE(ChestModel::TryBuild(*parent, 1, from), nullptr);
    // Laid flat, the camera's look runs along +z, so the chest faces back along -z whatever the
    // parent's turn.
    EXPECT_NEAR(glm::dot(parent->Find("Model")->Forward(), Vec3(0, 0, -1)), 1, 1e-4f);
}

TEST_F(ChestModelTest, TheRegisteredHalvesMakeAChest) {
    ChestHalves::Register();
    EXPECT_NE(ChestModel::TryBuild(*parent, 1.4f), nullptr);
}

TEST_F(ChestModelTest, TheModelCataloguesPairOfHalvesComesFirstWithItsLidDrop) {
    ChestHalves::Register();
    auto catalog = std::make_shared<HarborModelCatalog>();
    // Only the body is filled in at first, and an incomplete pair must give way to the registered
    // halves, lid and all.
    catalog->chestBody = HarborModel{"ImportedBody", [](SceneObject& r) {
                                         ModelKit::Cube(r, {0, 0.25f, 0}, {1, 0.5f, 0.5f}, Color(1));
                                     }};
    catalog->chestLidDrop = 0.1f;
    Resources::Add<HarborModelCatalog>(HarborModelCatalog::ResourcePath, catalog);
    ASSERT_NE(ChestModel::TryBuild(*parent, 2), nullptr);
    EXPECT_EQ(parent->Find("Model")->Child(0).Name(), "ChestBody") << "a body without its lid is not used";
    World::DestroyNow(*parent->Find("Model"));

    // The catalogue is changed through the shared pointer after it was added, so the second build
    // has to look at it afresh.
    catalog->chestLid = HarborModel{"ImportedLid", [](SceneObject& r) {
                                        ModelKit::Cube(r, {0, 0.05f, 0}, {1, 0.1f, 0.5f}, Color(1));
                                    }};
    SceneObject* pivot = ChestModel::TryBuild(*parent, 2);
    // Removed before the next check, because a failing ASSERT returns at once and would leave the
    // catalogue behind.
    Resources::Remove(HarborModelCatalog::ResourcePath);
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(parent->Find("Model")->Child(0).Name(), "ImportedBody");
    EXPECT_EQ(pivot->Child(0).Name(), "ImportedLid");
    EXPECT_NEAR(pivot->LocalPosition().y, 1, 1e-5f) << "hinged on the imported body's top";
    EXPECT_NEAR(pivot->Child(0).LocalPosition().y, -0.2f, 1e-5f) << "sunk by the catalogue's share of the width";
}

}  // namespace

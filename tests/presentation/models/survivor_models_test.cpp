/*
 * Checks the survivor bodies and accessories that are registered as model templates: that they
 * exist, carry the bones and components others look for, take new colours and walk. SetUp
 * registers the models, Make turns a path into an object in the world, and Bone and Part fetch
 * pieces of it. These helpers throw when something is missing, which GoogleTest reports as a
 * failure of the test. The walk is driven by its Moving flag and by Run, which steps the world's
 * updates.
 */
#include "presentation/models/survivor_models.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "island/run/run_test_data.h"
#include "island/survivors/survivor_appearance.h"
#include "island/survivors/survivor_catalog.h"
#include "model_test_world.h"
#include "presentation/models/model_template.h"
#include "presentation/models/survivor_walk.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class SurvivorModelsTest : public ModelTestWorld {
protected:
    void SetUp() override {
        ModelTestWorld::SetUp();
        // This runs before each test, so Register has to bear being called several times in one
        // process.
        SurvivorModels::Register();
    }
    static SceneObject& Make(std::string_view path) {
        const auto model = ModelTemplate::Find(path);
        // The ASSERT macros return without a value and cannot be used in a function that returns a
        // reference, so a missing model throws instead.
        if (!model) throw std::logic_error("nothing registered at " + std::string(path));
        return model->Instantiate();
    }
    static SceneObject& Bone(SceneObject& body, const char* name) {
        SceneObject* bone = body.FindDeep(name);
        if (bone == nullptr) throw std::logic_error(std::string("no bone ") + name);
        return *bone;
    }
    template <typename T>
    static T& Part(SceneObject& body) {
        // Looks on the body itself and not on its children, so the component must sit on the root
        // of the model.
        T* found = body.GetComponent<T>();
        if (found == nullptr) throw std::logic_error("a component is missing");
        return *found;
    }
};

TEST_F(SurvivorModelsTest, EveryModelTheCatalogueNamesIsMadeAndBothBodiesCarryTheRig) {
    SurvivorCatalog catalog;
    // Each load error becomes a failure with its own text, and the test goes on to show the
    // others.
    for (const DataError& error : SurvivorCatalog::Load(RunDataFolder(), catalog)) ADD_FAILURE() << error.ToString();
    ASSERT_EQ(catalog.accessories.size(), 5u);
    for (const SurvivorAccessory& item : catalog.accessories)
        EXPECT_NE(ModelTemplate::Find(item.model), nullptr) << item.id;

    for (const std::string& path : {catalog.maleModel, catalog.femaleModel}) {
        SCOPED_TRACE(path);
        SceneObject& body = Make(path);
        for (const char* bone : {"Hips", "L_Thigh", "R_Thigh", "Spine02", "NeckTwist01", "Head", "L_Upperarm",
                                 "R_Upperarm", "L_Hand", "R_Hand"})
            EXPECT_NE(body.FindDeep(bone), nullptr) << bone;
        EXPECT_NE(body.GetComponent<SurvivorWalk>(), nullptr);
        const auto* appearance = body.GetComponent<SurvivorAppearance>();
        ASSERT_NE(appearance, nullptr);
        // Counts the parts for each slot. The slot number is used as an index, so it must stay
        // below SlotCount.
        std::vector<int> slots(SurvivorAppearance::SlotCount, 0);
        for (const SurvivorAppearance::Part& part : appearance->parts) ++slots[static_cast<std::size_t>(part.slot)];
        EXPECT_GT(slots[SurvivorAppearance::HairSlot], 0);
        EXPECT_GT(slots[SurvivorAppearance::TopSlot], 0);
        EXPECT_GT(slots[SurvivorAppearance::BottomSlot], 0);
        // The head stands about as tall as the simple figure, so both read alike beside the buildings.
        EXPECT_NEAR(Bone(body, "Head").Position().y, 0.42f, 0.05f);
    }
}

TEST_F(SurvivorModelsTest, RecolouringTintsHairTopAndBottomByTheirAveragesAndLeavesTheSkin) {
    SceneObject& body = Make(SurvivorModels::Male);
    auto& appearance = Part<SurvivorAppearance>(body);
    // The first average is set by hand to channels that are dark, middling and full, which brings
    // out the limit on the red one.
    appearance.regionAverage[0] = Color(0.02f, 0.5f, 1, 1);
    const Color wanted(0.5f, 0.5f, 0.5f, 1);
    // The colours go in as hair, top and bottom. The top's differs from the other two, so a mix-up
    // of the slots shows.
    ASSERT_TRUE(SurvivorAppearance::SetColors(body, wanted, Color(0.2f, 0.4f, 0.6f, 1), wanted));
    for (const SurvivorAppearance::Part& part : appearance.parts) {
        const std::optional<Color> shown = part.renderer->GetColor("_BaseColor");
        ASSERT_TRUE(shown.has_value());
        if (part.slot == SurvivorAppearance::HairSlot) {
            // The dark red channel divides by 0.04 and stops at 4, so it cannot reach the wanted red.
            EXPECT_NEAR(shown->r, 0.02f * 4, 1e-5f);
            // The shown colour is the average times wanted / average, which gives the wanted value
            // back: 0.5 * (0.5 / 0.5) for green and 1 * (0.5 / 1) for blue. For red, 0.5 / 0.04 is
            // 12.5, cut to 4, and 0.02 * 4 leaves 0.08.
            EXPECT_NEAR(shown->g, 0.5f, 1e-5f);
            EXPECT_NEAR(shown->b, 0.5f, 1e-5f);
        } else if (part.slot == SurvivorAppearance::TopSlot) {
            EXPECT_NEAR(shown->b, 0.6f, 1e-5f);
        }
    }
    std::vector<MeshRenderer*> all;
    body.GetComponentsInChildren(all, true);
    int untouched = 0;
    // Counts the renderers without a colour override, which are the ones the recolouring passed
    // by.
    for (const MeshRenderer* r : all) untouched += r->GetColor("_BaseColor").has_value() ? 0 : 1;
    EXPECT_GT(untouched, 0) << "skin, eyes, shoes and belt keep their own colours";
}

TEST_F(SurvivorModelsTest, TheWalkSwingsTheLegsInTurnAndStandingBringsThemBack) {
    SceneObject& body = Make(SurvivorModels::Female);
    auto& walk = Part<SurvivorWalk>(body);
    SceneObject& left = Bone(body, "L_Thigh");
    SceneObject& right = Bone(body, "R_Thigh");
    walk.SetBool(SurvivorWalk::MovingId, true);
    // The flag was set by id and is read by name here, so both must lead to the same value.
    EXPECT_TRUE(walk.GetBool("Moving"));
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Run(Step);
        // Angles above 180 are brought below zero, so that 350 becomes -10 and the two legs can be
        // compared as mirror images.
        const float l = left.LocalEuler().x > 180 ? left.LocalEuler().x - 360 : left.LocalEuler().x;
        const float r = right.LocalEuler().x > 180 ? right.LocalEuler().x - 360 : right.LocalEuler().x;
        EXPECT_NEAR(l, -r, 0.01f) << "one leg forward as the other goes back";
        widest = std::max(widest, std::abs(l));
    }
    // The bound is 80 percent of the full swing, so none of the sampled frames has to hit the very
    // peak.
    EXPECT_GT(widest, SurvivorWalk::LegSwing * 0.8f);
    walk.SetBool(SurvivorWalk::MovingId, false);
    Run(1);
    // The dot product with up is the sine of the leg's pitch. It is zero for a level forward axis
    // and, unlike the Euler angle, does not jump between 0 and 360.
    EXPECT_LT(std::abs(glm::dot(left.Forward(), Vec3(0, 1, 0))), 1e-4f) << "standing, the legs hang straight";
}

}  // namespace

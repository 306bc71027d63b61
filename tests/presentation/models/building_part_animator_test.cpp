/*
 * Checks the motions that building parts get from their names. AttachAll goes through the
 * building's tree and puts an animator on each part with an exact motion name, so the tests create
 * their parts before calling it. Run then advances time, and the tests read the part's rotation,
 * position, scale or emission colour. The fake building's `working`, `night`, `lit` and `dead`
 * fields steer the motions, while chips are seen through the static ModelServices::burst hook.
 */
#include "presentation/models/building_part_animator.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "model_test_world.h"
#include "presentation/models/low_poly_shapes.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_services.h"

#include <cmath>

namespace {

class BuildingPartAnimatorTest : public ModelTestWorld {
protected:
    void SetUp() override {
        ModelTestWorld::SetUp();
        building = &World::CreateObject("Building").AddComponent<FakeBuilding>();
        ModelServices::burst = [this](BuildingEffect effect, Vec3, const std::shared_ptr<Material>&) {
            // Other effects sent through the hook are ignored, so `chips` counts strikes of the
            // axe and nothing else.
            if (effect == BuildingEffect::WoodChips) ++chips;
        };
    }
    void TearDown() override {
        // The hook is static and holds this fixture's `this`, so it must be cleared before the
        // fixture goes.
        ModelServices::burst = nullptr;
        ModelTestWorld::TearDown();
    }

    SceneObject& Root() { return building->Owner(); }
    static BuildingPartAnimator* AnimatorOn(const SceneObject& o) { return o.GetComponent<BuildingPartAnimator>(); }
    /// A part named for a motion, a unit cube scaled to size at a spot.
    SceneObject& AddPart(const char* name, Vec3 position = Vec3(0), Vec3 size = Vec3(0.2f)) {
        SceneObject& part = ModelKit::Cube(Root(), position, size, Color(1));
        part.SetName(name);
        return part;
    }
    float AngleFromRest(const SceneObject& part) {
        // The w of a unit quaternion is the cosine of half the turn: 0.887 gives 27.5 degrees,
        // doubled to 55. The absolute value is taken because q and -q are the same rotation, and
        // the cap at 1 keeps a rounding excess from making acos return NaN. The result has no sign
        // and takes the identity as rest.
        return 2 * std::acos(std::min(1.0f, std::fabs(part.LocalRotation().w))) * 180 / 3.14159265f;
    }

    FakeBuilding* building = nullptr;
    int chips = 0;
};

TEST_F(BuildingPartAnimatorTest, OnlyExactMotionNamesGetAnAnimator) {
    struct Case {
        const char* name;
        bool animated;
    };
    const Case cases[] = {{"Anim_Chop", true},    {"Anim_Hoist", true}, {"Anim_Float", true}, {"Anim_Glow", true},
                          {"Anim_Flicker", true}, {"Anim_Swing", true}, {"Anim_chop", false}, {"Anim_Chop_1", false},
                          {"Anim_", false},       {"Chop", false},      {"anim_Chop", false}};
    for (const Case& c : cases) AddPart(c.name);
    SceneObject& hidden = AddPart("Holder");
    // The parent is inactive, so the part beneath it gets its animator only if the search goes
    // through inactive objects too.
    hidden.SetActive(false);
    SceneObject& deep = ModelKit::Cube(hidden, Vec3(0), Vec3(1), Color(1));
    deep.SetName("Anim_Glow");
    BuildingPartAnimator::AttachAll(building);
    for (const Case& c : cases) {
        const SceneObject* part = Root().Find(c.name);
        // Without this check a part that was never found could not be told from one rightly left
        // without an animator.
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(AnimatorOn(*part) != nullptr, c.animated) << c.name;
    }
    const BuildingPartAnimator* glow = AnimatorOn(deep);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Motion(), PartMotion::Glow);
}

TEST_F(BuildingPartAnimatorTest, HeightComesFromTheMeshAndAMeshlessPartCountsAsATenthCube) {
    AddPart("Anim_Float", Vec3(0), {0.3f, 0.5f, 0.3f});
    // This child has no renderer and a scale of 1, so the 0.1 expected below is the assumed height
    // and not a measured one.
    Root().CreateChild("Anim_Swing");
    BuildingPartAnimator::AttachAll(building);
    const BuildingPartAnimator* floating = AnimatorOn(*Root().Find("Anim_Float"));
    const BuildingPartAnimator* meshless = AnimatorOn(*Root().Find("Anim_Swing"));
    ASSERT_NE(floating, nullptr);
    ASSERT_NE(meshless, nullptr);
    EXPECT_NEAR(floating->PartHeight(), 0.5f, 1e-5f);
    EXPECT_NEAR(meshless->PartHeight(), 0.1f, 1e-5f);
}

TEST_F(BuildingPartAnimatorTest, ChopLiftsTheFarEndStrikesAndThrowsChipsOncePerCycle) {
    // A handle held at its end, reaching out along +x.
    SceneObject& axe =
        ModelKit::Piece(Root(), "Anim_Chop", LowPolyShapes::Boxes({{{0.2f, 0, 0}, {0.4f, 0.05f, 0.05f}}}), Vec3(0),
                        Vec3(1), ModelKit::Lit(Color(1)));
    BuildingPartAnimator::AttachAll(building);
    // The expected angles follow the two curves. At 0.6 s the lift is half done and slowing, 1 -
    // 0.5 x 0.5 = 0.75 of 55 degrees. At 1.3 s the strike is 0.1 s into its 0.15 s, and two thirds
    // squared is 4/9 of the way back down.
    struct Moment {
        float at;
        float angle;
    };
    // The lift slows to 55 degrees at 1.2 s, the strike falls back by 1.35 s and it rests until 1.8 s.
    const Moment moments[] = {{0.6f, 55 * 0.75f}, {1.2f, 55}, {1.3f, 55 * (1 - 4.0f / 9)}, {1.5f, 0}, {1.8f, 0}};
    float elapsed = 0;
    for (const Moment& m : moments) {
        // The moments are times from the start while Run takes a duration, so only the difference
        // is run and the table must stay in rising order.
        Run(m.at - elapsed);
        elapsed = m.at;
        EXPECT_NEAR(AngleFromRest(axe), m.angle, 0.8f) << m.at;
    }
    EXPECT_EQ(chips, 1);
    // This is 0.6 s into the second cycle, at about 41 degrees, where the far end is some 0.26 up.
    // The sign matters here, since AngleFromRest cannot tell a lift from a dip.
    Run(0.6f);
    EXPECT_GT((axe.LocalRotation() * Vec3(0.4f, 0, 0)).y, 0.1f) << "a positive chop lifts the far end";
    // That makes 3.6 s in all, two full cycles of 1.8 s and so two strikes.
    Run(1.2f);
    EXPECT_EQ(chips, 2);

    building->working = false;
    Run(0.5f);
    EXPECT_NEAR(AngleFromRest(axe), 0, 1e-3f);
    building->working = true;
    // Had the cycle run on through the half second without work, it would now be at 1.1 s and near
    // 54.6 degrees, well outside the tolerance.
    Run(0.6f);
    EXPECT_NEAR(AngleFromRest(axe), 55 * 0.75f, 0.8f) << "the cycle starts again from the beginning";
}

TEST_F(BuildingPartAnimatorTest, AHoistedLoadHoldsWhilePausedAndSettlesSlowlyWhenWorkStops) {
    SceneObject& load = AddPart("Anim_Hoist", Vec3(0), Vec3(0.5f));
    BuildingPartAnimator::AttachAll(building);
    // The phase is random, so wait within one 3.5 s cycle for the load to be well up.
    for (int i = 0; i < 100 && load.LocalPosition().y <= 0.1f; ++i) Run(0.05f);
    const float raised = load.LocalPosition().y;
    ASSERT_GT(raised, 0.1f);
    Time::SetScale(0);
    Run(1);
    // Exact equality is meant: at a time scale of zero the load may not move at all.
    EXPECT_EQ(load.LocalPosition().y, raised);
    // The scale is static state, so it must be back at 1 before the settling is timed.
    Time::SetScale(1);
    building->working = false;
    // In half a second the load can sink 0.5 x 0.8 x 0.3 = 0.12. One raised to 0.25 ends at 0.13,
    // and one raised to 0.11 stops at zero.
    Run(0.5f);
    // At most 0.8 levels a second, a level being 0.6 x the part's height.
    EXPECT_NEAR(load.LocalPosition().y, std::max(0.0f, raised - 0.5f * 0.8f * 0.6f * 0.5f), 1e-3f);
}

TEST_F(BuildingPartAnimatorTest, ADestroyedBuildingsFlameShrinksAndItsWindowsGoBlack) {
    SceneObject& flame = AddPart("Anim_Flicker", Vec3(0), Vec3(0.4f));
    SceneObject& window = AddPart("Anim_Glow");
    BuildingPartAnimator::AttachAll(building);
    building->night = 1;
    building->lit = true;
    Run(0.2f);
    const Color glow = *window.GetComponent<MeshRenderer>()->GetColor("_EmissionColor");
    // The flicker moves the brightness of 2.5 by up to a tenth either way, so any moment between
    // 2.25 and 2.75 is right.
    EXPECT_GE(glow.r, 2.5f * 0.9f - 1e-3f);
    EXPECT_LE(glow.r, 2.5f * 1.1f + 1e-3f);
    // Flicker scales the channels together, so the hue holds at every brightness.
    EXPECT_NEAR(glow.g / glow.r, 0.72f, 1e-4f);

    // `lit` has a third state, unset, in which the glow may reach no more than a quarter of the
    // full one, 0.6875 in red.
    building->lit = std::nullopt;
    Run(0.05f);
    EXPECT_LE(window.GetComponent<MeshRenderer>()->GetColor("_EmissionColor")->r, 0.25f * 2.5f * 1.1f + 1e-3f);

    building->dead = true;
    Run(0.05f);
    EXPECT_EQ(*window.GetComponent<MeshRenderer>()->GetColor("_EmissionColor"), Color(0, 0, 0, 1));
    // The flame falls to about a hundredth of its 0.4 height, under 0.0048, but its scale must
    // stay above zero.
    EXPECT_LT(flame.LocalScale().y, 0.4f * 0.01f * 1.2f);
    EXPECT_GT(flame.LocalScale().y, 0);
}

TEST_F(BuildingPartAnimatorTest, AKickedBellSwingsHardThenSettles) {
    SceneObject& bell = AddPart("Anim_Swing");
    BuildingPartAnimator::AttachAll(building);
    float idle = 0;
    // The largest angle over two seconds is kept, because a single sample might catch the bell
    // passing through rest.
    for (int i = 0; i < 100; ++i) {
        Run(0.02f);
        idle = std::max(idle, AngleFromRest(bell));
    }
    EXPECT_LE(idle, 3.01f);
    BuildingPartAnimator* swing = AnimatorOn(bell);
    ASSERT_NE(swing, nullptr);
    swing->Kick();
    float kicked = 0;
    // Half a second is watched from the kick on, before much of it has faded; 15 degrees is far
    // beyond the idle 3.
    for (int i = 0; i < 25; ++i) {
        Run(0.02f);
        kicked = std::max(kicked, AngleFromRest(bell));
    }
    EXPECT_GT(kicked, 15);
    // The kick fades by 0.6 a second, so after two seconds it is gone.
    Run(2);
    float settled = 0;
    for (int i = 0; i < 50; ++i) {
        Run(0.02f);
        settled = std::max(settled, AngleFromRest(bell));
    }
    EXPECT_LE(settled, 3.01f);
    // It swings about the parent's x axis only.
    const Quat q = bell.LocalRotation();
    EXPECT_NEAR(q.y, 0, 1e-5f);
    EXPECT_NEAR(q.z, 0, 1e-5f);
}

}  // namespace

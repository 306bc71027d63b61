/*
 * Steps time over a small building and reads back the scale, position and rotation that its
 * animator writes. The pop-in, squash, punch, breathing, shake and collapse all work on the same
 * root transform, so most tests skip the pop first to see one motion alone. The shorter motions
 * must return the transform to its resting values, whereas the collapse leaves it sunk and tilted
 * and disables the animator.
 */
#include "presentation/models/building_animator.h"

#include "engine/core/scene_object.h"
#include "model_test_world.h"
#include "presentation/models/model_kit.h"

#include <cmath>

namespace {

class BuildingAnimatorTest : public ModelTestWorld {
protected:
    /// A building root holding a unit cube whose top is at the given height.
    BuildingAnimator& Make(float top, BuildingStatus* status = nullptr) {
        SceneObject& root = World::CreateObject("Building");
        // The root stands at y = 1, so a height measured from the world origin instead of the
        // pivot would come out 1 too large.
        root.SetPosition({3, 1, 2});
        // The cube goes in before Init so that there is a model to measure. For a top of 1.7 its
        // centre is at 1.2 and it spans 0.7 to 1.7.
        ModelKit::Cube(root, {0, top - 0.5f, 0}, Vec3(1), Color(1));
        auto& animator = root.AddComponent<BuildingAnimator>();
        animator.Init(status);
        return animator;
    }
};

TEST_F(BuildingAnimatorTest, MeasuresTheModelTopAboveThePivotWithAFloor) {
    EXPECT_NEAR(Make(1.7f).Height(), 1.7f, 1e-4f);
    // A top of 0.1 is raised to the minimum of 0.2, while an object with nothing to measure
    // reports 1.
    EXPECT_FLOAT_EQ(Make(0.1f).Height(), 0.2f);
    SceneObject& bare = World::CreateObject("Bare");
    auto& empty = bare.AddComponent<BuildingAnimator>();
    empty.Init(nullptr);
    EXPECT_FLOAT_EQ(empty.Height(), 1);
}

TEST_F(BuildingAnimatorTest, PopsInFromNothingAndHoldsStillWhilePaused) {
    BuildingAnimator& a = Make(1);
    SceneObject& o = a.Owner();
    EXPECT_EQ(o.LocalScale(), Vec3(0));
    Run(0.1f);
    const Vec3 midway = o.LocalScale();
    EXPECT_GT(midway.x, 0);
    Time::SetScale(0);
    Run(0.5f);
    EXPECT_EQ(o.LocalScale(), midway);
    Time::SetScale(1);
    Run(0.3f);
    EXPECT_NEAR(o.LocalScale().y, 1, 1e-5f);
    // The pop must leave the building where it was placed, not at the origin.
    EXPECT_EQ(o.LocalPosition(), Vec3(3, 1, 2));
}

TEST_F(BuildingAnimatorTest, SkippingThePopBeforeStartShowsFullSize) {
    BuildingAnimator& a = Make(1);
    a.SkipPop();
    EXPECT_EQ(a.Owner().LocalScale(), Vec3(1));
    Run(0.05f);
    EXPECT_EQ(a.Owner().LocalScale(), Vec3(1));
}

TEST_F(BuildingAnimatorTest, SquashPeaksHalfWayThroughItsFifthOfASecond) {
    BuildingAnimator& a = Make(1);
    a.SkipPop();
    a.Squash();
    Run(0.1f);
    EXPECT_NEAR(a.Owner().LocalScale().y, 0.88f, 1e-3f);
    EXPECT_NEAR(a.Owner().LocalScale().x, 1.12f, 1e-3f);
    Run(0.1f);
    EXPECT_NEAR(a.Owner().LocalScale().y, 1, 1e-4f);
}

TEST_F(BuildingAnimatorTest, AWeakerPunchKeepsWhatIsLeftOfAStrongerOne) {
    BuildingAnimator& a = Make(1);
    a.SkipPop();
    a.Punch(0.2f);
    Run(0.25f);
    // Half of the 0.5 s punch has passed, so 0.1 of its 0.2 is left. That beats the new 0.05 and
    // becomes the amplitude of the restarted punch; taking the weaker value would give a peak half
    // as high.
    a.Punch(0.05f);
    // 0.1 s into the restarted punch: (1 - 0.2) x sin(0.5 pi) x amplitude, and 0.5 x 0.2 was left.
    Run(0.1f);
    EXPECT_NEAR(a.Owner().LocalScale().y, 1 + 0.8f * 0.1f, 1e-3f);
    EXPECT_NEAR(a.Owner().LocalScale().x, 1 + 0.8f * 0.8f * 0.1f, 1e-3f);
}

TEST_F(BuildingAnimatorTest, BreathesOnlyWhileItsBuildingWorks) {
    FakeBuilding& status = World::CreateObject("Owner").AddComponent<FakeBuilding>();
    // The idle round demands exactly zero movement, and the unbound animator must stay still in
    // both rounds.
    for (bool working : {false, true}) {
        status.working = working;
        BuildingAnimator& alone = Make(1);
        BuildingAnimator& bound = Make(1, &status);
        alone.SkipPop();
        bound.SkipPop();
        float widest = 0;
        for (int i = 0; i < 40; ++i) {
            Run(0.05f);
            EXPECT_EQ(alone.Owner().LocalScale(), Vec3(1));
            // Two seconds in 0.05 s steps may miss the exact peak, so the widest sample is
            // compared with 0.015 under a tolerance.
            widest = std::max(widest, std::fabs(bound.Owner().LocalScale().y - 1));
        }
        if (working)
            EXPECT_NEAR(widest, 0.015f, 0.002f);
        else
            EXPECT_EQ(widest, 0);
    }
}

TEST_F(BuildingAnimatorTest, ShakeJittersSidewaysAndSettles) {
    BuildingAnimator& a = Make(1);
    a.SkipPop();
    a.Shake();
    Run(0.05f);
    const Vec3 p = a.Owner().LocalPosition();
    // Only the horizontal position may jitter; the height stays exact.
    EXPECT_FLOAT_EQ(p.y, 1);
    EXPECT_LE(std::fabs(p.x - 3), 0.06f);
    Run(0.25f);
    EXPECT_EQ(a.Owner().LocalPosition(), Vec3(3, 1, 2));
}

TEST_F(BuildingAnimatorTest, CollapsesOnceAndCallsTheFirstCallbackOnce) {
    BuildingAnimator& a = Make(2);
    a.SkipPop();
    int first = 0;
    int second = 0;
    a.Collapse([&] { ++first; });
    // The second call neither restarts the collapse nor replaces the callback, so its own callback
    // is dropped.
    a.Collapse([&] { ++second; });
    Run(0.6f);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(a.Enabled());
    Run(0.2f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(a.Enabled());
    const SceneObject& o = a.Owner();
    // The building sinks by 90% of its measured height of 2, from y = 1 to -0.8.
    EXPECT_NEAR(o.LocalPosition().y, 1 - 0.9f * 2, 1e-4f);
    EXPECT_NEAR(o.LocalScale().x, 0.85f, 1e-5f);
    const Vec3 up = o.LocalRotation() * Vec3(0, 1, 0);
    // The angle between the tilted up axis and the vertical is the lean, whichever way the
    // building falls.
    EXPECT_NEAR(std::acos(up.y) * 180 / 3.14159265f, 22, 0.01f);
    Run(0.5f);
    EXPECT_EQ(first, 1);
}

}  // namespace

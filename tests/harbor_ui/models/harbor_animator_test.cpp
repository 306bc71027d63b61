/*
 * Checks the procedural animal animator: which states lower the head or bob the body, and how a
 * cross-fade gains weight over time. The animator moves the children called Body and Head, so the
 * first test builds them by hand and measures their motion from the heights it gave them.
 */
#include "harbor_ui/models/harbor_animator.h"

#include "engine/core/scene_object.h"
#include "harbor_ui/harbor_ui_fixture.h"

#include <algorithm>

namespace {
class HarborAnimatorTest : public HarborUiTest {};

// A creature's pose over a second of each state: how far the head ever dropped below its rest, and how high
// the body ever rose.
TEST_F(HarborAnimatorTest, GrazingLowersTheHeadAndWalkingBobsTheBody) {
    struct Row {
        const char* state;
        bool moving;
        bool headDown;
        bool bobs;
    };
    // The last row shows that the Moving flag makes even the Idle state bob.
    const std::vector<Row> rows{{"Idle", false, false, false},
                                {"Graze", false, true, false},
                                {"Walk", false, false, true},
                                {"Idle", true, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.state) + (row.moving ? " moving" : ""));
        Clean();
        SceneObject& animal = World::CreateObject("Sheep");
        SceneObject& body = animal.CreateChild("Body");
        SceneObject& head = animal.CreateChild("Head");
        body.SetLocalPosition(Vec3(0, 0.13f, 0));
        head.SetLocalPosition(Vec3(0, 0.17f, 0.14f));
        auto& animator = animal.AddComponent<HarborAnimator>();
        Frames(1);
        animator.CrossFade(row.state, 0.25f);
        animator.SetBool("Moving", row.moving);
        float drop = 0;
        float rise = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // The head is measured against the body, so a bob shared by both cancels out. With the
            // body up 0.01 and the head down 0.05 the drop is 0.01 + 0.05 = 0.06, past the 0.03
            // limit.
            drop = std::max(drop, (body.LocalPosition().y - 0.13f) - (head.LocalPosition().y - 0.17f));
            rise = std::max(rise, body.LocalPosition().y - 0.13f);
        }
        EXPECT_EQ(animator.State(), row.state);
        EXPECT_FLOAT_EQ(animator.Weight(), 1);
        EXPECT_EQ(drop > 0.03f, row.headDown);
        EXPECT_EQ(rise > 0.008f, row.bobs);
        // The head may move up and down but not forward, hence the exact comparison.
        EXPECT_EQ(head.LocalPosition().z, 0.14f);
    }
}

TEST_F(HarborAnimatorTest, AFadeRisesOverItsTimeAndTheSameStateKeepsPlaying) {
    SceneObject& animal = World::CreateObject("Cow");
    auto& animator = animal.AddComponent<HarborAnimator>();
    animator.CrossFade("Walk", 0.5f);
    EXPECT_EQ(animator.Weight(), 0);
    Seconds(0.25f);
    // Half of the 0.5 second fade has passed. The tolerance of 0.04 is worth 0.02 seconds of fade.
    EXPECT_NEAR(animator.Weight(), 0.5f, 0.04f);
    const float playedFor = animator.NormalizedTime();
    // Asking for the state already playing must not rewind it; Restart is the call that sets the
    // time.
    animator.CrossFade("Walk", 0.5f);
    EXPECT_EQ(animator.NormalizedTime(), playedFor);
    animator.Restart(0.75f);
    EXPECT_FLOAT_EQ(animator.NormalizedTime(), 0.75f);
    EXPECT_FALSE(animator.GetBool("Unknown"));
}
}  // namespace

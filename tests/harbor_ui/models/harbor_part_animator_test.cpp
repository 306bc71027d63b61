/*
 * Checks the parts of a model that come to life through their names: an Anim_ name attaches a
 * motion and an Fx_ name an emitter. The tests build small models, let AttachAll read the names,
 * advance game time and compare the parts with the rest pose that the animator stored. A busy
 * callback passed to AttachAll decides whether work-bound parts run, and an empty callback counts
 * as busy. Effects reach the outside through HarborModelServices, which the last test replaces
 * with counters.
 */
#include "harbor_ui/models/harbor_part_animator.h"

#include "engine/core/scene_object.h"
#include "harbor_ui/harbor_ui_fixture.h"
#include "harbor_ui/models/harbor_part_fx.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
using HV = HarborVisuals;

// Shares a builder for one-part models. The name must be set before AttachAll reads it, and a null
// result means that the name was rejected.
class HarborPartAnimatorTest : public HarborUiTest {
protected:
    // A model whose named part is a unit cube one metre up, turned a quarter about y.
    HarborPartAnimator* Part(const std::string& name, HarborBusy owner = {}) {
        SceneObject& model = World::CreateObject("Model");
        SceneObject& part = HV::Box(model, Vec3(0, 1, 0), Vec3(1), HV::Wood, 90);
        part.SetName(name);
        HarborPartAnimator::AttachAll(model, owner);
        return part.GetComponent<HarborPartAnimator>();
    }
};

float AngleAbout(Quat q, Vec3 axis) {
    // The signed angle of a rotation about a known axis.
    const float half = std::atan2(glm::dot(Vec3(q.x, q.y, q.z), axis), q.w);
    return Math::DeltaAngle(0, 2 * half * Math::Rad2Deg);
}

TEST_F(HarborPartAnimatorTest, OnlyWholeNamesBringAPartToLife) {
    struct Row {
        const char* name;
        std::optional<HarborPartMotion> motion;
        Vec3 axis;
        float param;
    };
    // Rows with a motion show the tolerance of the parser: a number can stand for the motion, an
    // unknown axis letter means z, and text after the parameter is ignored. The others fail for a
    // missing parameter, an unknown motion or number, a parameter that is not wholly numeric, or
    // the wrong case.
    const std::vector<Row> rows{
        {"Anim_Spin_Z_90", HarborPartMotion::Spin, Vec3(0, 0, 1), 90},
        {"Anim_Plunge_Y_40", HarborPartMotion::Plunge, Vec3(0, 1, 0), 40},
        {"Anim_Shake_X_1.5", HarborPartMotion::Shake, Vec3(1, 0, 0), 1.5f},
        {"Anim_7_X_-12", HarborPartMotion::Sway, Vec3(1, 0, 0), -12},
        {"Anim_Swing_Q_5_extra", HarborPartMotion::Swing, Vec3(0, 0, 1), 5},
        {"Anim_Spin_Y", std::nullopt, Vec3(0), 0},
        {"Anim_Twirl_Y_10", std::nullopt, Vec3(0), 0},
        {"Anim_10_Y_10", std::nullopt, Vec3(0), 0},
        {"Anim_Spin_Y_fast", std::nullopt, Vec3(0), 0},
        {"Anim_Spin_Y_9x", std::nullopt, Vec3(0), 0},
        {"anim_Spin_Y_10", std::nullopt, Vec3(0), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HarborPartAnimator* animator = Part(row.name);
        ASSERT_EQ(animator != nullptr, row.motion.has_value());
        if (animator == nullptr) continue;
        EXPECT_EQ(animator->Motion(), *row.motion);
        EXPECT_EQ(animator->Axis(), row.axis);
        EXPECT_FLOAT_EQ(animator->Param(), row.param);
        EXPECT_EQ(animator->BasePosition(), Vec3(0, 1, 0));
        // The size is the diagonal of the unit cube, the root of 1 + 1 + 1.
        EXPECT_NEAR(animator->Size(), std::sqrt(3.0f), 1e-5f);
    }
}

std::optional<HarborFx> FxOn(const SceneObject& o) {
    const auto* fx = o.GetComponent<HarborPartFx>();
    return fx != nullptr ? std::optional(fx->Kind()) : std::nullopt;
}

// A part without an effect answers -1, below the range of 0 to 1 that a fresh timer must lie in,
// so a missing component fails the check.
float TimerOn(const SceneObject& o) {
    const auto* fx = o.GetComponent<HarborPartFx>();
    return fx != nullptr ? fx->Timer() : -1.0f;
}

TEST_F(HarborPartAnimatorTest, EffectsAreFoundOnEveryPartInactiveOnesIncluded) {
    // The model's root carries an effect name too, so AttachAll must look at the root and not just
    // at its children.
    SceneObject& model = World::CreateObject("Fx_Lamp");
    SceneObject& hidden = model.CreateChild("Fx_Smoke_chimney");
    hidden.SetActive(false);
    model.CreateChild("Fx_Fog");
    model.CreateChild("Fx_");
    // This child sits under an inactive parent and names its effect by number; 6 stands for
    // Droplets.
    hidden.CreateChild("Fx_6");
    HarborPartAnimator::AttachAll(model, {});
    EXPECT_EQ(FxOn(model), HarborFx::Lamp);
    EXPECT_EQ(FxOn(hidden), HarborFx::Smoke);
    EXPECT_EQ(FxOn(model.Child(1)), std::nullopt);
    EXPECT_EQ(FxOn(model.Child(2)), std::nullopt);
    EXPECT_EQ(FxOn(hidden.Child(0)), HarborFx::Droplets);
    EXPECT_GE(TimerOn(model), 0);
    EXPECT_LE(TimerOn(model), 1);
}

// What each motion moves, a second in: the channel it drives changes and the others stay at rest.
TEST_F(HarborPartAnimatorTest, EachMotionDrivesItsOwnChannel) {
    // The channels are bits, so a part that does two things is their sum: Hover turns and moves, 1
    // + 2 = 3.
    enum Channel { Turns = 1, Moves = 2, Scales = 4 };
    struct Row {
        const char* name;
        int channels;
    };
    const std::vector<Row> rows{
        {"Anim_Spin_Z_90", Turns},          {"Anim_Swing_X_20", Turns},  {"Anim_Flap_Y_20", Turns},
        {"Anim_Shuttle_X_50", Moves},       {"Anim_Plunge_Y_40", Moves}, {"Anim_Hover_Y_60", Turns | Moves},
        {"Anim_Shake_X_3", Turns | Scales}, {"Anim_Sway_Z_10", Turns},   {"Anim_Flow_Y_25", Scales},
        {"Anim_Billow_Z_30", Scales},
    };
    std::vector<HarborPartAnimator*> parts;
    for (const Row& row : rows) parts.push_back(Part(row.name));
    // Looked at over a few seconds, since a motion may pass through its rest pose at any one moment.
    std::vector<int> seen(rows.size(), 0);
    for (int look = 0; look < 12; ++look) {
        Seconds(0.25f);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const SceneObject& part = parts[i]->Owner();
            // The absolute value treats q and -q as the same rotation. The dot product is the
            // cosine of half the angle, so the limit of 0.99999 ignores turns below about half a
            // degree.
            if (std::abs(glm::dot(part.LocalRotation(), parts[i]->BaseRotation())) < 0.99999f) seen[i] |= Turns;
            if (glm::length(part.LocalPosition() - parts[i]->BasePosition()) > 1e-4f) seen[i] |= Moves;
            if (glm::length(part.LocalScale() - parts[i]->BaseScale()) > 1e-4f) seen[i] |= Scales;
        }
    }
    // Comparing the whole mask also catches a motion that disturbs a channel it should leave
    // alone.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(seen[i], rows[i].channels) << rows[i].name;
}

TEST_F(HarborPartAnimatorTest, APlungeMovesAlongTheAxisInThePartsOwnFrame) {
    // The part is turned a quarter about y, so its own x runs along the world's -z.
    HarborPartAnimator* part = Part("Anim_Plunge_X_50");
    Seconds(0.7f);
    const Vec3 offset = part->Owner().LocalPosition() - part->BasePosition();
    EXPECT_NEAR(offset.x, 0, 1e-5f);
    EXPECT_NEAR(offset.y, 0, 1e-5f);
    EXPECT_GT(std::abs(offset.z), 1e-3f);
    // The parameter is a percentage of the part's size, so 50 bounds the travel by half the
    // diagonal, about 0.87.
    EXPECT_LE(std::abs(offset.z), std::sqrt(3.0f) * 0.5f + 1e-5f);
}

TEST_F(HarborPartAnimatorTest, AnIdleOwnersWheelWindsDownAndRestartsWhileASwingKeepsGoing) {
    bool busy = true;
    // Both parts read the same flag by reference, so changing the local variable switches their
    // owner between idle and busy.
    HarborPartAnimator* wheel = Part("Anim_Spin_Z_90", [&busy] { return busy; });
    HarborPartAnimator* sign = Part("Anim_Swing_Z_20", [&busy] { return busy; });
    const Quat start = wheel->Owner().LocalRotation();
    Seconds(1);
    // Ninety degrees a second at full strength.
    EXPECT_NEAR(AngleAbout(glm::inverse(start) * wheel->Owner().LocalRotation(), Vec3(0, 0, 1)), 90, 1.5f);

    busy = false;
    Seconds(0.625f);
    // Half the strength is gone after 0.625 seconds, so the full wind-down takes 1.25. The next
    // 0.7 seconds bring the total to 1.325, just past the end.
    EXPECT_NEAR(wheel->Ramp(), 0.5f, 0.02f);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(wheel->Ramp(), 0);
    const Quat stopped = wheel->Owner().LocalRotation();
    const Quat swingNow = sign->Owner().LocalRotation();
    Seconds(0.5f);
    EXPECT_NEAR(std::abs(glm::dot(wheel->Owner().LocalRotation(), stopped)), 1, 1e-6f);
    EXPECT_LT(std::abs(glm::dot(sign->Owner().LocalRotation(), swingNow)), 0.99999f);
    // A swing ignores the busy flag, so its strength stays at 1 while the wheel beside it stands
    // still.
    EXPECT_FLOAT_EQ(sign->Ramp(), 1);

    busy = true;
    Frames(1);
    EXPECT_GT(wheel->Ramp(), 0);
    // Work starts the wheel from rest; the strength climbs from 0 rather than jumping back to 1.
    EXPECT_LT(wheel->Ramp(), 0.05f);
}

TEST_F(HarborPartAnimatorTest, NothingMovesWhileGameTimeStands) {
    HarborPartAnimator* part = Part("Anim_Sway_Z_30");
    Seconds(0.5f);
    const Quat before = part->Owner().LocalRotation();
    Time::SetScale(0);
    Seconds(1);
    // Equality is exact: with the scale at 0 the pose must not change by even a rounding step.
    EXPECT_EQ(part->Owner().LocalRotation(), before);
    Time::SetScale(1);
}

// These are counts of service calls, not of particles: a burst adds one however large it is.
struct Emissions {
    int smoke = 0;
    int glow = 0;
    int sparks = 0;
    int stars = 0;
};

TEST_F(HarborPartAnimatorTest, WorkingEffectsWaitForWorkWhileLampsAndTheShipAlwaysEmit) {
    Emissions seen;
    HarborModelServices::smoke = [&](Vec3, int, Color, float, float, float) { ++seen.smoke; };
    // Other glows pass through the same service, so a call counts only when its colour is that of
    // a lamp.
    HarborModelServices::glow = [&](Vec3, float, Color c, float, float) { seen.glow += c == HarborPartFx::Lamp; };
    bool busy = false;
    SceneObject& building = World::CreateObject("Building");
    building.CreateChild("Fx_Smoke");
    building.CreateChild("Fx_Lamp");
    HarborPartAnimator::AttachAll(building, [&busy] { return busy; });
    SceneObject& ship = World::CreateObject("Ship");
    ship.CreateChild("Fx_Smoke");
    HarborPartAnimator::AttachAll(ship, {});

    Seconds(3);
    const int lampIdle = seen.glow;
    // Only the ship smokes; the idle building looks again every half second.
    EXPECT_GE(seen.smoke, 3);
    EXPECT_LE(seen.smoke, 7);
    EXPECT_GE(lampIdle, 4);
    // Child 0 is the idle building's smoke. Its timer staying within half a second shows that it
    // keeps checking for work instead of sleeping through a long interval.
    EXPECT_LE(TimerOn(building.Child(0)), 0.5f);
    EXPECT_GE(TimerOn(building.Child(0)), 0);

    const int shipSmoke = seen.smoke;
    busy = true;
    Seconds(3);
    // The building now smokes along with the ship, so the count for the same 3 seconds must reach
    // at least 6, while the lamp's minimum stays as it was.
    EXPECT_GE(seen.smoke - shipSmoke, 6);
    EXPECT_GE(seen.glow - lampIdle, 4);
}
}  // namespace

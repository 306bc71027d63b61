/*
 * Checks how a monster's visual is coloured and posed, reading the results straight from its
 * transform and its renderers. Each test builds a visual for one shape, binds its parts to a
 * MonsterLook, fills a MonsterPoseInput and calls Update by hand. Update gets its time step as an
 * argument, while Run moves the world clock, so a test that watches a pulse or a flap drives both.
 * Effects such as Burn, Flash and Strike are started first and show at the next Update.
 */
#include "presentation/models/monster_look.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "model_test_world.h"
#include "presentation/models/monster_model.h"

#include <cmath>

namespace {

// The channels differ and stay below 1, so a swapped channel or a brightened one shows up in the
// comparisons.
const Color Body{0.4f, 0.5f, 0.6f, 1};

class MonsterLookTest : public ModelTestWorld {
protected:
    // The part list is moved into the look, so afterwards the parts are reached through
    // look.Parts() alone.
    SceneObject& Build(int shape, MonsterLook& look) {
        SceneObject& monster = World::CreateObject("Monster");
        ModelParts parts;
        SceneObject& visual = MonsterModel::CreateVisual("", shape, Body, nullptr, glow, parts, &monster);
        look.Bind(visual, std::move(parts));
        return visual;
    }
    // A missing renderer or override gives -1, which equals none of the expected colours, so an
    // equality check fails instead of following a null pointer.
    static Color BaseOf(const ModelPart& part) {
        const MeshRenderer* r = part.renderer.Get();
        return r != nullptr ? r->GetColor("_BaseColor").value_or(Color(-1)) : Color(-1);
    }
    // Mixes all four channels, alpha included. A red of 0.4 with a tint red of 1 and a weight of
    // 0.3 gives 0.4 + 0.6 * 0.3 = 0.58.
    static Color Blend(Color base, Color tint, float a) { return base + (tint - base) * a; }

    std::shared_ptr<Material> glow = std::make_shared<Material>();
};

TEST_F(MonsterLookTest, EachShapeHasItsPartsAndTwoEyesThatAreNotParts) {
    struct Case {
        int shape;
        std::size_t parts;
        float eyeY;
    };
    // Each row holds the shape, its number of parts without the eyes, and the local height of both
    // eyes.
    const Case cases[] = {{MonsterModel::Wisp, 2, 0.48f},
                          {MonsterModel::Drowned, 4, 1.0f},
                          {MonsterModel::Snuffer, 3, 0.3f},
                          {MonsterModel::Crab, 11, 0.4f},
                          {MonsterModel::Moth, 6, 0.37f}};
    for (const Case& c : cases) {
        MonsterLook look;
        SceneObject& visual = Build(c.shape, look);
        EXPECT_EQ(visual.Name(), "Visual");
        EXPECT_EQ(look.Parts().size(), c.parts) << c.shape;
        int eyes = 0;
        // Only direct children are looked at, so the eyes must hang right under the visual to be
        // counted.
        for (const auto& child : visual.Children())
            if (child->Name() == "Eye") {
                ++eyes;
                const auto* eye = child->GetComponent<MeshRenderer>();
                ASSERT_NE(eye, nullptr);
                EXPECT_EQ(eye->SharedMaterial(), glow);
                EXPECT_FALSE(eye->castShadows);
                EXPECT_FLOAT_EQ(child->LocalPosition().y, c.eyeY);
            }
        EXPECT_EQ(eyes, 2) << c.shape;
        // Comparing two truth values checks both ways: the moth must have the wing, and the other
        // shapes must not.
        EXPECT_EQ((visual.Find("WingL") != nullptr), c.shape == MonsterModel::Moth);
        EXPECT_EQ((visual.Find("WingR") != nullptr), c.shape == MonsterModel::Moth);
    }
    // A shape number outside the five above still returns a visual, but one with no children.
    MonsterLook none;
    EXPECT_EQ(Build(7, none).ChildCount(), 0u);
}

TEST_F(MonsterLookTest, TheCrabsShellAndKnobKeepTheirOwnColours) {
    MonsterLook look;
    Build(MonsterModel::Crab, look);
    EXPECT_EQ(look.Parts()[1].color, Color(0.55f, 0.55f, 0.58f, 1));
    // This is the colour of part 1 times 1.15 in all four channels: 0.55 gives 0.6325, 0.58 gives
    // 0.667 and the alpha of 1 gives 1.15.
    EXPECT_EQ(look.Parts()[2].color, Color(0.6325f, 0.6325f, 0.667f, 1.15f));
    EXPECT_EQ(look.Parts()[3].color, Body * 1.2f);
    EXPECT_EQ(look.Parts()[10].color, Body * 0.8f);
}

TEST_F(MonsterLookTest, TintsFollowTheirOrderAndTheFlashBeatsThemAll) {
    MonsterLook look;
    Build(MonsterModel::Drowned, look);
    MonsterPoseInput pose;
    pose.gait = MonsterGait::Shamble;
    pose.stunned = true;
    look.Burn(1);
    Run(0.01f);
    look.Update(0.01f, pose);
    // Burning and stunned shows the burn, which never falls below 0.3 of the way to its colour.
    const Color burning = BaseOf(look.Parts()[0]);
    // The factor of 0.29 sits just under the floor of 0.3, which leaves room for rounding.
    EXPECT_GT(burning.r, Body.r + 0.29f * (MonsterLook::BurnColor.r - Body.r));
    EXPECT_LT(burning.g, Body.g) << "a stun would brighten green";

    look.Flash();
    look.Update(0.01f, pose);
    // The burn is still running and the stun is still set, yet the part is plain white.
    EXPECT_EQ(BaseOf(look.Parts()[0]), Color(1));

    // The timers are set to zero instead of being waited out, so that the slow is the one tint
    // left.
    look.burnTimer = 0;
    look.flashTimer = 0;
    pose.stunned = false;
    pose.slowFactor = 0.5f;
    look.Update(0.01f, pose);
    // Part 1 starts from Body * 1.15, which shows that a tint is mixed from the part's own colour
    // and not from the body's.
    EXPECT_EQ(BaseOf(look.Parts()[1]), Blend(Body * 1.15f, MonsterLook::FrostColor, 0.45f));

    pose.slowFactor = 1;
    pose.markedLit = true;
    look.Update(0.01f, pose);
    EXPECT_EQ(BaseOf(look.Parts()[0]), Blend(Body, MonsterLook::LitColor, 0.3f));
    // A steady tint is written once, so whatever paints over it must bring it back when it ends.
    look.Flash();
    look.Update(0.01f, pose);
    look.flashTimer = 0;
    look.Update(0.01f, pose);
    EXPECT_EQ(BaseOf(look.Parts()[0]), Blend(Body, MonsterLook::LitColor, 0.3f)) << "after a flash";
    look.ApplyColors();
    look.Update(0.01f, pose);
    EXPECT_EQ(BaseOf(look.Parts()[0]), Blend(Body, MonsterLook::LitColor, 0.3f)) << "after the base colours";

    pose.markedLit = false;
    look.Update(0.01f, pose);
    // With the last tint gone, one Update must bring back the exact base colour and leave
    // colorDirty down.
    EXPECT_EQ(BaseOf(look.Parts()[0]), Body);
    EXPECT_FALSE(look.colorDirty);
}

TEST_F(MonsterLookTest, AnEliteRewritesItsPulsingOutlineEveryFrame) {
    MonsterLook look;
    Build(MonsterModel::Wisp, look);
    look.elite = true;
    MonsterPoseInput pose;
    look.Update(0.01f, pose);
    const MeshRenderer& r = *look.Parts()[0].renderer.Get();
    EXPECT_FLOAT_EQ(*r.Overrides(0).outlineWidth, 3.2f);
    // This is a copy, while r stays a reference to the live renderer, so the two can be compared
    // after the next Update.
    const Color first = *r.GetColor("_OutlineColor");
    Run(0.1f);
    look.Update(0.01f, pose);
    EXPECT_NE(*r.GetColor("_OutlineColor"), first);
}

TEST_F(MonsterLookTest, AMothFlapsItsWingsOrSquashesWithoutThem) {
    MonsterLook look;
    SceneObject& visual = Build(MonsterModel::Moth, look);
    MonsterPoseInput pose;
    pose.gait = MonsterGait::Flutter;
    float widest = 0;
    for (int i = 0; i < 20; ++i) {
        Run(0.013f);
        look.Update(0.013f, pose);
        const Quat wing = visual.Find("WingL")->LocalRotation();
        // For a turn about z, the z of the quaternion is the sine of half the angle, so a z of
        // 0.259 means 30 degrees. The min keeps a value rounded above 1 from turning asin into
        // NaN.
        widest = std::max(widest, 2 * std::asin(std::min(1.0f, std::fabs(wing.z))) * 180 / 3.14159265f);
        EXPECT_FLOAT_EQ(visual.LocalScale().x, visual.LocalScale().z);
    }
    EXPECT_GT(widest, 30);

    MonsterLook bare;
    SceneObject& plain = Build(MonsterModel::Moth, bare);
    // WingR stays, so losing one wing is enough for the squash. Bind has to run again after this,
    // to set the look up from the visual as it now is.
    World::DestroyNow(*plain.Find("WingL"));
    bare.Bind(plain, bare.Parts());
    float stretch = 0;
    for (int i = 0; i < 20; ++i) {
        Run(0.013f);
        bare.Update(0.013f, pose);
        // Keeps the largest distance from a scale of 1, whether the body is squeezed or stretched.
        stretch = std::max(stretch, std::fabs(plain.LocalScale().x - 1));
    }
    EXPECT_GT(stretch, 0.1f);
}

TEST_F(MonsterLookTest, PoseCarriesLungeKickSizeAndTheDeathShrink) {
    MonsterLook look;
    SceneObject& visual = Build(MonsterModel::Snuffer, look);
    look.sizeMul = MonsterLook::BossSize;
    MonsterPoseInput pose;
    pose.gait = MonsterGait::Gallop;
    pose.scale = 0.5f;
    look.Update(0.01f, pose);
    EXPECT_NEAR(visual.LocalScale().y, 1.2f, 1e-4f);
    look.Strike();
    // A step of 0 shows the lunge at its start, before any of it has settled: 0.25 forward and 15
    // degrees of pitch.
    look.Update(0, pose);
    EXPECT_NEAR(visual.LocalPosition().z, 0.25f, 1e-5f);
    EXPECT_NEAR(visual.LocalEuler().x, 15, 1e-3f);
    look.Update(0.2f, pose);
    EXPECT_NEAR(visual.LocalPosition().z, 0, 1e-5f) << "a lunge settles in 0.2 s";

    pose.dying = true;
    // A dieT of 1 is the end of the shrink, where the height is zero even at boss size.
    pose.dieT = 1;
    look.Update(0.01f, pose);
    EXPECT_NEAR(visual.LocalScale().y, 0, 1e-5f);
}

}  // namespace

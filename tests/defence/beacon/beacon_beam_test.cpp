/*
 * Checks the beacon's beam: the cone mesh, the idle sweep, the automatic lock, the player's light
 * point and the focused hold. Apart from the mesh test, the tests load the fixture's scene, go to
 * night, add monsters or mouse events, step fixed frames and read the tower back. Light is
 * measured through its effect too: a monster that loses more hit points while lit shows whether
 * the beam touches it. Many waits are computed from the tower's own timing fields, so they follow
 * its tuning.
 */
#include "defence/beacon/beacon_beam.h"

#include "beacon_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"

#include <gtest/gtest.h>

namespace {

using BeaconBeamTest = BeaconFixture;

/// A kind that shows the light in its damage: half again as much while lit.
EnemyDefinition LightShy() {
    EnemyDefinition kind = StillKind();
    kind.lightVulnerability = 1.5f;
    return kind;
}

/// Points on the sea east and west of the island, beyond the lit rings and the tiles.
constexpr Vec3 East{6, 0.12f, 0};
// Farther from the centre than East, 8 against 6, so East is the nearest when both hold a monster.
// They lie on opposite sides, so the beam cannot light both at once.
constexpr Vec3 West{-8, 0.12f, 0};

// Returns what the health really lost, after the enemy's own multipliers, and not the hit that was
// asked for. The loss stays, so repeated calls wear the monster down.
float Lost(Enemy& enemy, float hit) {
    const float before = enemy.GetHealth()->Current();
    enemy.TakeDamage(hit);
    return before - enemy.GetHealth()->Current();
}

TEST_F(BeaconBeamTest, TheConeIsOneMeshSeenFromBothSidesThatFadesToItsRim) {
    const auto mesh = BeaconBeam::BuildConeMesh();
    EXPECT_EQ(mesh->Name(), "BeamCone");
    // The counts fit a tip and 24 rim points: 24 side triangles, once for each face, make 48. The
    // first vertex carries the strongest alpha and the last, on the rim, none.
    ASSERT_EQ(mesh->Positions().size(), 25U);
    EXPECT_EQ(mesh->TriangleCount(), 48U);
    EXPECT_TRUE(mesh->IsValid());
    EXPECT_FLOAT_EQ(mesh->Colors()[0].a, 0.38f);
    EXPECT_FLOAT_EQ(mesh->Colors()[24].a, 0);
}

TEST_F(BeaconBeamTest, ByDayTheBeamIsOutAndItsConeHiddenAtNightBoth) {
    Load();
    SceneObject* cone = tower->Beam().Cone();
    const MeshRenderer* coneRenderer = tower->Beam().ConeRenderer();
    const Light* beam = tower->beamLight.Get();
    ASSERT_NE(cone, nullptr);
    ASSERT_NE(coneRenderer, nullptr);
    ASSERT_NE(beam, nullptr);
    // As a child of the light's object the cone turns with the beam and needs no aiming of its
    // own.
    EXPECT_EQ(cone->Parent(), &beam->Owner());
    Frames(2);
    EXPECT_FALSE(beam->Enabled());
    EXPECT_FALSE(coneRenderer->Enabled());
    Night();
    Frames(2);
    EXPECT_TRUE(beam->Enabled());
    EXPECT_TRUE(coneRenderer->Enabled());
    EXPECT_FLOAT_EQ(beam->intensity, tower->beamNightIntensity);
    EXPECT_GE(cone->LocalScale().z, 2) << "the cone reaches the ground it lights";
}

TEST_F(BeaconBeamTest, WithNothingInReachTheBeamSweepsAtItsIdleSpeed) {
    Load();
    Night();
    // One night frame runs before the first reading, so the two seconds measured contain only
    // night sweeping.
    Frames(1);
    const float before = tower->Beam().PatrolYaw();
    Seconds(2);
    EXPECT_NEAR(tower->Beam().PatrolYaw() - before, 2 * tower->idleSweepSpeed, 1);
}

TEST_F(BeaconBeamTest, AutomaticAimLocksOnTheNearestAndOnlyWhatTheBeamTouchesTakesTheLightsDamage) {
    Load();
    Night();
    const EnemyDefinition kind = LightShy();
    Enemy& near = Monster(East, kind);
    Enemy& far = Monster(West, kind);
    // Time for the beam to turn from wherever its sweep was to the nearer monster.
    Seconds(2);
    EXPECT_EQ(tower->Beam().LockedEnemy(), &near);
    EXPECT_TRUE(near.IsIlluminated());
    EXPECT_FALSE(far.IsIlluminated());
    // Lit, a hit of 10 costs 10 * 1.5 = 15; the dark monster below loses the plain 10.
    EXPECT_FLOAT_EQ(Lost(near, 10), 15);
    EXPECT_FLOAT_EQ(Lost(far, 10), 10);

    World::Destroy(near.Owner());
    // The remaining monster is on the other side of the island, so the wait also covers the swing
    // across.
    Seconds(2);
    EXPECT_EQ(tower->Beam().LockedEnemy(), &far) << "a lost lock is replaced at once";
    EXPECT_TRUE(far.IsIlluminated());
}

TEST_F(BeaconBeamTest, ALightPointTurnsTheBeamToItDriftsToTheMonstersNearItAndIsDroppedWhenIdleOrAutomatic) {
    // The ring checked further down needs the effects kit, so materials and kit are made ready
    // ahead of the scene.
    FxMaterials::Register();
    FxKit::Reload();
    Load();
    Night();
    const EnemyDefinition kind = LightShy();
    Enemy& near = Monster(East, kind);
    Enemy& far = Monster(West, kind);
    // Two units from the western monster: near enough to be pulled toward it, far enough for the
    // drift to be measured.
    const Vec3 aside = West + Vec3(0, 0, 2);
    tower->SetPoint(aside);
    Seconds(1);
    EXPECT_TRUE(tower->HasLightPoint());
    // After one second the point has moved by its speed times one. This fits while the follow
    // speed stays below 2, the whole distance to the monster.
    EXPECT_NEAR(glm::length(tower->LightPoint() - aside), tower->pointFollowSpeed * 1, 0.1f)
        << "pulled toward the monster within its radius";
    Seconds(1);
    EXPECT_TRUE(far.IsIlluminated()) << "the hand's choice, not the nearest";
    EXPECT_FALSE(near.IsIlluminated());
    EXPECT_NEAR(tower->PointFade(), 1, 1e-4f);
    const LineRenderer* ring = tower->Beam().PointRing();
    ASSERT_NE(ring, nullptr) << "the effects kit is ready, so the point shows its ring";
    EXPECT_TRUE(ring->Owner().ActiveInHierarchy());
    EXPECT_LT(Math::DistanceXZ(ring->Owner().Position(), tower->LightPoint()), 1e-4f);

    // Two seconds have gone by since the point was set, so this stops one second before it lapses.
    // With eight idle seconds that is 2 + 5 = 7, halfway through the two-second fade and so near
    // 0.5.
    Seconds(tower->manualIdleSeconds - 3);
    EXPECT_LT(tower->PointFade(), 0.6f) << "the ring fades over the last two seconds";
    // Carries the total past the limit: 7 + 1.2 = 8.2 seconds against eight.
    Seconds(1.2f);
    EXPECT_FALSE(tower->HasLightPoint()) << "eight seconds without a touch";

    tower->SetPoint(aside);
    // The point lives through one manual frame first, so the next check sees it dropped by the
    // switch to automatic.
    Frames(1);
    LightingMode::SetAuto(true);
    Frames(1);
    EXPECT_FALSE(tower->HasLightPoint());
    EXPECT_FLOAT_EQ(tower->PointFade(), 0) << "dropped in the same frame";
    EXPECT_FALSE(ring->Owner().ActiveSelf()) << "and its ring hidden";
    Seconds(2);
    EXPECT_TRUE(near.IsIlluminated()) << "back to the lock";
}

TEST_F(BeaconBeamTest, ATapOnOpenGroundPlacesThePointButNotADragALongPressOrTheBeaconsTile) {
    Load();
    Night();
    const Vec2 open = ScreenOf(TileTop({2, -1}));
    const Vec2 centre = ScreenOf(TileTop({0, 0}));
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        int heldFrames;
        bool places;
    };
    // A held count of 3 is a tenth of a second at 30 steps per second, and 15 is half a second.
    // Each row but the first breaks one condition of a tap: movement, duration or the tile under
    // it.
    const Case cases[] = {
        {"tap", open, open, 3, true},
        {"drag of 12 pixels", open, open + Vec2(12, 0), 3, false},
        {"press of half a second", open, open, 15, false},
        {"the beacon's own tile", centre, centre, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tower->RestoreRun(1, 0, 0);
        // Outlasts the idle limit, so a point placed by the row before has lapsed and cannot pass
        // for a new one.
        Seconds(tower->manualIdleSeconds + 0.2f);
        ASSERT_FALSE(tower->HasLightPoint());
        Frames(1, [&] { Mouse(InputEvent::Type::MouseDown, c.down); });
        Frames(c.heldFrames);
        Frames(1, [&] { Mouse(InputEvent::Type::MouseUp, c.up); });
        EXPECT_EQ(tower->HasLightPoint(), c.places);
        if (c.places) {
            // The slack covers the way from world to pixels and back to the ground.
            EXPECT_LT(Math::DistanceXZ(tower->LightPoint(), TileTop({2, -1})), 0.2f);
        }
    }
}

TEST_F(BeaconBeamTest, HoldingStillFocusesNarrowerAndBrighterForOilAndAnEmptyBankBlocksItOncePerHold) {
    Load();
    Night();
    const Vec2 open = ScreenOf(TileTop({2, -1}));
    Frames(1, [&] { Mouse(InputEvent::Type::MouseDown, open); });
    // Long enough for the hold charge to fill, so the missing oil is the one thing that keeps the
    // focus at zero.
    Seconds(1);
    EXPECT_FLOAT_EQ(tower->Focus(), 0) << "no oil";
    EXPECT_FLOAT_EQ(tower->HoldCharge(), 1);
    int warnings = 0;
    // Counts popups by their exact text. The button was down for some thirty frames, so a warning
    // given per frame would show up as a count far above one.
    for (const FloatingText::Item& item : texts->Items()) warnings += item.text == "灯油用完了，聚不了光" ? 1 : 0;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(bank->Get(ResourceType::Oil), 0);
    Frames(1, [&] { Mouse(InputEvent::Type::MouseUp, open); });

    bank->Add(ResourceType::Oil, 20);
    Frames(1, [&] { Mouse(InputEvent::Type::MouseDown, open); });
    // The two waits straddle the threshold: the first ends 0.05 s short of the hold time, the
    // second covers that gap and the whole ramp with 0.15 s to spare.
    Seconds(tower->focusHoldTime - 0.05f);
    EXPECT_FLOAT_EQ(tower->Focus(), 0) << "not yet held long enough";
    Seconds(tower->focusRampTime + 0.2f);
    EXPECT_FLOAT_EQ(tower->Focus(), 1);
    const Light* beam = tower->beamLight.Get();
    ASSERT_NE(beam, nullptr);
    // Without relics the fixture's 40 degree beam narrows to 0.55 * 40 = 22.
    EXPECT_NEAR(beam->spotAngle, 0.55f * tower->RelicSpot(), 1e-3f);
    EXPECT_NEAR(beam->intensity, 1.6f * tower->beamNightIntensity, 1e-3f);
    EXPECT_TRUE(tower->HasLightPoint());
    const int left = bank->Get(ResourceType::Oil);
    EXPECT_LT(left, 20);
    Seconds(1);
    // The bank counts oil in whole units, so one second's spending can read up to a unit away from
    // the rate.
    EXPECT_NEAR(static_cast<float>(left - bank->Get(ResourceType::Oil)), tower->focusOilPerSecond, 1.01f);

    Frames(1, [&] { Mouse(InputEvent::Type::MouseUp, open); });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(tower->Focus(), 0) << "fades on release";
}

TEST_F(BeaconBeamTest, FocusedLightAddsItsBonusToTheDamageOfWhatItTouches) {
    Load();
    Night();
    const EnemyDefinition kind = LightShy();
    // Stands on the very tile that is pressed, so the focused beam falls on it.
    Enemy& target = Monster(TileTop({2, -1}), kind);
    const Vec2 open = ScreenOf(TileTop({2, -1}));
    bank->Add(ResourceType::Oil, 50);
    Frames(1, [&] { Mouse(InputEvent::Type::MouseDown, open); });
    Seconds(tower->focusHoldTime + tower->focusRampTime + 0.5f);
    ASSERT_FLOAT_EQ(tower->Focus(), 1);
    EXPECT_TRUE(target.IsFocused());
    // The factors multiply: 10 * 1.5 = 15, and a bonus of 0.2, for example, would make that 18.
    EXPECT_NEAR(Lost(target, 10), 10 * 1.5f * (1 + tower->focusDamageBonus), 1e-3f);
}

TEST_F(BeaconBeamTest, TheLightHintShowsOnThreeNightsInAllAndNeverInATutorialRun) {
    Load();
    for (int night = 0; night < 5; ++night) {
        // Going back to day for one frame gives the tower a new nightfall to notice on each pass.
        cycle->RestoreRun(night + 1, DayPhase::Day, 30);
        Frames(1);
        Night();
        Frames(1);
    }
    // Five nightfalls leave the stored count at 3, so the count doubles as the limit.
    EXPECT_EQ(Preferences::GetInt(BeaconLightControl::HintKey, 0), 3);
    ASSERT_FALSE(GameHUD::Shouts().empty());
    EXPECT_EQ(GameHUD::Shouts().back().text, "轻点地面：光束照过去");

    // Back to zero, so a hint shown in the tutorial run would be counted and seen.
    Preferences::SetInt(BeaconLightControl::HintKey, 0);
    tower->links.tutorialRunning = [] { return true; };
    cycle->RestoreRun(9, DayPhase::Day, 30);
    Frames(1);
    Night();
    Frames(1);
    EXPECT_EQ(Preferences::GetInt(BeaconLightControl::HintKey, 0), 0);
}

}  // namespace

/*
 * Tests the figures that move about the harbor: the avatar, the people who watch it and the
 * animals in their pens. The avatar reads keys and the static Joystick, and asks a FixtureGround,
 * whose answers each test sets, where it may walk. Tests place an actor, set input or ground, run
 * frames and then check position, velocity, facing or animation. The input switches and model hook
 * are static, so they outlive a single avatar and have to be put back between cases.
 */
#include "engine/core/scene_object.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/actors/harbor_walk_ground.h"
#include "harbor_ui/actors/pen_animal.h"
#include "harbor_ui/harbor_ui_fixture.h"
#include "harbor_ui/models/harbor_animator.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/survivors/survivor_catalog.h"
#include "presentation/models/survivor_walk.h"

#include <cmath>
#include <functional>

namespace {
/// A flat island of unit hexes with no camera: forward is +z and right is +x. Tiles, heights, steps and
/// buildings are decided by the test.
class FixtureGround : public HarborWalkGround {
public:
    // The defaults describe endless flat land where every step is allowed, so a test replaces only
    // the answers it is about. They are read at each call, so replacing one also affects an avatar
    // that is already walking.
    std::function<bool(HexCoord)> land = [](HexCoord) { return true; };
    std::function<float(HexCoord)> height = [](HexCoord) { return 0.0f; };
    std::function<bool(HexCoord)> building = [](HexCoord) { return false; };
    std::function<bool(HexCoord, HexCoord)> step = [](HexCoord, HexCoord) { return true; };
    bool gentle = false;
    float size = 1;

    float HexSize() const override { return size; }
    Vec3 ToLocal(Vec3 world) const override { return world; }
    // An empty result stands for no tile at all, which is how a test makes the island end.
    std::optional<Tile> TileAt(HexCoord c) const override {
        if (!land(c)) return std::nullopt;
        return Tile{false, height(c)};
    }
    bool Gentle() const override { return gentle; }
    bool CanStep(HexCoord from, HexCoord to) const override { return step(from, to); }
    float GroundAt(Vec3 world) const override { return height(HexCoord::FromWorld(world, size)); }
    bool BlocksWalking(HexCoord c) const override { return building(c); }
};

// Assumes hexes of size 1, so it does not fit a test that changes ground.size.
HexCoord TileOf(Vec3 p) {
    return HexCoord::FromWorld(p, 1);
}

class HarborActorsTest : public HarborUiTest {
protected:
    // The position and the grid are set before Init. The avatar refers to the fixture's own
    // ground, so later changes to that ground reach it.
    HarborPlayer& Avatar(Vec3 at = Vec3(0)) {
        SceneObject& o = World::CreateObject("小守");
        o.SetPosition(at);
        auto& player = o.AddComponent<HarborPlayer>();
        player.grid = &ground;
        player.Init(nullptr);
        return player;
    }
    // Sends the press without a release, so the key stays down for the frames that follow.
    static void Hold(const char* key) { Input::Apply(InputEvent{InputEvent::Type::KeyDown, key}); }

    FixtureGround ground;
};

TEST_F(HarborActorsTest, TheAvatarsInputIsClampedToWalkingSpeed) {
    struct Row {
        const char* what;
        std::vector<const char*> keys;
        Vec2 stick;
        Vec3 heading;
    };
    const std::vector<Row> rows{
        {"W and Up count once", {"W", "Up"}, Vec2(0), Vec3(0, 0, 1)},
        {"W and D", {"W", "D"}, Vec2(0), Math::Normalize(Vec3(1, 0, 1))},
        {"stick forward with W", {"W"}, Vec2(0, 1), Vec3(0, 0, 1)},
        {"half a stick", {}, Vec2(-0.5f, 0), Vec3(-1, 0, 0)},
        {"S against W", {"W", "S", "Left"}, Vec2(0), Vec3(-1, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Keys are never released inside the loop, so each row needs this to keep the last row's
        // input out.
        Clean();
        HarborPlayer& player = Avatar();
        for (const char* key : row.keys) Hold(key);
        HarborPlayer::Joystick = row.stick;
        Seconds(1);
        // However many keys a row holds, they count as 1, and the sum with the stick is capped at
        // 1. Half a stick gives 0.5 + 0 and so half speed, while W with a full stick gives 1 + 1,
        // cut to 1.
        const float wanted =
            HarborPlayer::DefaultSpeed * std::min(1.0f, glm::length(row.stick) + (row.keys.empty() ? 0.0f : 1.0f));
        EXPECT_NEAR(glm::length(player.Velocity()), wanted, 0.01f);
        EXPECT_NEAR(glm::dot(Math::Normalize(player.Velocity()), row.heading), 1, 1e-4f);
        EXPECT_TRUE(player.Moving());
        // It faces where it walks.
        EXPECT_NEAR(glm::dot(player.Owner().Forward(), row.heading), 1, 1e-3f);
    }
}

TEST_F(HarborActorsTest, TypingKeepsTheKeysFromTheAvatarButNotTheStick) {
    HarborPlayer& player = Avatar();
    Hold("W");
    HarborPlayer::TextFocus = true;
    Seconds(0.5f);
    EXPECT_FALSE(player.Moving());
    HarborPlayer::Joystick = Vec2(1, 0);
    Seconds(0.5f);
    // W is still held here. If it counted, the capped diagonal would leave only about 0.71 of the
    // speed along x.
    EXPECT_NEAR(player.Velocity().x, HarborPlayer::DefaultSpeed, 0.01f);
}

TEST_F(HarborActorsTest, AnOpenPanelLetsTheAvatarGlideToAStop) {
    HarborPlayer& player = Avatar();
    HarborPlayer::Joystick = Vec2(0, 1);
    Seconds(1);
    HarborPlayer::InputBlocked = true;
    Frames(1);
    const float afterOne = player.Velocity().z;
    // One frame of smoothing keeps 1 - e^(-20/60) of the difference away: about 72 % of the speed.
    EXPECT_NEAR(afterOne, HarborPlayer::DefaultSpeed * std::exp(-20.0f / 60), 0.01f);
    // At the same rate, thirty more frames leave about e^(-10), or 0.00005, of that speed, and
    // Moving must read false by then.
    Seconds(0.5f);
    EXPECT_FALSE(player.Moving());
}

TEST_F(HarborActorsTest, WalkingDiagonallyIntoABuildingSlidesAlongIt) {
    // Big tiles, so the building's near edge is one straight line at z = 10 * sqrt(3) / 2.
    ground.size = 10;
    ground.building = [](HexCoord c) { return c == HexCoord(0, 1); };
    // The building's center is 10 * sqrt(3), about 17.3, up the z axis and its near edge halfway
    // there, at about 8.66. The avatar starts 1 short of it.
    const float edge = 5 * HexCoord::Sqrt3;
    HarborPlayer& player = Avatar(Vec3(0, 0, edge - 1));
    HarborPlayer::Joystick = Vec2(1, 1);
    Seconds(1);
    // Stopping dead would leave x where z was stopped, about a metre along; sliding carries it on along x.
    const Vec3 p = player.Owner().Position();
    EXPECT_LE(p.z, edge);
    EXPECT_GT(p.z, edge - 0.2f);
    EXPECT_GT(p.x, 2.5f);
}

TEST_F(HarborActorsTest, OnASteepIslandTheAvatarClimbsLittleAndDropsAnyHeight) {
    for (const float step : {0.7f, 0.9f}) {
        SCOPED_TRACE(step);
        Clean();
        // Raises the tiles whose centers lie ahead of the start. The border to the next tile
        // straight ahead is at z = sqrt(3) / 2, about 0.87, so ending below 1 means the step
        // stopped the avatar and ending above 2 means it got up.
        ground.height = [step](HexCoord c) { return c.ToWorld(1).z > 0.5f ? step : 0.0f; };
        HarborPlayer& player = Avatar();
        HarborPlayer::Joystick = Vec2(0, 1);
        Seconds(1);
        const Vec3 p = player.Owner().Position();
        // The two heights cover both branches only while MaxClimb is at least 0.7 and below 0.9;
        // outside that range both rounds would test the same thing.
        if (step <= HarborPlayer::MaxClimb) {
            EXPECT_GT(p.z, 2.0f);
            EXPECT_NEAR(p.y, step, 1e-3f);
        } else {
            EXPECT_LT(p.z, 1.0f);
            EXPECT_NEAR(p.y, 0, 1e-6f);
        }
    }
    Clean();
    // Now the start is the high side: the avatar begins at height 5 and walks off a drop far
    // greater than anything it could climb.
    ground.height = [](HexCoord c) { return c.ToWorld(1).z > 0.5f ? 0.0f : 5.0f; };
    HarborPlayer& jumper = Avatar(Vec3(0, 5, 0));
    HarborPlayer::Joystick = Vec2(0, 1);
    Seconds(1);
    EXPECT_GT(jumper.Owner().Position().z, 2.0f);
    EXPECT_NEAR(jumper.Owner().Position().y, 0, 1e-3f);
}

TEST_F(HarborActorsTest, OnAGentleIslandOnlyTheStepsUpThatTheGroundAllowsAreTaken) {
    ground.gentle = true;
    ground.height = [](HexCoord c) { return c.ToWorld(1).z > 0.5f ? 0.3f : 0.0f; };
    // The rise is only 0.3, lower than both steps of the steep test, so what stops the avatar here
    // is CanStep and not the height.
    ground.step = [](HexCoord, HexCoord) { return false; };
    HarborPlayer& player = Avatar();
    HarborPlayer::Joystick = Vec2(0, 1);
    Seconds(1);
    EXPECT_LT(player.Owner().Position().z, 1.0f);
    EXPECT_FALSE(player.Walkable(Vec3(0, 0, 1.8f)));
    // The tile behind is level with the avatar's, and it is walkable although step still refuses
    // everything: only a way up asks CanStep.
    EXPECT_TRUE(player.Walkable(Vec3(0, 0, -1.8f)));
    ground.step = [](HexCoord, HexCoord) { return true; };
    EXPECT_TRUE(player.Walkable(Vec3(0, 0, 1.8f)));
}

TEST_F(HarborActorsTest, WaterTheEdgeAndBuildingsAreNotWalkableButTheAvatarsOwnTileIs) {
    ground.land = [](HexCoord c) { return HexCoord::Distance(c, HexCoord()) <= 2; };
    // The building on the center tile covers the avatar itself. Walkable lets it move within that
    // tile but refuses the neighbor, which has a building too.
    ground.building = [](HexCoord c) { return c == HexCoord() || c == HexCoord().Neighbor(0); };
    HarborPlayer& player = Avatar();
    EXPECT_TRUE(player.Walkable(Vec3(0.1f, 0, 0.1f)));
    EXPECT_FALSE(player.Walkable(HexCoord().Neighbor(0).ToWorld(1)));
    EXPECT_FALSE(player.Walkable(Vec3(0, 0, 9)));
    // Put up where the avatar stood, a building must not wall it in; once off, it cannot walk back on.
    HarborPlayer::Joystick = Vec2(-1, 0);
    Seconds(0.6f);
    EXPECT_NE(TileOf(player.Owner().Position()), HexCoord());
    EXPECT_FALSE(player.Walkable(Vec3(0)));
}

TEST_F(HarborActorsTest, TheAvatarIsPublishedWhileItLivesAndDrivesItsModelsMovingFlag) {
    SurvivorCatalog catalog;
    catalog.femaleModel = "Models/Girl";
    // Stands in for the model loader: it hangs a child with a SurvivorWalk under the given parent,
    // which the avatar should find and use as its animator.
    HarborModelServices::instantiate = [](std::string_view, SceneObject& parent) -> SceneObject* {
        SceneObject& model = parent.CreateChild("Girl");
        model.AddComponent<SurvivorWalk>();
        return &model;
    };
    SceneObject& o = World::CreateObject("小守");
    auto& player = o.AddComponent<HarborPlayer>();
    player.Init(&catalog);
    // Cleared as soon as Init has used it, since the hook is static and would otherwise serve
    // avatars made later.
    HarborModelServices::instantiate = {};
    EXPECT_EQ(HarborPlayer::Current(), &player);
    ASSERT_NE(o.Find("Visual/Girl"), nullptr);
    ASSERT_EQ(player.animator, o.Find("Visual/Girl")->GetComponent<SurvivorWalk>());
    HarborPlayer::Joystick = Vec2(0, 1);
    Seconds(0.3f);
    EXPECT_TRUE(player.animator->GetBool("Moving"));
    HarborPlayer::Joystick = Vec2(0);
    Seconds(1);
    EXPECT_FALSE(player.animator->GetBool("Moving"));
    // The player reference is dead after this line, so Current has to be null and not point at the
    // destroyed avatar.
    World::DestroyNow(o);
    EXPECT_EQ(HarborPlayer::Current(), nullptr);

    // The primitive person has no animator to drive.
    EXPECT_EQ(Avatar().animator, nullptr);
}

// Degrees turned from +z toward +x: facing +z gives 0, +x gives 90 and -x gives -90.
float Yaw(const SceneObject& o) {
    const Vec3 f = o.Forward();
    return std::atan2(f.x, f.z) * Math::Rad2Deg;
}

TEST_F(HarborActorsTest, AnNpcWatchesTheAvatarNearbyAndOtherwiseLooksAbout) {
    SceneObject& o = World::CreateObject("阿铁");
    auto& npc = o.AddComponent<HarborNpc>();
    npc.Init(HarborNpc::Role::Shipwright, "阿铁", nullptr, false, HarborVisuals::Wood, HarborVisuals::Roof,
             HarborVisuals::Wall, {});
    EXPECT_EQ(npc.displayName, "阿铁");
    ASSERT_NE(o.Find("Visual/Person"), nullptr);
    // Height does not count toward reach.
    EXPECT_TRUE(npc.InReach(Vec3(1.5f, 3, 0.3f)));
    // On the ground this point is about 1.66 away and the one before about 1.53, so the edge of
    // reach lies between them.
    EXPECT_FALSE(npc.InReach(Vec3(1.5f, 0, 0.7f)));

    HarborPlayer& player = Avatar(Vec3(3, 0, 0));
    Seconds(3);
    EXPECT_NEAR(Yaw(o), 90, 1);
    EXPECT_EQ(npc.animator, nullptr);

    // Right on top of it the avatar gives no direction: it looks about within fifty degrees of forward.
    player.Owner().SetPosition(Vec3(0.05f, 0, 0.05f));
    // The figure was facing 90 degrees, so it gets time to turn back before the widest angle is
    // measured.
    Seconds(3);
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        Seconds(0.5f);
        widest = std::max(widest, std::abs(Yaw(o)));
    }
    EXPECT_LT(widest, 51);
    // The lower bound shows that it really looks about and does not just stand facing forward.
    EXPECT_GT(widest, 5);
    // Far away it looks about too.
    player.Owner().SetPosition(Vec3(4.1f, 0, 0));
    Seconds(6);
    // The avatar is still off along +x, so a figure that kept watching it would be near 90
    // degrees.
    EXPECT_LT(std::abs(Yaw(o)), 50.5f);
}

TEST_F(HarborActorsTest, APenAnimalWandersInsideItsPenAndAPointPenHoldsItOnThePoint) {
    SceneObject& pen = World::CreateObject("Pen");
    SceneObject& sheep = pen.CreateChild("Sheep");
    sheep.AddComponent<HarborAnimator>();
    auto& animal = sheep.AddComponent<PenAnimal>();
    animal.areaMin = Vec2(-0.4f, 0.1f);
    animal.areaMax = Vec2(0.4f, 0.5f);
    animal.speed = 0.5f;
    // Moving the pen away from the origin shows that the area, the target and the walk are in the
    // pen's own space: the bounds below stay the same.
    pen.SetPosition(Vec3(10, 0, 10));
    const auto* animator = sheep.GetComponent<HarborAnimator>();
    bool walked = false;
    bool grazedOrIdled = false;
    // Checks every sixth frame for 3600 frames, long enough to catch the animal both walking and
    // resting. Each sample tests the rules of the state it is in, and the two flags make sure
    // neither branch was skipped throughout.
    for (int i = 0; i < 600; ++i) {
        Frames(6);
        const Vec3 p = sheep.LocalPosition();
        if (animal.Walking()) {
            walked = true;
            EXPECT_EQ(animator->State(), "Walk");
            EXPECT_GE(animal.Target().x, -0.4f);
            EXPECT_LE(animal.Target().x, 0.4f);
            EXPECT_GE(animal.Target().z, 0.1f);
            EXPECT_LE(animal.Target().z, 0.5f);
        } else {
            grazedOrIdled = grazedOrIdled || animator->State() == "Graze" || animator->State() == "Idle";
            EXPECT_LE(animal.RestLeft(), 9);
        }
        EXPECT_EQ(p.y, 0);
    }
    EXPECT_TRUE(walked);
    EXPECT_TRUE(grazedOrIdled);

    SceneObject& lamb = pen.CreateChild("Lamb");
    auto& still = lamb.AddComponent<PenAnimal>();
    // With both corners equal, the only target left is (1, -1). The lamb also has no
    // HarborAnimator, so it has to walk there without one.
    still.areaMin = still.areaMax = Vec2(1, -1);
    Seconds(30);
    EXPECT_NEAR(lamb.LocalPosition().x, 1, PenAnimal::Arrived);
    EXPECT_NEAR(lamb.LocalPosition().z, -1, PenAnimal::Arrived);
}
}  // namespace

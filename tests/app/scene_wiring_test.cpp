/*
 * Drives the run island and the harbor through whole frames with scripted keys and mouse events,
 * and checks that a change in one system reaches the others: the clock reaches fog, sun, sea and
 * music, the quality tier reaches camera effects and ground plants, and input reaches the camera
 * rig and the avatar. The fixture resets the process, loads preferences from a file of the test's
 * own, sets the screen and registers the scenes; only then can a test load a scene by name. Time
 * and input advance only through Frame and the helpers built on it, so two checks with no frame
 * between them see the same moment. Objects are looked up again after each scene load, since the
 * earlier ones belong to the scene before.
 */
#include "app/game_scenes.h"
#include "app/scene_process.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/storage/preferences.h"
#include "harbor/logistics/harbor_carrier.h"
#include "harbor/logistics/harbor_porter.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/actors/harbor_npc.h"
#include "harbor_ui/actors/harbor_player.h"
#include "island/buildings/building.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/survivors/survivor_appearance.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_motion.h"
#include "presentation/audio/hit_stop.h"
#include "presentation/audio/music.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/camera/iso_camera_controller.h"
#include "presentation/camera/sea_reflection.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/models/survivor_walk.h"
#include "presentation/quality/depth_of_field_volume.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 30.0f;

// What the scene must have put in place; its absence fails the test.
template <class T>
T& Need(T* found, const char* what) {
    // Throws instead of using an ASSERT macro, which can only leave a function returning void,
    // while Need has to hand back a reference inside larger expressions.
    if (found == nullptr) throw std::runtime_error(std::string("the scene has no ") + what);
    return *found;
}

// Both scenes as the game starts them: effect materials registered, a desktop with a mouse, preferences in
// a file of the test's own, and nothing of the HUD or the codex open.
class SceneWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resets before the test as well as after it, so the result does not depend on what ran
        // earlier in the process.
        Reset();
        // The test's name is part of the file name, so tests run side by side in separate
        // processes do not share preferences.
        prefsFile = std::filesystem::temp_directory_path() /
                    ("oranthe_wiring_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     ".json");
        // A run that was cut short may have left its file behind; without this its stored settings
        // would be loaded on the next line.
        std::filesystem::remove(prefsFile);
        Preferences::LoadFrom(prefsFile);
        DeviceInfo device;
        device.screenWidth = 1280;
        device.screenHeight = 720;
        DeviceInfo::Set(device);
        // The camera gets the same size as the device; the mouse positions used in the tests lie
        // within these 1280 by 720 pixels.
        Camera::SetScreenSize(1280, 720);
        GameScenes::Register();
    }
    void TearDown() override {
        Reset();
        std::filesystem::remove(prefsFile);
        // The path has no file any more, so loading it again keeps settings a test stored, such as
        // the low quality tier, from staying in memory.
        Preferences::LoadFrom(prefsFile);
    }

    static void Reset() {
        ResetSceneProcess();
        // A fixed seed makes the random choices of a test repeat from run to run.
        Random::InitState(5);
    }

    /// One whole frame, as the host runs it, with the events of that frame.
    static void Frame(std::initializer_list<InputEvent> events = {}, float seconds = FrameSeconds) {
        WorldFrame(seconds, events);
    }
    static void Frames(float seconds) {
        // Rounds up to whole frames: 0.05 s plays two frames of 1/30 s. Callers waiting for a
        // duration add a margin instead of counting on the exact last frame.
        for (float t = 0; t < seconds; t += FrameSeconds) Frame();
    }

    static InputEvent Key(InputEvent::Type type, const char* name) {
        InputEvent e;
        e.type = type;
        e.text = name;
        return e;
    }
    // The key goes down in one frame and up in the next, so the scene sees it held for a whole
    // frame.
    static void Press(const char* name) {
        Frame({Key(InputEvent::Type::KeyDown, name)});
        Frame({Key(InputEvent::Type::KeyUp, name)});
    }

    // Null when the scene has no clock, so callers pass the result through Need.
    static DayNightCycle* Clock() { return World::FindFirst<DayNightCycle>(); }
    /// Without an expedition the run waits in the camp; this is its start button.
    static void LeaveCamp() {
        Need(GameSession::Current(), "session").StartRun();
        Frame();
    }

    std::filesystem::path prefsFile;
};

// Ground grass and flowers that draw.
int CountClutter(const HexGrid& grid) {
    int count = 0;
    // A std::function, because the lambda calls itself for the children and a plain auto lambda
    // could not name itself.
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& object) {
        // Counts one for each object, whatever its mesh holds. A plant whose renderer is switched
        // off counts as absent, so hidden plants and plants never made both give zero.
        const MeshRenderer* renderer = object.GetComponent<MeshRenderer>();
        if ((object.Name() == "Tufts" || object.Name() == "Flowers") && renderer != nullptr && renderer->Enabled())
            ++count;
        for (const auto& child : object.Children()) visit(*child);
    };
    visit(grid.Owner());
    return count;
}

}  // namespace

TEST_F(SceneWiringTest, RunIslandRisesFromTheSeaWithSplashesAndShakeAndSettles) {
    World::LoadSceneNow("Graybox");
    Frame();
    LeaveCamp();
    IslandMotion* motion = &Need(IslandMotion::Current(), "island motion");
    EXPECT_EQ(motion->CurrentMode(), IslandMotion::Mode::Rising);
    // Picks the land tile farthest from the centre; among equally distant tiles the first one
    // stays, because the comparison is strict.
    const HexTile* rim = nullptr;
    for (HexTile* t : Need(HexGrid::Current(), "island").TileList())
        if (IsLandTerrain(t->Terrain()) && (rim == nullptr || HexCoord::Distance(t->Coord(), HexCoord::Zero) >
                                                                  HexCoord::Distance(rim->Coord(), HexCoord::Zero)))
            rim = t;
    ASSERT_NE(rim, nullptr);
    // The owner's height plus the top height is the tile's surface in the world, and the sea lies
    // at zero.
    EXPECT_LT(rim->Owner().Position().y + rim->TopHeight(), 0.0f) << "the rim waits under the sea";

    float mostTrauma = 0;
    bool ringSeen = false;
    // Steps frame by frame instead of calling Frames, because rings and shake may already be gone
    // when the rise ends: the peak and the sighting have to be collected on the way.
    for (float t = 0; t < motion->RiseDuration() + 0.2f; t += FrameSeconds) {
        Frame();
        mostTrauma = std::max(mostTrauma, CameraShake::Trauma());
        for (const auto& item : ImpactFx::Pool()) ringSeen = ringSeen || item.Get() != nullptr;
    }
    EXPECT_TRUE(ringSeen) << "tiles breaking the surface leave rings";
    EXPECT_GT(mostTrauma, 0.0f) << "and shake the view a little";
    // Many tiles surface during one rise, and together they must not push the shake above the
    // small cap.
    EXPECT_LE(mostTrauma, CameraShake::SmallCap);
    EXPECT_EQ(motion->CurrentMode(), IslandMotion::Mode::Idle);
    // The tile ends at zero height under its parent, with no rest of the motion left over.
    EXPECT_NEAR(rim->Owner().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(SceneWiringTest, ClockKeysBringTheNightIntoTheLightMusicAndHitStop) {
    World::LoadSceneNow("Graybox");
    Frame();
    LeaveCamp();
    DayNightCycle* clock = &Need(Clock(), "clock");
    EXPECT_EQ(Music::Current(), MusicTrack::Day);
    // Copied by value, because the same settings are changed when night comes.
    const Color dayFog = RenderSettings::Current().fogColor;
    const SceneObject& seaObject = Need(World::Find("Sea"), "sea");
    // A reference to the material in use, so it shows the darkening later on, while daySea keeps
    // the colour of the day.
    const Material& sea = *Need(seaObject.GetComponent<MeshRenderer>(), "sea renderer").materials.at(0);
    const Color daySea = sea.GetColor("_BaseColor");

    // Typing into the codex must not end the day.
    CodexView::SetOpen(true);
    Press("N");
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    CodexView::SetOpen(false);

    // The same key with the codex closed. That it works now shows that the codex held it back
    // before, and not that the key does nothing.
    Press("N");
    EXPECT_EQ(clock->Phase(), DayPhase::Night);
    EXPECT_EQ(Music::Current(), MusicTrack::Night);
    // The light changes over transitionSeconds; the extra 0.2 s lets it arrive, so the night
    // values can be compared closely.
    Frames(clock->transitionSeconds + 0.2f);
    const RenderSettings& rs = RenderSettings::Current();
    EXPECT_NEAR(rs.fogColor.b, clock->nightFog.b, 1e-3f);
    EXPECT_NE(rs.fogColor.r, dayFog.r);
    EXPECT_NEAR(rs.fogDensity, clock->nightFogDensity, 1e-5f);
    EXPECT_NEAR(Need(rs.sun.Get(), "sun").intensity, clock->moonIntensity, 1e-3f);
    // Compared without a tolerance, unlike the fog: the background has to be the very colour of
    // the fog, not one blended separately.
    EXPECT_EQ(Need(Camera::Main(), "camera").backgroundColor, rs.fogColor);
    // Without a mirror of the dark sky the open sea must darken itself, or it would outshine the island.
    EXPECT_LT(sea.GetColor("_BaseColor").g, 0.5f * daySea.g);

    // A stop that began at double speed comes back at normal speed at night, as the clock's rule says.
    Time::SetScale(2);
    HitStop::Request(0.1f);
    ASSERT_TRUE(Need(HitStop::Instance(), "hit stop").Stopping());
    // The stop of 0.1 s is long over after 0.3 s, so the scale read next is the restored one: 1,
    // not the 2 set before the stop.
    Frames(0.3f);
    EXPECT_FLOAT_EQ(Time::Scale(), 1.0f);

    // The key ends the night as well as the day, and the morning after the first night is day 2.
    Press("N");
    EXPECT_EQ(clock->Phase(), DayPhase::Day);
    EXPECT_EQ(clock->Day(), 2);
    EXPECT_EQ(Music::Current(), MusicTrack::Day);
}

TEST_F(SceneWiringTest, HarborPlaysItsOwnTrackAndItsClockStandsStill) {
    // A fresh harbor would send its first expedition out at once, with the run's music.
    HarborGame::SkipFirstRun = true;
    World::LoadSceneNow("Harbor");
    Frame();
    // The flag is static and outlives the scene, so it is put back as soon as the first frame is
    // over.
    HarborGame::SkipFirstRun = false;
    EXPECT_EQ(Music::Current(), MusicTrack::Harbor);
    EXPECT_TRUE(Need(Clock(), "clock").Halted()) << "the harbor has no night";
    // Unlike the run's island, the harbor's stands from the start and does not rise.
    EXPECT_EQ(Need(IslandMotion::Current(), "island motion").CurrentMode(), IslandMotion::Mode::Idle);
}

TEST_F(SceneWiringTest, HarborPeopleWearTheSurvivorModelsAndWalkThroughThem) {
    HarborGame::SkipFirstRun = true;
    World::LoadSceneNow("Harbor");
    Frames(0.2f);
    HarborGame::SkipFirstRun = false;
    HarborGame& game = Need(HarborGame::Current(), "harbor");
    // The model a person wears is the one child of its "Visual".
    auto model = [](const Component* who) -> SceneObject& {
        // The inner Need catches a missing person and the outer one a person without a "Visual",
        // so a failure names which of the two it was.
        SceneObject& visual = Need(Need(who, "person").Owner().Find("Visual"), "visual");
        return visual.Child(0);
    };
    // Black stands for a body without a top part, or a top without a colour of its own. None of
    // the expected colours is black, so either one fails the comparison.
    auto topColor = [](const SceneObject& body) {
        const SurvivorAppearance& look = Need(body.GetComponent<SurvivorAppearance>(), "appearance");
        for (const SurvivorAppearance::Part& part : look.parts)
            if (part.slot == SurvivorAppearance::TopSlot)
                return Need(part.renderer.Get(), "top part").GetColor("_BaseColor").value_or(Color(0));
        return Color(0);
    };
    // Answers with the name of the parent, which is the bone the item hangs on, or with "nothing",
    // so a failed check prints where the item really was.
    auto worn = [](SceneObject& body, const std::string& id) {
        const SceneObject* item = body.FindDeep(id);
        return item != nullptr ? item->Parent()->Name() : std::string("nothing");
    };
    struct Case {
        const char* who;
        const Component* person;
        const char* body;
        Color top;
        std::vector<std::pair<std::string, std::string>> items;  // accessory and the bone it hangs on
    };
    const Case cases[] = {
        {"avatar",
         game.Player(),
         "SurvivorFemale",
         Color(0.22f, 0.30f, 0.45f, 1),
         {{"chr_acc_sailorcap_01", "Head"}, {"chr_acc_lantern_01", "R_Hand"}}},
        {"scholar",
         game.Scholar(),
         "SurvivorFemale",
         Color(0.48f, 0.42f, 0.62f, 1),
         {{"chr_acc_scarf_01", "NeckTwist01"}}},
        {"captain", game.Captain(), "SurvivorMale", Color(0.24f, 0.3f, 0.46f, 1), {{"chr_acc_sailorcap_01", "Head"}}},
    };
    for (const Case& c : cases) {
        SceneObject& body = model(c.person);
        EXPECT_EQ(body.Name(), c.body) << c.who;
        const Color top = topColor(body);
        // Red and blue are enough to tell the three tops apart: the closest two, the avatar's and
        // the captain's, differ by 0.02 and 0.01, against a tolerance of 0.001.
        EXPECT_NEAR(top.r, c.top.r, 1e-3f) << c.who;
        EXPECT_NEAR(top.b, c.top.b, 1e-3f) << c.who;
        for (const auto& [item, bone] : c.items) EXPECT_EQ(worn(body, item), bone) << c.who << " " << item;
        EXPECT_NE(body.GetComponent<SurvivorWalk>(), nullptr) << c.who;
    }

    // A porter is one of the survivors too, and its walk follows its porter's.
    const HarborSession& session = Need(game.Session(), "session");
    // Taking the front of an empty list is undefined, so a harbor without porters has to stop the
    // test here.
    ASSERT_FALSE(session.logistics.Porters().empty());
    const HarborPorter& porter = *session.logistics.Porters().front();
    SceneObject& carried = model(game.CarrierOf(porter.Id()));
    EXPECT_TRUE(carried.Name() == "SurvivorFemale" || carried.Name() == "SurvivorMale") << carried.Name();
    // The porter may be walking or standing at this moment, so the model is compared with the
    // porter's own state and not with a fixed value.
    EXPECT_EQ(Need(carried.GetComponent<SurvivorWalk>(), "porter walk").GetBool("Moving"), porter.Walking());

    // Walking swings the avatar's legs; standing still again brings the walk to rest. The opening story
    // holds the avatar until it has been read.
    HarborSession& story = Need(game.Session(), "session");
    while (story.rules.story.ActiveStory() != nullptr) story.rules.story.AdvanceStory();
    Frame();
    SceneObject& avatar = model(game.Player());
    SurvivorWalk& walk = Need(avatar.GetComponent<SurvivorWalk>(), "avatar walk");
    const SceneObject& thigh = Need(avatar.FindDeep("L_Thigh"), "thigh");
    const Vec3 restAxis = Math::Up(thigh.LocalRotation());
    // The angle in degrees between the thigh's up axis now and at rest. Rounding can push the dot
    // product just past 1, where acos gives NaN, hence the clamp.
    auto swungBy = [&] {
        return std::acos(std::clamp(glm::dot(restAxis, Math::Up(thigh.LocalRotation())), -1.0f, 1.0f)) * Math::Rad2Deg;
    };
    // Only the press is sent, so the key stays held through the 20 frames below, about two thirds
    // of a second, until its release.
    Frame({Key(InputEvent::Type::KeyDown, "W")});
    float swing = 0;
    for (int i = 0; i < 20; ++i) {
        Frame();
        // Keeps the widest angle, because a swinging leg passes through its rest pose again and
        // again and could be there in the last frame.
        swing = std::max(swing, swungBy());
    }
    EXPECT_TRUE(Need(game.Player(), "avatar").Moving());
    EXPECT_GT(walk.WalkBlend(), 0.9f);
    EXPECT_GT(swing, 15.0f) << "the legs swing while the avatar walks";
    Frame({Key(InputEvent::Type::KeyUp, "W")});
    // The blend was above 0.9 while walking and needs some time to fade; after a second it has to
    // be practically zero.
    Frames(1);
    EXPECT_FALSE(walk.GetBool("Moving"));
    EXPECT_LT(walk.WalkBlend(), 0.01f);
}

TEST_F(SceneWiringTest, StoredLowTierReachesEverySceneLoadedAfterTheFirst) {
    // Stored before any scene is loaded, like a choice kept from an earlier session.
    Preferences::SetInt(GraphicsQuality::QualityKey, static_cast<int>(QualityTier::Low));
    World::LoadSceneNow("Harbor");
    // Called once, with the first scene already up. The scenes in the loop are loaded afterwards
    // and must follow the stored tier without another call.
    GraphicsQuality::Init();
    // The harbor comes first and last, so going back to a scene after another one is covered too.
    for (const char* scene : {"Harbor", "Graybox", "Harbor"}) {
        World::LoadSceneNow(scene);
        Frame();
        const SceneObject& eye = Need(Camera::Main(), "camera").Owner();
        EXPECT_FALSE(Need(eye.GetComponent<SeaReflection>(), "sea reflection").Enabled()) << scene;
        EXPECT_FALSE(Need(eye.GetComponent<DepthOfFieldVolume>(), "blur").Active()) << scene;
        EXPECT_EQ(CountClutter(Need(HexGrid::Current(), "island")), 0) << scene;
    }
    // The way back up: on the high tier the reflection and the plants return, which shows that the
    // zero counts came from the tier and not from a search that finds nothing.
    GraphicsQuality::Set(QualityTier::High);
    World::LoadSceneNow("Graybox");
    Frame();
    const SceneObject& eye = Need(Camera::Main(), "camera").Owner();
    EXPECT_TRUE(Need(eye.GetComponent<SeaReflection>(), "sea reflection").Enabled());
    EXPECT_GT(CountClutter(Need(HexGrid::Current(), "island")), 0);
}

TEST_F(SceneWiringTest, RunViewPansTurnsAndZoomsByKeysAndMouse) {
    // One input and what it may change. A false flag is a check as well: the input must leave that
    // part of the view alone.
    struct Case {
        const char* name;
        std::function<void()> act;
        bool pans, turns, zooms;
    };
    auto mouse = [](InputEvent::Type type, Vec2 at, MouseButton button) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = button;
        return e;
    };
    auto drag = [&](MouseButton button) {
        // Brings the pointer to the starting place before the button goes down, so the way there
        // is not part of the drag.
        Frame({mouse(InputEvent::Type::MouseMove, {600, 300}, button)});
        Frame({mouse(InputEvent::Type::MouseDown, {600, 300}, button)});
        // Five steps of 20 pixels, from 620 to 700. The release comes at 700 too and adds no
        // movement of its own.
        for (int i = 1; i <= 5; ++i) Frame({mouse(InputEvent::Type::MouseMove, {600.0f + 20.0f * i, 300}, button)});
        Frame({mouse(InputEvent::Type::MouseUp, {700, 300}, button)});
    };
    auto hold = [&](const char* key) {
        Frame({Key(InputEvent::Type::KeyDown, key)});
        // The key stays down for ten more frames, a third of a second, so that a steady movement
        // can pass the thresholds below.
        for (int i = 0; i < 10; ++i) Frame();
        Frame({Key(InputEvent::Type::KeyUp, key)});
    };
    const Case cases[] = {
        {"W", [&] { hold("W"); }, true, false, false},
        {"Left", [&] { hold("Left"); }, true, false, false},
        {"Q", [&] { hold("Q"); }, false, true, false},
        {"right drag", [&] { drag(MouseButton::Right); }, false, true, false},
        {"middle drag", [&] { drag(MouseButton::Middle); }, true, false, false},
        {"wheel",
         [&] {
             InputEvent e;
             e.type = InputEvent::Type::Wheel;
             e.wheel = {0, 1};
             Frame({e});
         },
         false, false, true},
    };
    for (const Case& c : cases) {
        // Loads the scene afresh for each case, so one input's movement does not carry over into
        // the next. The run is never started here: the view has to obey in the camp already.
        World::LoadSceneNow("Graybox");
        Frame();
        const IsoCameraController* rig = &Need(World::FindFirst<IsoCameraController>(), "camera rig");
        const Vec3 pivot = rig->TargetPivot();
        const float yaw = rig->TargetYaw();
        const float distance = rig->TargetDistance();
        c.act();
        // Compares whether a change passed its threshold with whether it should. Q, for example,
        // must turn the view by more than 1 and move the pivot by no more than 0.5.
        EXPECT_EQ(glm::distance(rig->TargetPivot(), pivot) > 0.5f, c.pans) << c.name;
        EXPECT_EQ(std::abs(rig->TargetYaw() - yaw) > 1.0f, c.turns) << c.name;
        // Only coming closer counts as zooming: one wheel step of +1 must shorten the distance by
        // more than 0.5.
        EXPECT_EQ(rig->TargetDistance() < distance - 0.5f, c.zooms) << c.name;
    }
}

TEST_F(SceneWiringTest, OpenModalOrCodexKeepsRFromRegeneratingTheRun) {
    World::LoadSceneNow("Graybox");
    Frame();
    const int seed = Need(HexGrid::Current(), "island").Seed();
    CodexView::SetOpen(true);
    Press("R");
    // The grid is looked up again after each press instead of being kept, because R builds the run
    // anew.
    EXPECT_EQ(Need(HexGrid::Current(), "island").Seed(), seed);
    CodexView::SetOpen(false);
    // The same press with the codex closed has to change the seed; otherwise the equal seed above
    // would prove nothing.
    Press("R");
    EXPECT_NE(Need(HexGrid::Current(), "island").Seed(), seed);
}

TEST_F(SceneWiringTest, ABuildingOnTheRunIslandSinksWithItsTile) {
    World::LoadSceneNow("Graybox");
    Frame();
    HexGrid& grid = Need(HexGrid::Current(), "island");
    HexTile& tile = Need(grid.TryGetTile(HexCoord::Zero), "centre tile");
    // Placed as the placer places one: hung from the grid object, not from its tile.
    SceneObject& root = grid.Owner().CreateChild("Building");
    // Stands the building on the tile's surface, in world coordinates, so the height noted below
    // includes the tile's top height.
    root.SetPosition(tile.Owner().Position() + Vec3(0, tile.TopHeight(), 0));
    root.AddComponent<Building>();
    const float standing = root.Position().y;
    IslandMotion& motion = Need(IslandMotion::Current(), "island motion");
    // The building is no child of its tile and does not follow it by itself, so the island's
    // motion has to carry it down.
    motion.Sink();
    Frames(motion.SinkDuration() + 0.3f);
    EXPECT_FALSE(IslandMotion::Busy());
    // The building drops by the tile's top height plus the extra depth. With a top height of 0.4
    // and an extra depth of 2 it ends 2.4 lower, which puts its foot 2 under the level the tile
    // stood on.
    EXPECT_NEAR(root.Position().y, standing - tile.TopHeight() - motion.extraDepth, 1e-3f);
}

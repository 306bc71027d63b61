/*
 * Builds a small beacon scene in code and steps it at a fixed rate, so beacon tests run without
 * rendering or real time. A test calls Load first, which registers and loads the scene, fills the
 * shared pointers and runs one frame; Night, Monster, Mouse and the others work on that scene.
 * Events count from the frame whose input callback applies them. Set-up and teardown both reset
 * the global state the scene touches, since it would otherwise pass from test to test.
 */
#pragma once

#include "defence/beacon/corvane_tower.h"
#include "defence/beacon/lighting_mode.h"
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/enemy_links.h"
#include "defence/relics/relic_inventory.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/storage/preferences.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/path_field.h"
#include "ui/kit/floating_text.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

/// A monster kind that stands where it is put and never strikes.
inline EnemyDefinition StillKind() {
    EnemyDefinition kind;
    kind.moveSpeed = 0;
    kind.attackDamage = 0;
    // Enough to outlast the hits of 10 that the tests use as probes.
    kind.maxHealth = 500;
    return kind;
}

/// A small island (radius 4) with the beacon on its centre tile: health, glow and beam lights, a clock held
/// at night, a bank, floating text and a camera looking down on it, loaded as a scene, with preferences in a
/// file of their own and a frame loop on fixed steps. Extra objects may be placed before or after the
/// beacon by the test.
class BeaconFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 30.0f;
    // Expected values build on this: a bonus of 200 makes 1200, a loss of 150 makes 850.
    static constexpr float BeaconHealth = 1000;
    static constexpr int ScreenWidth = 800;
    static constexpr int ScreenHeight = 600;

    void SetUp() override {
        // These are process-wide, so whatever an earlier test left behind is cleared before the
        // new scene is made.
        World::Clear();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        GameHUD::Reset();
        CodexView::SetOpen(false);
        IslandLinks::Current() = IslandLinks{};
        EnemyLinks::Current() = EnemyLinks{};
        PathField::Clear();
        RelicInventory::SetTalentSource({});
        // A fixed seed, so random choices repeat from run to run.
        Random::InitState(7);
        // The object's address keeps this file apart from that of another fixture alive in the
        // process. An address can return in a later run, so a leftover file is removed before
        // loading.
        prefs = std::filesystem::temp_directory_path() /
                ("beacon_prefs_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json");
        std::filesystem::remove(prefs);
        Preferences::LoadFrom(prefs);
        Camera::SetScreenSize(ScreenWidth, ScreenHeight);
    }

    void TearDown() override {
        // Components go first, before the links and sources they may call are reset.
        World::Clear();
        EnemyLinks::Current() = EnemyLinks{};
        IslandLinks::Current() = IslandLinks{};
        // Tests install sources that capture their local variables by reference, so none may stay
        // behind once the test body has ended.
        RelicInventory::SetTalentSource({});
        CodexView::SetOpen(false);
        Input::Reset();
        PointerInput::Reset();
        Time::Reset();
        std::filesystem::remove(prefs);
    }

    /// Loads the scene; `before` and `after` add objects ahead of the beacon and behind it, `tune` adjusts the
    /// tower before it is created.
    void Load(const std::function<void()>& before = {}, const std::function<void(CorvaneTower&)>& tune = {},
              const std::function<void()>& after = {}) {
        // Captured by value, so the stored builder keeps its own copies of the three callbacks. A
        // test may call Load again; the name is then registered anew with the new callbacks.
        World::RegisterScene("BeaconTest", [=] {
            auto& island = World::CreateObject("Island").AddComponent<HexGrid>();
            island.settings.mapRadius = 4;
            island.settings.seed = 5;
            island.settings.gentleTerrain = true;
            island.tileMaterial = std::make_shared<Material>();
            auto& clock = World::CreateObject("Clock").AddComponent<DayNightCycle>();
            auto& vault = World::CreateObject("Bank").AddComponent<ResourceBank>();
            auto& popups = World::CreateObject("Texts").AddComponent<FloatingText>();
            SceneObject& eye = World::CreateObject("Camera");
            // The tiny offset in z keeps the view from being exactly vertical, where the line of
            // sight would be parallel to the up axis and leave the camera's roll undefined.
            eye.SetPosition(Vec3(0, 40, -0.001f));
            eye.LookAt(Vec3(0));
            eye.AddComponent<Camera>().fieldOfView = 40;
            // Runs before the beacon exists, so components added here are created ahead of it;
            // after, further down, does the reverse. Tests of start order depend on the two
            // places.
            if (before) before();

            SceneObject& root = World::CreateObject("Corvane");
            root.SetPosition(Vec3(0, island.CenterHeight(), 0));
            auto& hp = root.AddComponent<Health>();
            hp.Init(BeaconHealth, 0.9f, 4.2f);
            SceneObject& glowObject = root.CreateChild("Glow");
            glowObject.SetLocalPosition(Vec3(0, 3.3f, 0));
            auto& glow = glowObject.AddComponent<Light>(Light::Type::Point);
            SceneObject& beamObject = root.CreateChild("Beam");
            beamObject.SetLocalPosition(Vec3(0, 3.3f, 0));
            auto& beam = beamObject.AddComponent<Light>(Light::Type::Spot);
            beam.range = 24;
            // The outer angle is 40 and the core 20; the relic tests scale these, for example to
            // 60 and 30 at half again as wide.
            beam.spotAngle = 40;
            beam.innerSpotAngle = 20;
            auto& t = root.AddComponent<CorvaneTower>();
            t.grid = island;
            t.cycle = clock;
            t.glowLight = glow;
            t.beamLight = beam;
            t.health = hp;
            t.floatingText = popups;
            t.beamMaterial = std::make_shared<Material>("Corvane/Additive");
            // Holds a handle instead of the pointer, so a destroyed bank is looked up as null.
            t.links.sessionBank = [held = Handle<ResourceBank>(vault)] { return held.Get(); };
            // Comes after the wiring above, so a test can override any of it.
            if (tune) tune(t);
            if (after) after();
        });
        World::LoadSceneNow("BeaconTest");
        // Fetched anew by each Load; pointers and references a test took from the scene before are
        // stale from here on.
        grid = HexGrid::Current();
        tower = CorvaneTower::Current();
        cycle = World::FindFirst<DayNightCycle>();
        bank = World::FindFirst<ResourceBank>();
        texts = World::FindFirst<FloatingText>();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(tower, nullptr);
        health = tower->health.Get();
        // Lets the components start, so a test begins with a running beacon.
        Frames(1);
    }

    // Jumps straight to night; the large last value keeps the phase from running out during a
    // test.
    void Night() { cycle->RestoreRun(1, DayPhase::Night, 1000); }

    // Input is applied after the frame's input state opens and before the updates, so components
    // see it in that same frame. The callback runs on each of the count frames, which is why
    // single clicks and keys use a count of 1.
    void Frames(int count, const std::function<void()>& input = {}) {
        for (int i = 0; i < count; ++i) {
            Time::Advance(Step);
            Input::BeginFrame();
            if (input) input();
            World::RunStarts();
            World::RunUpdates();
            World::RunLateUpdates();
            World::EndFrame();
        }
    }
    // Rounds up to whole steps, so the time run is not short of the time asked: 0.04 s is 1.2
    // steps and becomes two frames.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / Step))); }

    /// A monster of a kind that must outlive it.
    Enemy& Monster(Vec3 at, const EnemyDefinition& kind) {
        SceneObject& object = World::CreateObject("Monster");
        object.SetPosition(at);
        auto& enemy = object.AddComponent<Enemy>();
        // Uses the pointers that Load fills, so a scene must be loaded first.
        enemy.Init(kind, grid, health, bank, nullptr, nullptr, nullptr, nullptr);
        return enemy;
    }

    /// A world point on screen, in pixels from the bottom left.
    Vec2 ScreenOf(Vec3 world) const {
        const Vec3 s = Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Takes effect at once on the current input state, so it belongs inside the callback given to
    // Frames.
    static void Mouse(InputEvent::Type type, Vec2 at) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = MouseButton::Left;
        Input::Apply(e);
    }
    // Sends the press alone. To press the same key again, a test applies the release itself.
    static void Key(const char* name) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.text = name;
        Input::Apply(e);
    }

    /// The top of a tile, in world space.
    Vec3 TileTop(HexCoord c) const {
        const Vec3 p = c.ToWorld(grid->settings.hexSize);
        // The tile is used without a null check, so the coordinate must lie on the island, within
        // four rings of the centre.
        return {p.x, grid->TryGetTile(c)->TopHeight(), p.z};
    }

    std::filesystem::path prefs;
    // Owned by the world, and null until Load has run.
    HexGrid* grid = nullptr;
    CorvaneTower* tower = nullptr;
    DayNightCycle* cycle = nullptr;
    ResourceBank* bank = nullptr;
    FloatingText* texts = nullptr;
    Health* health = nullptr;
};

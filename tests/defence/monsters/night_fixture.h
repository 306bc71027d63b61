/*
 * Builds a small, repeatable world for monster tests and drives it frame by frame. SetUp wipes the
 * shared state, loads the scene and caches pointers to its grid, beacon and bank, and Make hands
 * those same pointers to the enemies it spawns. Tests then move time on through Frames or Seconds.
 * The links, clock and random generator are global, so they are reset before each test, and the
 * links and clock again after it.
 */
#pragma once

#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/enemy_links.h"
#include "defence/monsters/kill_combo.h"
#include "defence/waves/wave_links.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_links.h"
#include "island/terrain/path_field.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <cmath>

/// A tiny island (radius 3) with the beacon on its centre tile and a bank, loaded as a scene, and a frame
/// loop on fixed steps.
class NightFixture : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 30.0f;

    void SetUp() override {
        World::Clear();
        Time::Reset();
        IslandLinks::Current() = IslandLinks{};
        EnemyLinks::Current() = EnemyLinks{};
        WaveLinks::Current() = WaveLinks{};
        PathField::Clear();
        // A fixed seed, like the grid's own below, gives repeated runs the same random sequence.
        Random::InitState(11);
        World::RegisterScene("NightTest", [] {
            auto& island = World::CreateObject("Island").AddComponent<HexGrid>();
            island.settings.mapRadius = 3;
            island.settings.seed = 5;
            island.settings.gentleTerrain = true;
            island.tileMaterial = std::make_shared<Material>();
            auto& tower = World::CreateObject("Corvane");
            tower.AddComponent<Health>().Init(1000, 0.9f, 3);
            World::CreateObject("Bank").AddComponent<ResourceBank>();
        });
        World::RegisterScene("Elsewhere", [] { World::CreateObject("Empty"); });
        World::LoadSceneNow("NightTest");
        grid = HexGrid::Current();
        SceneObject* tower = World::Find("Corvane");
        SceneObject* vault = World::Find("Bank");
        // A fatal failure here leaves SetUp before the pointers are used, and GoogleTest then
        // skips the test body.
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(tower, nullptr);
        ASSERT_NE(vault, nullptr);
        tower->SetPosition(Vec3(0, grid->CenterHeight(), 0));
        beacon = tower->GetComponent<Health>();
        bank = vault->GetComponent<ResourceBank>();
        Frames(1);
    }

    void TearDown() override {
        World::Clear();
        EnemyLinks::Current() = EnemyLinks{};
        WaveLinks::Current() = WaveLinks{};
        IslandLinks::Current() = IslandLinks{};
        Time::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) WorldFrame(Step);
    }
    // Rounds up, so the simulated time does not fall short: 0.05 s is 1.5 steps and runs 2 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / Step))); }

    // The enemy is placed before Init runs, and the last four collaborators of Init are passed as
    // null.
    Enemy& Make(const EnemyDefinition& kind, Vec3 at) {
        SceneObject& object = World::CreateObject(kind.displayName);
        object.SetPosition(at);
        auto& enemy = object.AddComponent<Enemy>();
        enemy.Init(kind, grid, beacon, bank, nullptr, nullptr, nullptr, nullptr);
        return enemy;
    }

    // Distance on the ground plane; height is ignored, so a point straight above another is 0
    // away.
    static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    HexGrid* grid = nullptr;
    Health* beacon = nullptr;
    ResourceBank* bank = nullptr;
};

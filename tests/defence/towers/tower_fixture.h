#pragma once

#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/enemy_links.h"
#include "defence/towers/flare_light.h"
#include "defence/towers/projectile.h"
#include "defence/towers/tower.h"
#include "defence/towers/tower_links.h"
#include "defence/towers/tower_wiring.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "island/terrain/path_field.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

/// A kind that stands and takes hits for a long time.
inline EnemyDefinition Sturdy(bool flies = false, int threat = 1) {
    EnemyDefinition kind;
    kind.id = flies ? "test_flier" : "test_walker";
    kind.displayName = flies ? "飞影" : "走影";
    kind.maxHealth = 5000;
    kind.flies = flies;
    kind.threatCost = threat;
    return kind;
}

inline BuildingDefinition Kind(TowerType type, float range = 4, float damage = 10) {
    BuildingDefinition def;
    def.id = "test_tower";
    def.displayName = "测试塔";
    def.tower = type;
    def.range = range;
    def.damage = damage;
    def.allowedTerrain = {TerrainType::Grass, TerrainType::Sand, TerrainType::Forest, TerrainType::Rock};
    return def;
}

/// A tiny flat island (radius 3, no light) with a beacon at the centre, the towers wired as the run scene
/// wires them, and helpers that stand a tower on a tile and hold monsters where the test puts them.
class TowerFixture : public ::testing::Test {
public:
    static constexpr float Step = 1.0f / 30.0f;

    void SetUp() override {
        World::Clear();
        clock = nullptr;
        Time::Reset();
        IslandLinks::Current() = IslandLinks{};
        EnemyLinks::Current() = EnemyLinks{};
        TowerLinks::Current() = TowerLinks{};
        BuildingHooks::Scene() = BuildingHooks{};
        PathField::Clear();
        FlareLight::ResetMarkBonus();
        Random::InitState(7);
        World::RegisterScene("TowerTest", [] {
            auto& island = World::CreateObject("Island").AddComponent<HexGrid>();
            island.settings.mapRadius = 3;
            island.settings.seed = 5;
            island.settings.gentleTerrain = true;
            island.tileMaterial = std::make_shared<Material>();
            World::CreateObject("Corvane").AddComponent<Health>().Init(100000, 0.9f, 3);
        });
        World::LoadSceneNow("TowerTest");
        TowerWiring::Wire();
        grid = HexGrid::Current();
        ASSERT_NE(grid, nullptr);
        beacon = World::Find("Corvane")->GetComponent<Health>();
        Frames(1);
    }

    void TearDown() override {
        World::Clear();
        EnemyLinks::Current() = EnemyLinks{};
        TowerLinks::Current() = TowerLinks{};
        BuildingHooks::Scene() = BuildingHooks{};
        IslandLinks::Current() = IslandLinks{};
        FlareLight::ResetMarkBonus();
        Time::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) WorldFrame(Step);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(std::ceil(seconds / Step))); }

    /// A clock that reads night, for the reach rules after dusk.
    DayNightCycle& Night() {
        auto& c = World::CreateObject("Clock").AddComponent<DayNightCycle>();
        c.RestoreRun(1, DayPhase::Night, 1000);
        clock = &c;
        return c;
    }

    /// A tower of the kind on the tile, built as the placer builds one (health, animator and tower). Its
    /// definition is the test's own, so it must outlive the tower.
    /// With a head, the model has a turning "Visual/Head" a metre up, as the tower models do.
    Tower& Build(const BuildingDefinition& def, HexCoord at, bool withHead = false) {
        HexTile* tile = grid->TryGetTile(at);
        EXPECT_NE(tile, nullptr);
        SceneObject& object = World::CreateObject(def.displayName);
        object.SetPosition(tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0));
        if (withHead) object.CreateChild("Visual").CreateChild("Head").SetLocalPosition(Vec3(0, 1, 0));
        auto& b = object.AddComponent<Building>();
        b.Init(def, *tile, grid, nullptr, clock, nullptr, {}, material, material, nullptr);
        Tower* tower = object.GetComponent<Tower>();
        EXPECT_NE(tower, nullptr);
        return *tower;
    }

    /// The same tower, attacking only when the test calls its attack; its shots still fly.
    static Tower& Manual(Tower& tower) {
        tower.SetEnabled(false);
        return tower;
    }

    /// A monster standing at a point on the ground, held there by a long stun so only pushes move it.
    Enemy& Monster(const EnemyDefinition& kind, float x, float z) {
        Enemy& enemy = Free(kind, x, z);
        enemy.Stun(HoldSeconds);
        return enemy;
    }
    /// A monster at a point on the ground, free to walk to the beacon.
    Enemy& Free(const EnemyDefinition& kind, float x, float z) {
        SceneObject& object = World::CreateObject(kind.displayName);
        object.SetPosition(Vec3(x, grid->GroundHeightAt(Vec3(x, 0, z)), z));
        auto& enemy = object.AddComponent<Enemy>();
        enemy.Init(kind, grid, beacon, nullptr, nullptr, nullptr, nullptr, nullptr);
        return enemy;
    }

    static float Lost(const Enemy& e) { return e.GetHealth()->maxHealth - e.GetHealth()->Current(); }
    static std::vector<Projectile*> Shots() { return World::FindAll<Projectile>(); }

    static constexpr float HoldSeconds = 10000;

    HexGrid* grid = nullptr;
    Health* beacon = nullptr;
    DayNightCycle* clock = nullptr;
    std::shared_ptr<Material> material = std::make_shared<Material>();
};

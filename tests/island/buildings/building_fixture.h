/*
 * Gives building tests a small running scene and short helpers to act in it. SetUp clears the
 * global state, fills the definitions, loads the scene, then lights and stocks it and runs one
 * frame. A test usually picks a tile with TileWhere or FreeGrass, places a building with Build and
 * moves time on with Step, Frames or Run. The component pointers refer to objects held by World,
 * so they must not be used after TearDown clears it.
 */
#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

/// A generated island, fully lit, with a bank, a clock, a floating-text spawner and a placer wired as the
/// run scene wires them, and a few hand-made kinds whose numbers the tests can reason about.
class BuildingFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.1f;
    // A fixed seed keeps the terrain the same from run to run, so tile searches do not depend on
    // chance.
    static constexpr int Seed = 4242;

    void SetUp() override {
        World::Clear();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        GameHUD::Reset();
        RunTutorial::Release();
        BuildingHooks::Scene() = BuildingHooks{};

        mill.id = "test_mill";
        mill.displayName = "磨坊";
        mill.produces = true;
        mill.output = ResourceType::Wood;
        mill.baseAmount = 2;
        mill.interval = 10;
        mill.cost = {{ResourceType::Wood, 5}, {ResourceType::Stone, 1}};
        // Water is left out, as it is in TileWhere, so any tile found there has a terrain that
        // suits the mill and the tower.
        mill.allowedTerrain = {TerrainType::Grass, TerrainType::Sand, TerrainType::Forest, TerrainType::Rock};

        tower.id = "test_tower";
        tower.displayName = "箭塔";
        tower.tower = TowerType::Single;
        tower.cost = {{ResourceType::Wood, 10}, {ResourceType::Stone, 1}};
        // Copies the mill's list, which therefore has to be filled first.
        tower.allowedTerrain = mill.allowedTerrain;

        house.id = "test_house";
        house.displayName = "住屋";
        house.housing = 3;
        // A limit of 2 lets a test reach the maximum with few placements.
        house.maxCount = 2;
        house.allowedTerrain = {TerrainType::Grass};

        // The builder runs during the load below and stores the component addresses in the
        // fixture.
        World::RegisterScene("BuildingTest", [this] {
            auto& g = World::CreateObject("Island").AddComponent<HexGrid>();
            g.settings.seed = Seed;
            g.tileMaterial = std::make_shared<Material>();
            SceneObject& run = World::CreateObject("Run");
            auto& b = run.AddComponent<ResourceBank>();
            auto& t = run.AddComponent<FloatingText>();
            auto& p = run.AddComponent<BuildingPlacer>();
            // The placer's clock is not wired here; a test that needs one calls Night.
            p.grid = &g;
            p.bank = &b;
            p.floatingText = &t;
            p.buildingMaterial = std::make_shared<Material>();
            p.dustMaterial = std::make_shared<Material>();
            p.glowMaterial = std::make_shared<Material>();
            grid = &g;
            placer = &p;
            bank = &b;
            texts = &t;
        });
        World::LoadSceneNow("BuildingTest");
        // Has to follow the load, since grid is null until the builder has run.
        grid->SetLightSource(this, HexCoord::Zero, 30);
        Rich();
        Step();
    }

    void TearDown() override {
        // The world goes first, while the hooks and input state that its objects may use are still
        // in place.
        World::Clear();
        BuildingHooks::Scene() = BuildingHooks{};
        RunTutorial::Release();
        GameHUD::Reset();
        PointerInput::Reset();
        Input::Reset();
    }

    void Rich() {
        // Covers wood and stone, the two resources the hand-made kinds cost.
        const std::vector<ResourceAmount> plenty{{ResourceType::Wood, 500}, {ResourceType::Stone, 500}};
        bank->SetAll(plenty);
    }

    /// A clock that reads night, for the rules that change after dusk.
    DayNightCycle& Night() {
        // Each call creates another clock and points the placer at the new one, so one call per
        // test is enough.
        auto& c = World::CreateObject("Clock").AddComponent<DayNightCycle>();
        c.RestoreRun(1, DayPhase::Night, 30);
        placer->cycle = &c;
        return c;
    }

    /// The first land tile other than the centre that matches.
    HexTile& TileWhere(const std::function<bool(const HexTile&)>& match) {
        for (HexTile* t : grid->TileList())
            if (t->Coord() != HexCoord::Zero && t->Terrain() != TerrainType::Water && match(*t)) return *t;
        // ADD_FAILURE does not end the test and a reference must be returned, so the caller goes
        // on with the first tile, which may not match.
        ADD_FAILURE() << "no such tile on the test island";
        return *grid->TileList().front();
    }
    HexTile& FreeGrass() {
        // Occupied tiles are passed over, so calling again after a placement finds another tile.
        return TileWhere([](const HexTile& t) { return t.Terrain() == TerrainType::Grass && t.Occupant() == nullptr; });
    }

    // Dereferences the result at once, so use it only where the placement must succeed; test
    // refusals through the placer itself.
    Building& Build(const BuildingDefinition& def, HexTile& at) { return placer->Place(def, at, true); }

    /// One frame of the given length with these input events.
    void Step(const std::vector<InputEvent>& events = {}, float seconds = Frame) { WorldFrame(seconds, events); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Rounds to the nearest whole frame, so float error cannot drop one: 1 second is 10 frames,
    // while 0.04 seconds is none.
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Frame))); }

    BuildingDefinition mill;
    BuildingDefinition tower;
    BuildingDefinition house;
    HexGrid* grid = nullptr;
    BuildingPlacer* placer = nullptr;
    ResourceBank* bank = nullptr;
    FloatingText* texts = nullptr;
};

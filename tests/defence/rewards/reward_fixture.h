/*
 * Gives the reward tests a small running island and a few helpers to drive it. Setup clears the
 * static state of the engine and the game, loads a scene whose builder stores raw pointers to its
 * components, and then installs links that answer from the fixture's own fields. A test places
 * buildings, steps frames with chosen input, and reads back the perks recorded by the link. The
 * links capture the fixture itself, so teardown has to replace them before it dies.
 */
#pragma once

#include "defence/relics/relic_catalog.h"
#include "defence/relics/relic_inventory.h"
#include "defence/rewards/dawn_chest.h"
#include "defence/rewards/loot.h"
#include "defence/rewards/loot_drop.h"
#include "defence/rewards/reward_links.h"
#include "defence/rewards/upgrade_manager.h"
#include "defence/towers/perk_catalog.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_definition.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/audio/hit_stop.h"
#include "source_tree.h"
#include "ui/kit/floating_text.h"
#include "ui/state/game_hud.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

/// A lit island with the run's reward parts wired as the run scene wires them: bank, clock, build tool,
/// relics, dawn chest, upgrades and hit-stop. Towers are buildings whose kind the links report from their
/// definition, and each perk they take is written down.
class RewardFixture : public ::testing::Test {
protected:
    // Seconds per step. Spans in the tests are chosen a little longer than the timer they wait
    // for, since time moves in these steps.
    static constexpr float Frame = 0.05f;

    void SetUp() override {
        // The old scene goes first, and then the statics it may have used. The fixed seed further
        // down makes the rolls repeat from run to run.
        World::Clear();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        GameHUD::Reset();
        GameAnalytics::Reset();
        BuildingHooks::Scene() = BuildingHooks{};
        RewardLinks::Current() = RewardLinks{};
        RelicInventory::SetTalentSource({});
        Random::InitState(7);
        Loot::ResetRun();
        Loot::ResetNight(1);

        tower.id = "test_tower";
        tower.displayName = "箭塔";
        tower.tower = TowerType::Single;
        tower.cost = {{ResourceType::Wood, 10}, {ResourceType::Stone, 5}};
        tower.allowedTerrain = {TerrainType::Grass, TerrainType::Sand, TerrainType::Forest, TerrainType::Rock};
        mill.id = "test_mill";
        mill.displayName = "磨坊";
        mill.cost = {{ResourceType::Wood, 12}};
        mill.allowedTerrain = tower.allowedTerrain;
        // Each data error becomes a failure of its own, but setup carries on, so one run lists
        // them all.
        for (const DataError& e : PerkCatalog::Load(DefenceData(), perks)) ADD_FAILURE() << e.ToString();

        // The builder runs inside LoadSceneNow, so the fixture's pointers are null until that call
        // returns.
        World::RegisterScene("RewardTest", [this] {
            auto& g = World::CreateObject("Island").AddComponent<HexGrid>();
            g.settings.seed = 4242;
            g.tileMaterial = std::make_shared<Material>();
            SceneObject& run = World::CreateObject("Run");
            auto& b = run.AddComponent<ResourceBank>();
            auto& t = run.AddComponent<FloatingText>();
            auto& c = run.AddComponent<DayNightCycle>();
            // Both phases are far longer than the few seconds a test plays, so no change of phase
            // cuts into a measurement.
            c.dayDuration = 1000;
            c.nightDuration = 1000;
            auto& p = run.AddComponent<BuildingPlacer>();
            p.grid = &g;
            p.bank = &b;
            p.floatingText = &t;
            p.buildingMaterial = std::make_shared<Material>();
            p.dustMaterial = std::make_shared<Material>();
            p.glowMaterial = std::make_shared<Material>();
            auto& r = run.AddComponent<RelicInventory>();
            r.catalog = &relics;
            auto& d = run.AddComponent<DawnChest>();
            d.cycle = &c;
            d.inventory = &r;
            d.floatingText = &t;
            d.grid = &g;
            auto& u = run.AddComponent<UpgradeManager>();
            u.grid = &g;
            u.bank = &b;
            u.cycle = &c;
            u.placer = &p;
            u.perks = &perks;
            u.ringMaterial = std::make_shared<Material>();
            run.AddComponent<HitStop>();
            grid = &g;
            bank = &b;
            cycle = &c;
            placer = &p;
            inventory = &r;
            chest = &d;
            upgrades = &u;
        });
        World::LoadSceneNow("RewardTest");
        // Needs the grid pointer, hence after the load. The fixture's address serves as the key of
        // this light.
        grid->SetLightSource(this, HexCoord::Zero, 30);

        RewardLinks& links = RewardLinks::Current();
        links.bank = [this] { return bank; };
        // A building without a definition counts as no tower instead of being dereferenced.
        links.towerKind = [](const Building& b) {
            return b.Definition() != nullptr ? b.Definition()->tower : TowerType::None;
        };
        links.addPerk = [this](Building& b, const PerkPick& pick) {
            // Recorded before the hit-stop is asked for, as a building and a pick, so a test can
            // check who took what and in which order.
            taken.push_back({&b, pick});
            // A tower asks for its rainbow perk's hit-stop as it takes the perk.
            if (pick.tier == PerkTier::Rainbow) HitStop::Request(RainbowStop);
        };
        // Day range 3 and night range 4 differ on purpose for the checks: swapped rings would
        // show.
        links.towerRanges = [](const Building&) { return std::optional<Vec2>(Vec2(3, 4)); };
        Step();
    }

    void TearDown() override {
        World::Clear();
        RewardLinks::Current() = RewardLinks{};
        BuildingHooks::Scene() = BuildingHooks{};
        RelicInventory::SetTalentSource({});
        GameHUD::Reset();
        PointerInput::Reset();
        Input::Reset();
        // A test may end with a choice open, which holds the time scale at 0; the next test needs
        // running time.
        Time::SetScale(1);
    }

    static std::filesystem::path DefenceData() { return SourceTree() / "data" / "defence"; }

    /// The first free land tile away from the centre and the chest's place.
    HexTile& FreeTile() {
        // Tiles are tried in list order and taken ones are skipped, so building twice gives two
        // different tiles.
        for (HexTile* t : grid->TileList())
            if (HexCoord::Distance(t->Coord(), HexCoord::Zero) > 1 && t->Terrain() != TerrainType::Water &&
                t->Occupant() == nullptr)
                return *t;
        // The failure does not stop the test, so a real tile must still be returned to keep the
        // reference valid.
        ADD_FAILURE() << "no free tile";
        return *grid->TileList().front();
    }
    Building& Build(const BuildingDefinition& def) { return placer->Place(def, FreeTile(), true); }

    void Step(const std::vector<InputEvent>& events = {}, float seconds = Frame) { WorldFrame(seconds, events); }
    void Run(float seconds) {
        // Rounds up to whole frames: 0.12 seconds takes steps at 0, 0.05 and 0.10, three in all.
        for (float t = 0; t < seconds; t += Frame) Step();
    }
    static InputEvent Key(std::string name) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.text = std::move(name);
        return e;
    }

    struct Taken {
        Building* tower;
        PerkPick pick;
    };
    static constexpr float RainbowStop = 0.05f;

    // Starts empty. The inventory holds its address, so a test can add relics after the scene is
    // loaded.
    RelicCatalog relics;
    PerkCatalog perks;
    BuildingDefinition tower;
    BuildingDefinition mill;
    std::vector<Taken> taken;
    // Borrowed from the scene's objects; they must not be used once the world is cleared.
    HexGrid* grid = nullptr;
    ResourceBank* bank = nullptr;
    DayNightCycle* cycle = nullptr;
    BuildingPlacer* placer = nullptr;
    RelicInventory* inventory = nullptr;
    DawnChest* chest = nullptr;
    UpgradeManager* upgrades = nullptr;
};

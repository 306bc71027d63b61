#pragma once

#include "defence/beacon/lighting_mode.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/storage/preferences.h"
#include "island/analytics/game_analytics.h"
#include "island/buildings/building.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_hooks.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/day_night_cycle.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "presentation/camera/iso_camera_controller.h"
#include "test_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/game_hud.h"
#include "ui/state/run_tutorial.h"
#include "ui/tutorial/run_tutorial_guide.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// Keeps the guide's analytics, name and step, in order.
class TutorialEvents : public GameAnalytics::ISink {
public:
    void Event(const std::string& name, const AnalyticsProps& props) override {
        if (name.rfind("tutorial", 0) != 0) return;
        const AnalyticsValue* step = props.Find("step");
        const int* n = step != nullptr ? std::get_if<int>(step) : nullptr;
        events.emplace_back(name, n != nullptr ? *n : 0);
    }
    void User(const AnalyticsProps&) override {}
    std::vector<std::pair<std::string, int>> events;
};

/// A small run: a lit island, a bank with the run's starting stock, a clock, build mode offering the lumber
/// mill, the crossbow and a house, and the orbit camera, with the guide added to a session-like object
/// the way the session adds it. No beacon, so the light steps end by their time-outs.
class TutorialFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 0.05f;
    static constexpr int Seed = 4242;
    static constexpr int ScreenW = 1280;
    static constexpr int ScreenH = 720;

    void SetUp() override {
        static const bool fonts = [] {
            std::string error;
            return Gui::LoadFonts(U"中文字体，。「」迷雾就要来了开始", error);
        }();
        ASSERT_TRUE(fonts);
        World::Clear();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        GameHUD::Reset();
        RunTutorial::Reset();
        GameAnalytics::Reset();
        BuildingHooks::Scene() = BuildingHooks{};
        Preferences::SetInt(LightingMode::PreferenceKey, 0);
        Gui::Reset();
        UseScreen(ScreenW, ScreenH);
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();
        events = std::make_shared<TutorialEvents>();
        GameAnalytics::SetSink(events);

        catalog.startingResources = {{ResourceType::Wood, 40}, {ResourceType::Stone, 16}};
        BuildingDefinition lumber;
        lumber.id = std::string(RunTutorialGuide::LumberId);
        lumber.displayName = "伐木场";
        lumber.produces = true;
        lumber.bonusTerrain = TerrainType::Forest;
        lumber.bonusPerTile = 1;
        lumber.cost = {{ResourceType::Wood, 10}};
        lumber.allowedTerrain = {TerrainType::Grass, TerrainType::Sand};
        BuildingDefinition crossbow;
        crossbow.id = std::string(RunTutorialGuide::CrossbowId);
        crossbow.displayName = "弩塔";
        crossbow.tower = TowerType::Single;
        crossbow.cost = {{ResourceType::Wood, 10}, {ResourceType::Stone, 4}};
        crossbow.allowedTerrain = lumber.allowedTerrain;
        BuildingDefinition house;
        house.id = "bld_house";
        house.displayName = "住屋";
        house.housing = 2;
        house.allowedTerrain = lumber.allowedTerrain;
        catalog.buildings = {lumber, crossbow, house};
        if (dropCrossbow) catalog.buildings.erase(catalog.buildings.begin() + 1);

        World::RegisterScene("TutorialTest", [this] {
            auto& g = World::CreateObject("Island").AddComponent<HexGrid>();
            g.settings.seed = Seed;
            g.tileMaterial = std::make_shared<Material>();
            SceneObject& run = World::CreateObject("Run");
            auto& b = run.AddComponent<ResourceBank>();
            auto& c = run.AddComponent<DayNightCycle>();
            c.dayDuration = 1000;
            c.nightDuration = 1000;
            auto& p = run.AddComponent<BuildingPlacer>();
            p.grid = &g;
            p.bank = &b;
            p.cycle = &c;
            p.catalog = &catalog;
            p.buildingMaterial = std::make_shared<Material>();
            p.dustMaterial = std::make_shared<Material>();
            p.glowMaterial = std::make_shared<Material>();
            camera = &World::CreateObject("Camera Rig").AddComponent<IsoCameraController>();
            grid = &g;
            bank = &b;
            cycle = &c;
            placer = &p;
        });
        World::LoadSceneNow("TutorialTest");
        grid->SetLightSource(this, HexCoord::Zero, 30);
        Step();
    }

    void TearDown() override {
        World::Clear();
        GameAnalytics::Reset();
        RunTutorial::Reset();
        GameHUD::Reset();
        BuildingHooks::Scene() = BuildingHooks{};
        Preferences::SetInt(LightingMode::PreferenceKey, 0);
        UiSkin::ResetForTests();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        Gui::Reset();
        PointerInput::Reset();
        Input::Reset();
    }

    /// Adds the guide as the session does for a tutorial expedition (or a checkpoint for a saved step) and
    /// lets it start.
    RunTutorialGuide& StartGuide(std::string_view restoreStep = {}) {
        guide = &RunTutorialGuide::AddTo(World::CreateObject("Game Session"), restoreStep);
        Step();
        return *guide;
    }

    /// One frame with these input events: the world's frame, then a GUI frame with the pointer events.
    void Step(const std::vector<InputEvent>& keys = {}, const std::vector<GuiEvent>& pointer = {}) {
        WorldUpdates(Frame, keys);
        UiTap::Advance();
        for (const GuiEvent& e : pointer) Gui::Feed(e);
        Gui::RunFrame();
        World::EndFrame();
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i) Step();
    }
    /// Holds a key down for that long.
    void Hold(const std::string& key, float seconds) {
        InputEvent down;
        down.type = InputEvent::Type::KeyDown;
        down.text = key;
        Step({down});
        Run(seconds);
        InputEvent up = down;
        up.type = InputEvent::Type::KeyUp;
        Step({up});
    }
    void Wheel(int frames) {
        InputEvent roll;
        roll.type = InputEvent::Type::Wheel;
        roll.wheel = Vec2(0, 1);
        for (int i = 0; i < frames; ++i) Step({roll});
    }

    /// The rectangle of a text the guide drew in the last frame, in pixels; none when it was not drawn.
    std::optional<Rect> Drawn(const std::string& text) const {
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.depth == RunTutorialGuide::Depth && UiSkin::StripColorTags(t.text).find(text) != std::string::npos)
                return t.rect;
        return std::nullopt;
    }
    bool GuideDrewAnything() const {
        const auto& texts = Gui::Texts();
        return std::any_of(texts.begin(), texts.end(),
                           [](const GuiTextRecord& t) { return t.depth == RunTutorialGuide::Depth; });
    }
    /// Clicks the guide's text as the player would: press and release on it.
    void Click(const std::string& text) {
        const std::optional<Rect> r = Drawn(text);
        ASSERT_TRUE(r) << "\"" << text << "\" is not on screen";
        const Vec2 at = r->Center();
        Step({}, {GuiEvent::PointerMove(at), GuiEvent::PointerDown(at)});
        Step({}, {GuiEvent::PointerUp(at)});
    }

    /// Builds through build mode as the player does: picks the kind, then places it on the tile.
    bool Build(const BuildingDefinition* def, HexTile& tile) {
        const std::size_t before = placer->Buildings().size();
        placer->Select(def);
        placer->TryPlace(&tile);
        Step();
        return placer->Buildings().size() > before;
    }
    /// A tile of the island other than the centre where the kind may stand now.
    HexTile* FreeTileFor(const BuildingDefinition& def, const std::function<bool(const HexTile&)>& also = {}) const {
        for (HexTile* t : grid->TileList())
            if (t->Coord() != HexCoord::Zero && placer->CanPlace(def, t) && (!also || also(*t))) return t;
        return nullptr;
    }

    std::vector<int> StepsReported() const {
        std::vector<int> steps;
        for (const auto& [name, step] : events->events)
            if (name == "tutorial_step") steps.push_back(step);
        return steps;
    }

    bool dropCrossbow = false;
    BuildingCatalog catalog;
    std::shared_ptr<TutorialEvents> events;
    HexGrid* grid = nullptr;
    ResourceBank* bank = nullptr;
    DayNightCycle* cycle = nullptr;
    BuildingPlacer* placer = nullptr;
    IsoCameraController* camera = nullptr;
    RunTutorialGuide* guide = nullptr;
};

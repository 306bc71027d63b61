#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_text_record.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/storage/temp_folder.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor/world/harbor_world_fixture.h"
#include "harbor_ui/build_tool/harbor_placer.h"
#include "harbor_ui/build_tool/harbor_road_stroke.h"
#include "harbor_ui/hud/harbor_hud_screen.h"
#include "island/input/pointer_input.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/hex_tile.h"
#include "island/terrain/island_links.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/harbor_hud.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The harbor scene as the game builds it for the build tool: an island, the harbor root on the rules'
/// test catalogue, the HUD, the build tool and a camera above the island, on a 1280 x 720 screen with a
/// mouse. Frames run the whole loop, GUI included, and the pointer is moved and clicked through the same
/// input paths as the host's.
class HarborBuildSceneTest : public ::testing::Test {
protected:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;

    void SetUp() override {
        static const bool fonts = [] {
            std::string error;
            return Gui::LoadFonts(U"住房农牧加工矿业装饰道路拆除确认清除撤销", error);
        }();
        ASSERT_TRUE(fonts);
        Clean();
        DeviceInfo device;
        device.screenWidth = Width;
        device.screenHeight = Height;
        DeviceInfo::Set(device);
        Camera::SetScreenSize(Width, Height);
        Gui::SetScreen(Width, Height, 1);
        HarborGame::SkipFirstRun = true;
        ExpeditionBridge::Switch = [](const std::string&, std::string_view) { return true; };
    }
    void TearDown() override {
        Clean();
        HarborGame::SkipFirstRun = false;
        ExpeditionBridge::Switch = nullptr;
    }

    static void Clean() {
        World::Clear();
        Gui::Reset();
        Time::Reset();
        Input::Reset();
        PointerInput::Reset();
        HarborHUD::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        IslandLinks::Current() = IslandLinks{};
    }

    /// Builds and starts the scene on the catalogue; the harbor holds plenty of wood and stone.
    void Start(HarborCatalog catalogToUse = WorldCatalog()) {
        auto shared = std::make_shared<const HarborCatalog>(std::move(catalogToUse));
        const std::filesystem::path file = savePath;
        World::RegisterScene("BuildToolTest", [shared, file] {
            auto& island = World::CreateObject("Island").AddComponent<HexGrid>();
            island.settings.seed = 7;
            island.settings.gentleTerrain = true;
            island.tileMaterial = std::make_shared<Material>();
            auto& root = World::CreateObject("Harbor").AddComponent<HarborGame>();
            root.catalog = shared;
            root.grid = &island;
            root.savePath = file;
            auto& screen = World::CreateObject("Harbor HUD").AddComponent<HarborHudScreen>();
            screen.game = &root;
            auto& tool = World::CreateObject("Harbor Placer").AddComponent<HarborPlacer>();
            tool.game = &root;
            tool.grid = &island;
            screen.placer = &tool;
            World::CreateObject("Eye").AddComponent<Camera>();
        });
        World::LoadSceneNow("BuildToolTest");
        World::RunStarts();
        game = HarborGame::Current();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->Session(), nullptr);
        session = game->Session();
        hud = HarborHudScreen::Instance();
        placer = World::FindFirst<HarborPlacer>();
        grid = World::FindFirst<HexGrid>();
        camera = World::FindFirst<Camera>();
        Goods(HarborGood::Wood, 200);
        Goods(HarborGood::Stone, 200);
        session->save.gold = 500;
        Frame();
    }

    void Goods(HarborGood good, int amount) { session->save.goods[static_cast<std::size_t>(good)] = amount; }
    int Goods(HarborGood good) const { return session->save.Goods(good); }
    const HarborBuildingDef& Def(std::string_view id) const { return *session->rules.catalog.Building(id); }
    HexTile* Tile(HexCoord c) const { return grid->TryGetTile(c); }

    /// One frame of the whole loop with these input events (screen pixels from the bottom left).
    void Frame(const std::vector<InputEvent>& events = {}) {
        Time::Advance(1.0f / 60);
        UiTap::Advance();
        if (tap) UiTap::Push(*tap);
        tap.reset();
        Input::BeginFrame();
        for (const InputEvent& e : events) {
            Input::Apply(e);
            const Vec2 gui(e.position.x, static_cast<float>(Height) - e.position.y);
            if (e.type == InputEvent::Type::MouseMove) Gui::Feed(GuiEvent::PointerMove(gui));
            if (e.type == InputEvent::Type::MouseDown) Gui::Feed(GuiEvent::PointerDown(gui, Button(e.button)));
            if (e.type == InputEvent::Type::MouseUp) Gui::Feed(GuiEvent::PointerUp(gui, Button(e.button)));
        }
        World::RunStarts();
        World::RunUpdates();
        World::RunLateUpdates();
        Gui::RunFrame();
        World::EndFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    static int Button(MouseButton b) { return b == MouseButton::Left ? 0 : b == MouseButton::Right ? 1 : 2; }
    static InputEvent Pointer(InputEvent::Type type, Vec2 at, MouseButton b = MouseButton::Left) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.button = b;
        return e;
    }
    static InputEvent Move(Vec2 at) { return Pointer(InputEvent::Type::MouseMove, at); }
    static InputEvent Down(Vec2 at, MouseButton b = MouseButton::Left) {
        return Pointer(InputEvent::Type::MouseDown, at, b);
    }
    static InputEvent Up(Vec2 at, MouseButton b = MouseButton::Left) {
        return Pointer(InputEvent::Type::MouseUp, at, b);
    }

    /// Points the camera down at the tile, so that it lies in the middle of the screen, well above the bar.
    Vec2 Aim(HexCoord c) {
        const HexTile* tile = Tile(c);
        EXPECT_NE(tile, nullptr);
        const Vec3 top = tile->Owner().Position() + Vec3(0, tile->TopHeight(), 0);
        camera->Owner().SetPosition(top + Vec3(0, 9, -5));
        camera->Owner().LookAt(top);
        return Vec2(Width / 2.0f, Height / 2.0f);
    }
    /// Moves the mouse over the tile for a frame, so that it is hovered.
    void Hover(HexCoord c) { Frame({Move(Aim(c))}); }
    /// A left click on the tile: a press in one frame, the release in the next.
    void Click(HexCoord c, MouseButton b = MouseButton::Left) {
        const Vec2 at = Aim(c);
        Frame({Move(at)});
        Frame({Down(at, b)});
        Frame({Up(at, b)});
    }
    /// A click at a GUI point of the HUD (GUI units of its scale).
    void ClickGui(Vec2 gui) {
        const float s = static_cast<float>(Height) / 1190;
        const Vec2 at(gui.x * s, static_cast<float>(Height) - gui.y * s);
        Frame({Move(at)});
        Frame({Down(at)});
        Frame({Up(at)});
    }
    /// A touch tap at a screen point, as the tap runner hands it to the kit's buttons: one frame.
    void TapAt(Vec2 screen) {
        tap = screen;
        Frame();
    }
    /// The texts of the latest frame that start with the prefix.
    static std::vector<std::string> TextsStarting(std::string_view prefix) {
        std::vector<std::string> found;
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text.starts_with(prefix)) found.push_back(t.text);
        return found;
    }
    static bool Shows(std::string_view text) {
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text == text) return true;
        return false;
    }
    /// Clicks the middle of a text the latest frame drew, the last drawn (topmost) of equal texts; false when
    /// it was not drawn.
    bool ClickText(std::string_view text) {
        std::optional<Rect> found;
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text == text) found = t.rect;
        if (!found) return false;
        const Vec2 at(found->x + found->width / 2, static_cast<float>(Height) - (found->y + found->height / 2));
        Frame({Move(at)});
        Frame({Down(at)});
        Frame({Up(at)});
        return true;
    }

    /// The screen point (pixels from the bottom left) of a GUI point.
    static Vec2 Screen(Vec2 gui) {
        const float s = static_cast<float>(Height) / 1190;
        return Vec2(gui.x * s, static_cast<float>(Height) - gui.y * s);
    }

    /// A free tile near the dock where the house may stand.
    HexCoord Lot() const {
        for (HexCoord c : HexCoord::Area(session->DockCoord(), 3))
            if (!session->build.Validate(Def("house"), c, true)) return c;
        ADD_FAILURE() << "no lot near the dock";
        return {};
    }
    /// Three tiles in a line, each a step from the last, where a road may go.
    std::vector<HexCoord> Line() const {
        for (HexCoord c : HexCoord::Area(session->DockCoord(), 4)) {
            for (int dir = 0; dir < 6; ++dir) {
                const std::vector<HexCoord> line{c, c.Neighbor(dir), c.Neighbor(dir).Neighbor(dir)};
                bool fine = true;
                for (std::size_t i = 0; i < line.size() && fine; ++i) {
                    fine = HarborRoadStroke::Passable(line[i], session->island, session->layout) &&
                           !session->build.ValidateRoad(line[i]) && Tile(line[i]) != nullptr;
                    if (i > 0) fine = fine && session->island.Map().CanStep(line[i - 1], line[i]);
                }
                if (fine) return line;
            }
        }
        ADD_FAILURE() << "no line of three road tiles near the dock";
        return {};
    }

    TempFolder folder;
    std::filesystem::path savePath = folder / "corvane_harbor.json";
    HarborGame* game = nullptr;
    HarborSession* session = nullptr;
    HarborHudScreen* hud = nullptr;
    HarborPlacer* placer = nullptr;
    HexGrid* grid = nullptr;
    Camera* camera = nullptr;
    std::optional<Vec2> tap;
};

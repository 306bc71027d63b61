#pragma once

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_event.h"
#include "engine/input/device_info.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/health.h"
#include "meta/progression/meta_fixture.h"
#include "meta/progression/run_result.h"
#include "meta/screens/meta_screen.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Writes a meta save that holds nothing but that many memories, for the next meta progression to read.
inline void WriteMemories(int memories) {
    const std::filesystem::path path = MetaProgression::SavePath();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "{\"memories\": " << memories << "}";
}

/// A run's root with a clock and a beacon's health, its meta progression and the sheet over them, on a
/// desktop screen of a chosen size with the fonts loaded. No expedition is active and a return home only
/// records the scene it would load. Each frame is a sixtieth of a second; the run ends with the result the
/// test books.
class MetaScreenTest : public MetaFixture {
protected:
    static constexpr float FrameSeconds = 1.0f / 60;

    void SetUp() override {
        MetaFixture::SetUp();
        static const bool fonts = [] {
            std::string error;
            const bool ok = Gui::LoadFonts(U"中文字体，。「」", error);
            if (!ok) ADD_FAILURE() << error;
            return ok;
        }();
        ASSERT_TRUE(fonts);
        Clean();
        ExpeditionBridge::Switch = [this](const std::string&, std::string_view scene) {
            switchedTo = std::string(scene);
            return true;
        };
        Screen(1280, 720);
    }
    void TearDown() override {
        MetaFixture::TearDown();
        Clean();
        ExpeditionBridge::Switch = {};
    }
    static void Clean() {
        World::Clear();
        Time::Reset();
        Time::SetScale(1);
        Gui::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        GameHUD::Reset();
        ExpeditionBridge::Active = false;
        ExpeditionBridge::Endless = false;
        ExpeditionBridge::AutoRelaunch = false;
        ExpeditionBridge::Recruit.reset();
        ExpeditionBridge::Pending.reset();
    }

    static void Screen(int width, int height) {
        DeviceInfo device;
        device.screenWidth = width;
        device.screenHeight = height;
        DeviceInfo::Set(device);
        Gui::SetScreen(width, height, 1);
    }

    /// The run waiting in its camp, the save holding that many memories.
    MetaScreen& Build(const MetaCatalog* catalog, int memories = 0) {
        WriteMemories(memories);
        Place(catalog);
        World::RunStarts();
        return *screen;
    }
    /// The run's objects, as a scene builder makes them; they start in the next frame.
    void Place(const MetaCatalog* catalog) {
        SceneObject& run = World::CreateObject("Run");
        clock = &run.AddComponent<DayNightCycle>();
        beacon = &run.AddComponent<Health>();
        session = &run.AddComponent<GameSession>();
        session->cycle = clock;
        session->corvane = beacon;
        session->links.recordRun = [this](int, int, int, bool, int) { return booked; };
        progress = &run.AddComponent<MetaProgression>();
        progress->catalog = catalog;
        screen = &World::CreateObject("Meta Screen").AddComponent<MetaScreen>();
        screen->session = session;
        screen->meta = progress;
    }
    /// Plays the run and ends it: a victory at the first dawn, a defeat by the beacon's fall.
    void EndRun(bool victory) {
        session->StartRun();
        booked.victory = victory;
        if (victory) {
            session->victoryNights = 0;
            clock->PhaseChanged.Emit(DayPhase::Day);
        } else {
            beacon->Damage(beacon->maxHealth * 2);
        }
        ASSERT_EQ(session->State(), SessionState::Over);
    }

    void Frame(const std::vector<GuiEvent>& events = {}) {
        Time::Advance(FrameSeconds);
        UiTap::Advance();
        World::RunStarts();
        World::RunUpdates();
        for (const GuiEvent& e : events) Gui::Feed(e);
        Gui::RunFrame();
        World::EndFrame();
    }
    void Seconds(float seconds) {
        for (float t = 0; t < seconds; t += FrameSeconds) Frame();
    }
    /// Frames until the sheet has faded in: its texts are on screen from then on.
    void Open() { Seconds(0.5f); }

    static const GuiTextRecord* Find(std::string_view text) {
        const std::vector<GuiTextRecord>& texts = Gui::Texts();
        const auto found = std::ranges::find(texts, text, &GuiTextRecord::text);
        return found == texts.end() ? nullptr : &*found;
    }
    static bool Shows(std::string_view text) { return Find(text) != nullptr; }
    /// The first text on screen that begins with the prefix, or null.
    static const GuiTextRecord* FindStarting(std::string_view prefix) {
        const std::vector<GuiTextRecord>& texts = Gui::Texts();
        const auto found =
            std::ranges::find_if(texts, [&](const GuiTextRecord& t) { return t.text.starts_with(prefix); });
        return found == texts.end() ? nullptr : &*found;
    }
    /// A mouse click on the middle of a text on screen; false when it is not there.
    bool Click(std::string_view text) {
        const GuiTextRecord* record = Find(text);
        if (record == nullptr) return false;
        const Vec2 at = record->rect.Center();
        Frame({GuiEvent::PointerDown(at), GuiEvent::PointerUp(at)});
        return true;
    }

    RunResult booked;
    std::string switchedTo;
    DayNightCycle* clock = nullptr;
    Health* beacon = nullptr;
    GameSession* session = nullptr;
    MetaProgression* progress = nullptr;
    MetaScreen* screen = nullptr;
};

#pragma once

#include "app/game_data.h"
#include "app/game_scenes.h"
#include "app/scene_process.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/storage/preferences.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/buildings/building_catalog.h"
#include "island/buildings/building_placer.h"
#include "island/input/pointer_input.h"
#include "island/run/game_session.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/island_links.h"
#include "island/terrain/island_motion.h"
#include "presentation/camera/camera_shake.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/impact_fx.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/state/codex_view.h"
#include "ui/state/game_hud.h"
#include "world_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace RunSceneTesting {

inline constexpr float FrameSeconds = 1.0f / 30.0f;

template <class T>
T& Need(T* found, const char* what) {
    if (found == nullptr) throw std::runtime_error(std::string("the run scene has no ") + what);
    return *found;
}

}  // namespace RunSceneTesting

/// The run scene as the game builds it, on a desktop, with no expedition unless a test sends one and with
/// preferences of its own. Each test's own state (its checkpoint files, its expedition) is put back by
/// ResetMore.
class RunSceneFixture : public ::testing::Test {
protected:
    explicit RunSceneFixture(std::string prefsName)
        : prefsFile(std::filesystem::temp_directory_path() / std::move(prefsName)) {}

    void SetUp() override {
        Reset();
        std::filesystem::remove(prefsFile);
        Preferences::LoadFrom(prefsFile);
        DeviceInfo device;
        device.screenWidth = 1280;
        device.screenHeight = 720;
        DeviceInfo::Set(device);
        Camera::SetScreenSize(1280, 720);
        GameScenes::Register();
        ASSERT_EQ(GameData::Problems(), "");
    }
    void TearDown() override {
        Reset();
        std::filesystem::remove(prefsFile);
    }
    virtual void ResetMore() {}
    void Reset() {
        ResetSceneProcess();
        ResetMore();
        Random::InitState(5);
    }

    // One frame of play. A boat of survivors that asks the player is answered at once, as a player who takes
    // whoever comes would, so the run goes on.
    static void Frame() {
        if (SurvivorManager* people = SurvivorManager::Current(); people != nullptr && SurvivorManager::IsChoosing())
            people->ConfirmArrival();
        WorldFrame(RunSceneTesting::FrameSeconds);
    }
    static void Frames(float seconds) {
        for (float t = 0; t < seconds; t += RunSceneTesting::FrameSeconds) Frame();
    }
    /// Without an expedition the run waits in the camp; this is its start button.
    static void LeaveCamp() {
        RunSceneTesting::Need(GameSession::Current(), "session").StartRun();
        Frame();
    }
    /// The run scene with its run begun from the camp and the island risen, ready to build on.
    static BuildingPlacer& RisenRun() {
        World::LoadSceneNow("Graybox");
        Frame();
        LeaveCamp();
        Frames(RunSceneTesting::Need(IslandMotion::Current(), "island motion").RiseDuration() + 0.2f);
        return RunSceneTesting::Need(World::FindFirst<BuildingPlacer>(), "build tool");
    }
    static const BuildingDefinition& Kind(const char* id) {
        return RunSceneTesting::Need(GameData::Buildings().Find(id), id);
    }

    std::filesystem::path prefsFile;
};

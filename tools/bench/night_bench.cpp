// The night at its busiest, measured in the scene the game loads for a run.

#include "night_bench.h"

#include "app/game_scenes.h"
#include "bench_table.h"
#include "defence/monsters/enemy.h"
#include "defence/towers/projectile.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"
#include "engine/gui/font_finder.h"
#include "engine/gui/gui.h"
#include "engine/render/material.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "island/buildings/building_placer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/game_session.h"
#include "island/run/resource_bank.h"
#include "island/survivors/survivor_manager.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_motion.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/quality/graphics_quality.h"
#include "sample_summary.h"
#include "scene/tower_night_stage.h"

#include <fmt/core.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Towers = 23;
constexpr int Monsters = 180;
constexpr int Crowded = 4 * Monsters;
constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int MaxRiseFrames = 600;
/// Long enough for the monsters to reach the towers and the towers to be shooting.
constexpr int WarmUpFrames = 600;
constexpr int MeasuredFrames = 300;
constexpr double UpdateMeanBudgetMs = 1;
constexpr double UpdateP99BudgetMs = 3;
constexpr double GrowthBudget = 5;
constexpr double DrawBudget = 300;
constexpr double FrameBudgetUnits = 14;
constexpr float NightSeconds = 900;
constexpr int NightNumber = 3;
constexpr double Percentile99 = 0.99;

/// The main thread's own processor time in ms: on a machine shared with other work the wall clock also
/// counts the time the thread waited for a core, which a player's device does not charge to the game.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double P99(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto at = static_cast<std::size_t>(Percentile99 * static_cast<double>(samples.size() - 1));
    return samples[at];
}

struct Frame {
    /// The updates and the GUI pass that lays out and batches the run HUD, by the wall clock and in the
    /// thread's processor time.
    double updateMs = 0;
    double updateCpuMs = 0;
    /// Of which the GUI pass.
    double guiMs = 0;
    double renderMs = 0;
    int worldDraws = 0;
};

Frame Step(int width, int height, bool render) {
    Frame frame;
    // A boat of survivors would stop the clock until answered; the bench takes whoever comes.
    if (SurvivorManager* people = SurvivorManager::Current(); people != nullptr && SurvivorManager::IsChoosing())
        people->ConfirmArrival();
    Time::Advance(FrameSeconds);
    const Clock::time_point start = Clock::now();
    const double cpuStart = ThreadCpuMs();
    World::RunStarts();
    World::RunUpdates();
    Timers::Tick();
    World::RunLateUpdates();
    const Clock::time_point gui = Clock::now();
    if (Gui::FontsLoaded()) {
        Gui::SetScreen(width, height, 1);
        Gui::RunFrame();
    }
    frame.guiMs = MsSince(gui);
    frame.updateMs = MsSince(start);
    frame.updateCpuMs = ThreadCpuMs() - cpuStart;
    if (render) {
        const Clock::time_point drawn = Clock::now();
        Renderer::RenderWorld(width, height);
        frame.worldDraws = Renderer::LastFrame().draws;
        if (Gui::FontsLoaded()) Renderer::RenderGui(Gui::Batch(), width, height);
        Renderer::Finish();
        frame.renderMs = MsSince(drawn);
    }
    World::EndFrame();
    return frame;
}

struct NightSamples {
    std::vector<double> update;
    std::vector<double> updateCpu;
    std::vector<double> gui;
    int worldDraws = 0;
    std::vector<double> render;
    int draws = 0;
    double alive = 0;
    double shots = 0;
};

/// The measured frames, kept out of line so that a profiler can collect them alone
/// (`valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasureFrames*'`).
[[gnu::noinline]] NightSamples MeasureFrames(int width, int height, bool render) {
    NightSamples night;
    double alive = 0;
    double shots = 0;
    for (int i = 0; i < MeasuredFrames; ++i) {
        const Frame frame = Step(width, height, render);
        night.update.push_back(frame.updateMs);
        night.updateCpu.push_back(frame.updateCpuMs);
        night.gui.push_back(frame.guiMs);
        night.worldDraws = frame.worldDraws;
        night.render.push_back(frame.renderMs);
        alive += static_cast<double>(Enemy::Active().size());
        shots += static_cast<double>(World::FindAll<Projectile>().size());
    }
    night.alive = alive / MeasuredFrames;
    night.shots = shots / MeasuredFrames;
    night.draws = render ? Renderer::LastFrame().draws : 0;
    return night;
}

/// The run scene at night with the towers stood and the monsters topped up to `monsters`.
NightSamples Play(int monsters, int width, int height, bool render) {
    World::Clear();
    RenderSettings::Reset();
    GraphicsQuality::Reset();
    World::LoadSceneNow("Graybox");
    Step(width, height, render);
    // Out of the camp, so the run HUD draws the night as a player sees it.
    if (GameSession* session = GameSession::Current()) session->StartRun();
    GraphicsQuality::Set(QualityTier::Low);
    for (int i = 0; i < MaxRiseFrames && IslandMotion::Busy(); ++i) Step(width, height, false);

    DayNightCycle* cycle = World::FindFirst<DayNightCycle>();
    if (cycle != nullptr) cycle->RestoreRun(NightNumber, DayPhase::Night, NightSeconds);
    auto& placer = World::CreateObject("Building Placer").AddComponent<BuildingPlacer>();
    placer.grid = HexGrid::Current();
    placer.bank = World::FindFirst<ResourceBank>();
    placer.cycle = cycle;
    placer.buildingMaterial = std::make_shared<Material>();
    placer.dustMaterial = Resources::Load<Material>(FxMaterials::Dust);
    placer.glowMaterial = Resources::Load<Material>(FxMaterials::Glow);
    auto& stage = World::CreateObject("Busy Night").AddComponent<TowerNightStage>();
    stage.placer = &placer;
    stage.cycle = cycle;
    stage.bank = placer.bank;
    stage.towerCount = Towers;
    stage.maxAlive = monsters;
    stage.spawnEvery = 0;
    stage.spawnBurst = monsters;

    for (int i = 0; i < WarmUpFrames; ++i) Step(width, height, false);
    return MeasureFrames(width, height, render);
}

}  // namespace

void NightBench::Run(BenchTable& table, int screenWidth, int screenHeight, double unitMs, bool draw) {
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / fmt::format("oranthe-night-bench-{}", static_cast<long>(getpid()));
    std::filesystem::create_directories(prefs);
    Preferences::LoadFrom(prefs / Preferences::FileName);
    GameScenes::Register();
    std::string fontError;
    if (!Gui::FontsLoaded()) Gui::LoadFonts(FontFinder::ChineseSample, fontError);

    table.AddHeading(fmt::format("a busy night: {} towers, {} monsters, \"Graybox\" on Low", Towers, Monsters));
    const NightSamples busy = Play(Monsters, screenWidth, screenHeight, draw);
    const SampleSummary update = SampleSummary::Of(busy.update);
    const SampleSummary render = SampleSummary::Of(busy.render);
    table.Add("monsters alive, mean", busy.alive, 1);
    table.Add("shots in flight, mean", busy.shots, 1);
    const SampleSummary updateCpu = SampleSummary::Of(busy.updateCpu);
    table.AddAtMost(Gui::FontsLoaded() ? "updates and GUI, mean CPU ms a frame" : "updates (no font for a GUI), CPU ms",
                    updateCpu.mean, UpdateMeanBudgetMs, 3);
    table.AddAtMost("  99th percentile CPU ms", P99(busy.updateCpu), UpdateP99BudgetMs, 3);
    table.Add("  by the wall clock, mean ms", update.mean, 3);
    table.Add("  by the wall clock, 99th percentile ms", P99(busy.update), 3);
    table.Add("  of which the GUI, wall clock mean ms", SampleSummary::Of(busy.gui).mean, 3);
    if (draw) {
        table.AddAtMost(fmt::format("draws at {}x{}", screenWidth, screenHeight), busy.draws, DrawBudget, 0);
        table.Add("  of which the world's", busy.worldDraws, 0);
        table.AddAtMost("frame in full-screen passes", unitMs > 0 ? render.mean / unitMs : 0, FrameBudgetUnits);
        table.Add("  frame, mean ms", render.mean, 3);
    }

    if (draw) {
        const NightSamples crowded = Play(Crowded, screenWidth, screenHeight, false);
        const double crowdedMean = SampleSummary::Of(crowded.updateCpu).mean;
        table.Add(fmt::format("{} monsters alive, mean", Crowded), crowded.alive, 1);
        table.Add("  updates and GUI, mean CPU ms a frame", crowdedMean, 3);
        table.AddAtMost("  four times the monsters, times the updates",
                        updateCpu.mean > 0 ? crowdedMean / updateCpu.mean : 0, GrowthBudget, 2);
    }
    World::Clear();
    GraphicsQuality::Reset();
    std::filesystem::remove_all(prefs);
}

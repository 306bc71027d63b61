// The islands measured in the very scenes the game loads, on the tier the cheapest machines run.

#include "island_bench.h"

#include "app/game_scenes.h"
#include "bench_table.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "engine/storage/preferences.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/expedition/expedition_bridge.h"
#include "harbor/logistics/harbor_logistics.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_build_rules.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_island.h"
#include "harbor/world/harbor_layout.h"
#include "harbor/world/harbor_session.h"
#include "island/terrain/hex_grid.h"
#include "island/terrain/island_motion.h"
#include "presentation/quality/graphics_quality.h"
#include "sample_summary.h"

#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double GenerateBudgetMs = 20;
constexpr double SceneLoadBudgetMs = 100;
// Each way between the harbor and the run this often after the first, which builds the models.
constexpr int SceneSwitches = 5;
constexpr double FrameBudgetUnits = 5;
constexpr double DrawBudget = 100;
// Static tiles and clutter should do no work of their own each frame; what is left is the scene's few
// live components (camera, clock, pointer), well under this.
constexpr double StaticCpuBudgetMs = 0.1;
constexpr int GeneratedIslands = 30;
constexpr int FirstSeed = 1;
constexpr int WarmUpFrames = 10;
constexpr int MeasuredFrames = 120;
constexpr float FrameSeconds = 1.0f / 60.0f;
// Long enough for any rise to end: it takes under two seconds.
constexpr int MaxRiseFrames = 600;

// A steady turn of the view, so what the camera sees, and so the merged tiles, change every frame.
constexpr float TurnDegreesPerFrame = 0.5f;
constexpr int TurningFrames = 60;

// A grown harbor: this many buildings, the fixed three included, and at least this many porters.
constexpr int HarborBuildings = 80;
constexpr int HarborPorters = 30;
constexpr int HarborDepots = 10;
constexpr int HarborHouses = 30;
constexpr int HarborPlenty = 100000;
// Long enough for the porters to be out on their errands before the measuring starts.
constexpr int HarborSettleFrames = 300;
// Fifteen seconds: over thirty dispatch rounds and at least one autosave.
constexpr int HarborMeasuredFrames = 900;
constexpr int HarborDispatchRounds = 20;
constexpr double HarborUpdateBudgetMs = 0.5;
constexpr double HarborDispatchBudgetMs = 4;
constexpr double HarborDrawBudget = 300;
constexpr double HarborFrameBudgetUnits = 10;
// Roads run along every third row and down every fourth column, so each building lot touches a road.
constexpr int RoadRowEvery = 3;
constexpr int RoadColumnEvery = 4;

struct FrameSample {
    double updateMs = 0;
    double renderMs = 0;
};

/// One frame as the host runs it; turnDegrees, if given, turns the view after the updates.
FrameSample Step(int width, int height, float turnDegrees = 0) {
    FrameSample sample;
    Time::Advance(FrameSeconds);
    const Clock::time_point updateStart = Clock::now();
    World::RunStarts();
    World::RunUpdates();
    Timers::Tick();
    World::RunLateUpdates();
    sample.updateMs = MsSince(updateStart);
    if (turnDegrees != 0)
        if (Camera* camera = Camera::Main()) {
            SceneObject& eye = camera->Owner();
            eye.SetEuler(eye.Euler() + Vec3(0, turnDegrees, 0));
        }
    const Clock::time_point renderStart = Clock::now();
    Renderer::RenderWorld(width, height);
    Renderer::Finish();
    sample.renderMs = MsSince(renderStart);
    World::EndFrame();
    return sample;
}

/// Loads a scene as the game does, then puts the lowest tier in force over it.
void LoadOnLow(const std::string& scene, int width, int height) {
    World::Clear();
    RenderSettings::Reset();
    GraphicsQuality::Reset();
    World::LoadSceneNow(scene);
    Step(width, height);
    GraphicsQuality::Set(QualityTier::Low);
}

void MeasureFrame(BenchTable& table, const std::string& scene, int width, int height, double unitMs) {
    LoadOnLow(scene, width, height);
    for (int frame = 0; frame < WarmUpFrames; ++frame) Step(width, height);
    // The run island rises as its scene starts; the settled island is what is measured.
    for (int frame = 0; frame < MaxRiseFrames && IslandMotion::Busy(); ++frame) Step(width, height);
    std::vector<double> update;
    std::vector<double> render;
    std::vector<double> prepare;
    for (int frame = 0; frame < MeasuredFrames; ++frame) {
        const FrameSample sample = Step(width, height);
        update.push_back(sample.updateMs);
        render.push_back(sample.renderMs);
        prepare.push_back(Renderer::LastFrame().prepareMs);
    }
    const FrameStats& last = Renderer::LastFrame();
    const SampleSummary frame = SampleSummary::Of(render);
    const std::string name = fmt::format("\"{}\" on Low at {}x{}", scene, width, height);
    table.AddAtMost(name + ", draws", last.draws, DrawBudget, 0);
    table.AddAtMost(name + ", frame in full-screen passes", unitMs > 0 ? frame.mean / unitMs : 0, FrameBudgetUnits);
    table.Add("  frame, mean ms (95th percentile " + fmt::format("{:.3f}", frame.p95) + ")", frame.mean, 3);
    table.Add("  triangles", static_cast<double>(last.triangles), 0);
    table.Add("  CPU before the GL calls, mean ms", SampleSummary::Of(prepare).mean, 3);
    table.AddAtMost("  updates of the settled island, mean ms a frame", SampleSummary::Of(update).mean,
                    StaticCpuBudgetMs, 3);

    // Not bare any more: the view turns, then the island rises, as when a run opens.
    std::vector<double> turning;
    for (int i = 0; i < TurningFrames; ++i) turning.push_back(Step(width, height, TurnDegreesPerFrame).renderMs);
    const SampleSummary turn = SampleSummary::Of(turning);
    table.Add(fmt::format("  while the view turns, frame mean ms (worst {:.3f})", turn.max), turn.mean, 3);
    if (IslandMotion* motion = IslandMotion::Current()) {
        motion->Rise();
        std::vector<double> rising;
        const int frames = static_cast<int>(motion->RiseDuration() / FrameSeconds) + 1;
        for (int i = 0; i < frames; ++i) {
            const FrameSample sample = Step(width, height);
            rising.push_back(sample.updateMs + sample.renderMs);
        }
        const SampleSummary rise = SampleSummary::Of(rising);
        table.Add(fmt::format("  while the island rises, frame mean ms (worst {:.3f})", rise.max), rise.mean, 3);
    }
}

/// A switch of scenes as the player waits through it: the new scene built, then its first frame drawn, in
/// which the new scene's components start and its meshes and textures go to the GPU.
double LoadMs(std::string_view scene, int width, int height) {
    const Clock::time_point start = Clock::now();
    World::LoadSceneNow(scene);
    Step(width, height);
    return MsSince(start);
}

/// Out to the run and home to the harbor, as an expedition goes, from a process that has drawn neither yet.
void MeasureSceneLoads(BenchTable& table, int width, int height) {
    World::Clear();
    RenderSettings::Reset();
    GraphicsQuality::Reset();
    const double firstHarbor = LoadMs(ExpeditionBridge::HarborScene, width, height);
    const double firstRun = LoadMs(ExpeditionBridge::RunScene, width, height);
    std::vector<double> toRun;
    std::vector<double> toHarbor;
    for (int i = 0; i < SceneSwitches; ++i) {
        toHarbor.push_back(LoadMs(ExpeditionBridge::HarborScene, width, height));
        toRun.push_back(LoadMs(ExpeditionBridge::RunScene, width, height));
    }
    table.AddAtMost("first harbor load with its first frame, ms", firstHarbor, SceneLoadBudgetMs, 1);
    table.AddAtMost("first run load from the harbor with its first frame, ms", firstRun, SceneLoadBudgetMs, 1);
    table.AddAtMost(fmt::format("  later loads of the run, worst of {}, ms", SceneSwitches),
                    SampleSummary::Of(toRun).max, SceneLoadBudgetMs, 1);
    table.AddAtMost(fmt::format("  later loads of the harbor, worst of {}, ms", SceneSwitches),
                    SampleSummary::Of(toHarbor).max, SceneLoadBudgetMs, 1);
    World::Clear();
}

void MeasureGeneration(BenchTable& table, int width, int height) {
    LoadOnLow("Graybox", width, height);
    HexGrid* grid = HexGrid::Current();
    if (grid == nullptr) {
        table.AddAtMost("run island generated with its objects, worst ms (no grid)", 0, -1);
        return;
    }
    std::vector<double> samples;
    for (int i = 0; i < GeneratedIslands; ++i) {
        grid->settings.seed = FirstSeed + i;
        const Clock::time_point start = Clock::now();
        grid->Generate();
        samples.push_back(MsSince(start));
        // Objects destroyed by the next generation go at the end of a frame, as in the game.
        World::EndFrame();
    }
    const SampleSummary s = SampleSummary::Of(samples);
    table.AddAtMost(fmt::format("run island generated with its objects, worst of {} seeds, ms", GeneratedIslands),
                    s.max, GenerateBudgetMs, 3);
    table.Add("  mean ms", s.mean, 3);
    table.Add("  first seed ms (fewer tile shapes cached)", samples.front(), 3);
}

bool OnRoadPattern(HexCoord c, HexCoord dock) {
    const int row = c.r - dock.r;
    const int column = c.q - dock.q;
    return row % RoadRowEvery == 0 || column % RoadColumnEvery == 0;
}

/// Paves the road pattern outward from the dock, as far as the ground lets a road step, then fills the lots
/// between in the same order: depots first, then houses, then every other kind in turn where its ground is.
void GrowHarbor(HarborGame& game) {
    HarborSession& session = *game.Session();
    HarborSave& save = session.save;
    const HarborCatalog& catalog = *game.catalog;
    save.chapter = HarborSave::LastChapter;
    save.gold = HarborPlenty;
    for (int g = 0; g < HarborGoodCount; ++g) save.AddGoods(static_cast<HarborGood>(g), HarborPlenty);
    for (const HarborTechDef& tech : catalog.techs) save.techs.push_back(tech.id);
    for (const HarborBuildingDef& def : catalog.buildings)
        if (def.blueprint) save.blueprints.push_back(def.id);

    const HexCoord dock = session.DockCoord();
    const IslandMap& map = session.island.Map();
    std::vector<HexCoord> lots;
    std::unordered_set<HexCoord> seen{dock};
    std::deque<HexCoord> queue{dock};
    while (!queue.empty()) {
        const HexCoord at = queue.front();
        queue.pop_front();
        for (int dir = 0; dir < 6; ++dir) {
            const HexCoord n = at.Neighbor(dir);
            if (map.Find(n) == nullptr || !seen.insert(n).second) continue;
            if (OnRoadPattern(n, dock) && map.CanStep(at, n) && game.BuildRoad(n, true))
                queue.push_back(n);
            else
                lots.push_back(n);
        }
    }

    std::vector<const HarborBuildingDef*> kinds;
    for (const HarborBuildingDef& def : catalog.buildings)
        if (!def.fixedBuilding && def.id != "depot" && def.id != "house") kinds.push_back(&def);
    int depots = 0;
    int houses = 0;
    std::size_t next = 0;
    for (HexCoord lot : lots) {
        if (static_cast<int>(session.layout.Buildings().size()) >= HarborBuildings) break;
        if (!session.layout.TouchesNetwork(lot)) continue;
        std::vector<const HarborBuildingDef*> order;
        if (depots < HarborDepots) order.push_back(catalog.Building("depot"));
        if (houses < HarborHouses) order.push_back(catalog.Building("house"));
        for (std::size_t i = 0; i < kinds.size(); ++i) order.push_back(kinds[(next + i) % kinds.size()]);
        for (const HarborBuildingDef* def : order) {
            if (def == nullptr || session.build.Validate(*def, lot, true)) continue;
            game.Build(*def, lot);
            if (def->id == "depot")
                ++depots;
            else if (def->id == "house")
                ++houses;
            else
                next = static_cast<std::size_t>(std::find(kinds.begin(), kinds.end(), def) - kinds.begin()) + 1;
            break;
        }
    }
}

/// The harbor as a long-kept save has it, with its porters at work: what its updates cost each frame, the
/// worst frame (the dispatch rounds fall in some), and its frame on the lowest tier.
void MeasureFullHarbor(BenchTable& table, int width, int height, double unitMs) {
    LoadOnLow("Harbor", width, height);
    HarborGame* game = HarborGame::Current();
    if (game == nullptr || game->Session() == nullptr) {
        table.AddAtMost("full harbor (no harbor started)", 0, -1);
    } else {
        GrowHarbor(*game);
        for (int frame = 0; frame < HarborSettleFrames; ++frame) Step(width, height);
        std::vector<double> update;
        std::vector<double> render;
        // The autosave syncs the file to the disk, which takes what the disk takes; those frames are told
        // apart from the ones the porters' dispatch rounds cost.
        std::vector<double> writing;
        const std::filesystem::path save = game->Session()->SavePath();
        std::error_code unknown;
        auto written = [&save, &unknown] { return std::filesystem::last_write_time(save, unknown); };
        for (int frame = 0; frame < HarborMeasuredFrames; ++frame) {
            const auto before = written();
            const FrameSample sample = Step(width, height);
            (written() != before ? writing : update).push_back(sample.updateMs);
            render.push_back(sample.renderMs);
        }
        HarborSession& session = *game->Session();
        // The heaviest dispatch round: every porter dropped its errand at once (what a change of roads can
        // do), and one round books new errands for them all.
        std::vector<double> rounds;
        for (int round = 0; round < HarborDispatchRounds; ++round) {
            for (const auto& porter : session.logistics.Porters()) session.logistics.Cancel(*porter);
            const Clock::time_point start = Clock::now();
            session.logistics.Update(HarborLogistics::DispatchSeconds);
            rounds.push_back(MsSince(start));
        }
        std::vector<double> every = update;
        every.insert(every.end(), writing.begin(), writing.end());
        const SampleSummary u = SampleSummary::Of(update);
        const SampleSummary r = SampleSummary::Of(render);
        const FrameStats& last = Renderer::LastFrame();
        const std::string name = fmt::format("full harbor ({} buildings, {} porters)",
                                             session.layout.Buildings().size(), session.logistics.Total());
        table.AddAtLeast(name + ", buildings", static_cast<double>(session.layout.Buildings().size()), HarborBuildings,
                         0);
        table.AddAtLeast("  porters", session.logistics.Total(), HarborPorters, 0);
        table.Add("  porters on an errand at the end", session.logistics.Busy(), 0);
        table.AddAtMost("  scene updates, mean ms a frame", SampleSummary::Of(every).mean, HarborUpdateBudgetMs, 3);
        table.Add("  scene updates, worst frame ms", u.max, 3);
        table.Add("  scene updates, 95th percentile ms", u.p95, 3);
        table.AddAtMost(fmt::format("  dispatch round for every porter at once, worst of {} ms", HarborDispatchRounds),
                        SampleSummary::Of(rounds).max, HarborDispatchBudgetMs, 3);
        const SampleSummary w = SampleSummary::Of(writing);
        table.Add(fmt::format("  frames that wrote the save: {}, worst ms", writing.size()), w.max, 3);
        table.AddAtMost(fmt::format("  on Low at {}x{}, draws", width, height), last.draws, HarborDrawBudget, 0);
        table.AddAtMost("  frame in full-screen passes", unitMs > 0 ? r.mean / unitMs : 0, HarborFrameBudgetUnits);
        table.Add("  frame, mean ms (95th percentile " + fmt::format("{:.3f}", r.p95) + ")", r.mean, 3);
    }

    World::Clear();
}

}  // namespace

void IslandBench::Run(BenchTable& table, int screenWidth, int screenHeight, double unitMs) {
    // The tier is stored as the player's choice, and the harbor loads and writes its save as it goes; the
    // bench keeps its preferences and saves out of the player's, so every run starts from a new harbor.
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / fmt::format("oranthe-bench-{}", static_cast<long>(getpid()));
    std::filesystem::create_directories(prefs);
    Preferences::LoadFrom(prefs / Preferences::FileName);
    const char* oldData = std::getenv("XDG_DATA_HOME");
    const bool hadData = oldData != nullptr;
    const std::string keptData = hadData ? oldData : "";
    setenv("XDG_DATA_HOME", prefs.c_str(), 1);
    // A new harbor would send its tutorial run out at once; the harbor is measured staying where it is.
    HarborGame::SkipFirstRun = true;
    GameScenes::Register();

    table.AddHeading("islands");
    MeasureSceneLoads(table, screenWidth, screenHeight);
    MeasureGeneration(table, screenWidth, screenHeight);
    for (const char* scene : {"Harbor", "Graybox"}) MeasureFrame(table, scene, screenWidth, screenHeight, unitMs);
    MeasureFullHarbor(table, screenWidth, screenHeight, unitMs);
    World::Clear();
    GraphicsQuality::Reset();
    HarborGame::SkipFirstRun = false;
    if (hadData)
        setenv("XDG_DATA_HOME", keptData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    std::filesystem::remove_all(prefs);
}

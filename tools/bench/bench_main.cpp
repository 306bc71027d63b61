// Measures the game on the machine at hand and prints one table: the renderer (the CPU cost of preparing a
// busy frame before the first GL call, and the time of one full-screen pass of the lit shader, the unit that
// frame times are divided by), the islands, and the sound.

#include "bench_table.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"
#include "island_bench.h"
#include "launch_bench.h"
#include "night_bench.h"
#include "sample_summary.h"
#include "sound_bench.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int ScreenWidth = 1280;
constexpr int ScreenHeight = 720;
constexpr int Renderers = 3000;
constexpr int GridColumns = 60;
constexpr float GridSpacing = 1.1f;
// The first ten frames of each measurement are drawn but not recorded, which keeps start-up work
// out of the means.
constexpr int WarmUpFrames = 10;
constexpr int MeasuredFrames = 120;
constexpr int FullScreenFrames = 60;
constexpr int Cascades = 2;
constexpr double CrowdDrawsPerPass = 5;
constexpr double CrowdPrepareBudgetMs = 1;

// Leaves a GL ES 3.0 context current and the renderer initialised, or prints the reason to stderr
// and returns false.
bool OpenContext() {
    // The last argument, 0, keeps a driver already set in the environment, so offscreen is only
    // the default. It must come before SDL_Init, which picks the driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fmt::print(stderr, "bench: no video ({})\n", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, ScreenWidth, ScreenHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) {
        fmt::print(stderr, "bench: no GL ES 3.0 context ({})\n", SDL_GetError());
        return false;
    }
    // An interval of 0 stops a buffer swap from waiting for the display, which would stretch the
    // timings to its refresh.
    SDL_GL_SetSwapInterval(0);
    std::string failure = Renderer::Init();
    if (!failure.empty()) {
        fmt::print(stderr, "bench: {}\n", failure);
        return false;
    }
    return true;
}

Camera& AddCamera(Vec3 position, Vec3 target) {
    SceneObject& o = World::CreateObject("Camera");
    o.SetPosition(position);
    o.LookAt(target);
    Camera& camera = o.AddComponent<Camera>();
    camera.fieldOfView = 50;
    camera.farClip = 300;
    return camera;
}

void AddSun() {
    SceneObject& sun = World::CreateObject("Sun");
    sun.SetEuler(Vec3(50, 30, 0));
    sun.AddComponent<Light>(Light::Type::Directional).intensity = 0.8f;
}

// The two vectors run in parallel: homes[i] is the resting place of objects[i]. The world owns the
// objects, so a crowd must not be used after the next World::Clear.
struct Crowd {
    std::vector<SceneObject*> objects;
    std::vector<Vec3> homes;
};

/// 3,000 renderers of the five primitives with one material, each with its own colour.
Crowd BuildCrowd() {
    auto material = std::make_shared<Material>("Corvane/StylizedLit", "Crowd");
    material->SetColor("_BaseColor", Math::Rgb(240, 210, 190));
    Crowd crowd;
    const Primitives::Shape shapes[] = {Primitives::Shape::Cube, Primitives::Shape::Sphere, Primitives::Shape::Cylinder,
                                        Primitives::Shape::Capsule, Primitives::Shape::Quad};
    // Rounds up so that a partly filled last row still counts: (3000 + 59) / 60 gives 50. The
    // halves subtracted below centre the grid near the origin, with x from -33 to 31.9 and z from
    // -27.5 to 26.4.
    int rows = (Renderers + GridColumns - 1) / GridColumns;
    for (int i = 0; i < Renderers; ++i) {
        SceneObject& o = Primitives::CreateObject(shapes[i % 5], "Crowd");
        int row = i / GridColumns;
        Vec3 home((static_cast<float>(i % GridColumns) - GridColumns * 0.5f) * GridSpacing, 0.5f,
                  (static_cast<float>(row) - static_cast<float>(rows) * 0.5f) * GridSpacing);
        o.SetPosition(home);
        o.SetLocalScale(Vec3(0.5f));
        auto* renderer = o.GetComponent<MeshRenderer>();
        // Skipping both pushes together keeps objects and homes the same length.
        if (renderer == nullptr) continue;
        renderer->SetSharedMaterial(material);
        // The sine spreads red over 0.2 to 1.0. The colour is set on the renderer, so the one
        // material stays shared.
        renderer->SetColor("_BaseColor", Color(0.6f + 0.4f * std::sin(static_cast<float>(i)), 0.8f, 0.9f, 1));
        crowd.objects.push_back(&o);
        crowd.homes.push_back(home);
    }
    return crowd;
}

// Places each object from its home and the frame number alone, so nothing drifts and a slow
// machine draws the same poses as a fast one. A frame counts as 1/60 s: the phase grows by 0.05,
// which turns an object by 2 degrees, and the bob stays within 0.3 of the home height.
void MoveCrowd(Crowd& crowd, int frame) {
    float t = static_cast<float>(frame) * (1.0f / 60.0f);
    for (std::size_t i = 0; i < crowd.objects.size(); ++i) {
        float phase = t * 3.0f + static_cast<float>(i) * 0.37f;
        crowd.objects[i]->SetPosition(crowd.homes[i] + Vec3(0, 0.3f * std::sin(phase), 0));
        crowd.objects[i]->SetEuler(Vec3(0, phase * 40.0f, 0));
    }
}

struct CrowdResult {
    SampleSummary prepare;
    SampleSummary gpu;
    int draws = 0;
    int passes = 0;
    long long triangles = 0;
};

// Draws 130 frames of the moving crowd and records the last 120. The world and the render settings
// are shared by all the measurements, so both are reset first; leftovers would otherwise be
// counted too. Times are summarised over the recorded frames, while draws and triangles come from
// the last one.
CrowdResult MeasureCrowd() {
    World::Clear();
    RenderSettings::Reset();
    // Fixing the cascades fixes the pass count reported below: two for shadows and one for the
    // camera.
    RenderSettings::Current().shadowCascades = Cascades;
    AddCamera(Vec3(0, 45, -50), Vec3(0, 0, 0));
    AddSun();
    Crowd crowd = BuildCrowd();
    World::RunStarts();
    std::vector<double> prepare;
    std::vector<double> gpu;
    CrowdResult result;
    for (int frame = 0; frame < WarmUpFrames + MeasuredFrames; ++frame) {
        MoveCrowd(crowd, frame);
        Renderer::RenderWorld(ScreenWidth, ScreenHeight);
        Renderer::Finish();
        if (frame < WarmUpFrames) continue;
        prepare.push_back(Renderer::LastFrame().prepareMs);
        gpu.push_back(Renderer::LastFrame().renderMs);
    }
    result.prepare = SampleSummary::Of(prepare);
    result.gpu = SampleSummary::Of(gpu);
    result.draws = Renderer::LastFrame().draws;
    result.triangles = Renderer::LastFrame().triangles;
    result.passes = 1 + Cascades;
    return result;
}

/// One quad of the lit shader over the whole screen, with shadows, a spot and fog, less a frame that only
/// clears: what the lit shader costs per screenful.
double MeasureFullScreenPass(bool withQuad) {
    // Returns the mean time of one kind of frame; the caller subtracts the result without the quad
    // from the result with it. Camera, sun and settings must stay the same in both, or the
    // difference would hold more than the quad and its beam.
    World::Clear();
    RenderSettings::Reset();
    RenderSettings::Current().fogMode = FogMode::Linear;
    // Looking exactly straight down would put the view direction parallel to the up axis, where a
    // look-at has no defined roll; the 0.001 in z settles it.
    Camera& camera = AddCamera(Vec3(0, 10, 0), Vec3(0, 0, 0.001f));
    camera.orthographic = true;
    camera.orthographicSize = 4;
    AddSun();
    if (withQuad) {
        SceneObject& quad = Primitives::CreateObject(Primitives::Shape::Quad, "Screen");
        quad.SetEuler(Vec3(90, 0, 0));
        // Taking the size of 4 as half the height, the view is 8 units by about 14.2 at 16:9, so a
        // quad 20 on a side covers it all.
        quad.SetLocalScale(Vec3(20, 20, 1));
        auto material = std::make_shared<Material>("Corvane/StylizedLit", "Screen");
        if (auto* renderer = quad.GetComponent<MeshRenderer>()) renderer->SetSharedMaterial(material);
        SceneObject& beam = World::CreateObject("Beam");
        beam.SetPosition(Vec3(0, 5, 0));
        beam.SetEuler(Vec3(90, 0, 0));
        beam.AddComponent<Light>(Light::Type::Spot).range = 20;
    }
    World::RunStarts();
    std::vector<double> samples;
    for (int frame = 0; frame < WarmUpFrames + FullScreenFrames; ++frame) {
        auto start = std::chrono::steady_clock::now();
        Renderer::RenderWorld(ScreenWidth, ScreenHeight);
        Renderer::Finish();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (frame >= WarmUpFrames) samples.push_back(ms);
    }
    return SampleSummary::Of(samples).mean;
}

}  // namespace

// Exits with 0 when every budget is kept, 1 when no context could be opened and 2 when a figure
// missed its budget.
int main(int argc, char** argv) {
    Log::SetQuiet(true);
    if (!OpenContext()) return 1;
    // "night" runs the busy night alone; "night-undrawn" also leaves out its drawing, for a profiler.
    const std::string only = argc > 1 ? argv[1] : "";
    if (only == "night" || only == "night-undrawn") {
        const bool draw = only == "night";
        BenchTable table;
        // Arguments are evaluated before the call, so the full-screen passes and their
        // World::Clear are over before the night begins. Without drawing, the unit is passed as 0.
        NightBench::Run(table, ScreenWidth, ScreenHeight,
                        draw ? std::max(0.0, MeasureFullScreenPass(true) - MeasureFullScreenPass(false)) : 0, draw);
        table.Print();
        World::Clear();
        Renderer::Shutdown();
        return table.AllWithinBudget() ? 0 : 2;
    }
    CrowdResult crowd = MeasureCrowd();
    double lit = MeasureFullScreenPass(true);
    double clear = MeasureFullScreenPass(false);
    // Timing noise can make the clearing frame the slower one; the clamp then gives 0 rather than
    // a negative unit, and the division by it below is skipped.
    double unit = std::max(0.0, lit - clear);

    BenchTable table;
    table.AddHeading(fmt::format("renderer: {} | {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                                 reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
    table.Add("moving renderers (5 meshes, 1 material)", Renderers, 0);
    table.Add("passes (shadow cascades + camera)", crowd.passes, 0);
    table.Add("draws in the frame", crowd.draws, 0);
    // The cast keeps the fraction: 15 draws over 3 passes is 5.0 and just meets the budget, while
    // 16 is 5.33 and misses it.
    table.AddAtMost("draws per pass", static_cast<double>(crowd.draws) / crowd.passes, CrowdDrawsPerPass, 1);
    table.Add("triangles in the frame", static_cast<double>(crowd.triangles), 0);
    table.AddAtMost("CPU before the GL calls, mean ms", crowd.prepare.mean, CrowdPrepareBudgetMs, 3);
    table.Add("CPU before the GL calls, 95th percentile ms", crowd.prepare.p95, 3);
    table.Add("CPU before the GL calls, worst ms", crowd.prepare.max, 3);
    table.Add("GL calls until finished, mean ms", crowd.gpu.mean, 3);
    table.Add("full-screen lit pass at 1280x720, ms (the unit)", unit, 3);
    table.Add("  of which a frame that only clears, ms", clear, 3);
    table.Add("crowd frame in units", unit > 0 ? (crowd.prepare.mean + crowd.gpu.mean) / unit : 0.0);

    IslandBench::Run(table, ScreenWidth, ScreenHeight, unit);
    NightBench::Run(table, ScreenWidth, ScreenHeight, unit);
    SoundBench::Run(table);
    LaunchBench::Run(table);
    table.Print();
    World::Clear();
    Renderer::Shutdown();
    return table.AllWithinBudget() ? 0 : 2;
}

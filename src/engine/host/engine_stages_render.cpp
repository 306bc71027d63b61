// The renderer's stages of the frame.

#include "engine/gui/gui_batch.h"
#include "engine/host/engine_stages.h"
#include "engine/render/renderer.h"

// The renderer is built beside the host, and its header came first; until its source is part of the build
// these stages draw nothing, as a frame without a window does.
#if __has_include("engine/render/renderer.cpp")
#define ORANTHE_WITH_RENDERER 1
#if __has_include("engine/gui/gui.h")
#include "engine/gui/gui.h"
#define ORANTHE_GUI_BATCH 1
#endif
#endif

#ifdef ORANTHE_WITH_RENDERER

std::string EngineStages::StartRenderer() {
    return Renderer::Init();
}

void EngineStages::StopRenderer() {
    Renderer::Shutdown();
}

void EngineStages::SetRenderEnabled(bool enabled) {
    Renderer::SetEnabled(enabled);
}

void EngineStages::RenderWorld(int width, int height) {
    Renderer::RenderWorld(width, height);
}

void EngineStages::RenderGui(int width, int height) {
#ifdef ORANTHE_GUI_BATCH
    Renderer::RenderGui(Gui::Batch(), width, height);
#else
    static const GuiBatch nothing;
    Renderer::RenderGui(nothing, width, height);
#endif
}

void EngineStages::Finish() {
    Renderer::Finish();
}

std::vector<std::uint8_t> EngineStages::ReadPixels(int width, int height) {
    return Renderer::ReadPixels(width, height);
}

FrameStats EngineStages::Stats() {
    return Renderer::LastFrame();
}

#else

std::string EngineStages::StartRenderer() {
    return {};
}

void EngineStages::StopRenderer() {}

void EngineStages::SetRenderEnabled(bool) {}

void EngineStages::RenderWorld(int, int) {}

void EngineStages::RenderGui(int, int) {}

void EngineStages::Finish() {}

std::vector<std::uint8_t> EngineStages::ReadPixels(int, int) {
    return {};
}

FrameStats EngineStages::Stats() {
    return {};
}

#endif

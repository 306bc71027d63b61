// The renderer's stages of the frame.

#include "engine/gui/gui.h"
#include "engine/host/engine_stages.h"
#include "engine/render/renderer.h"

std::string EngineStages::StartRenderer() {
    return Renderer::Init();
}

// Host calls this before deleting the GL context, and only when one exists.
void EngineStages::StopRenderer() {
    Renderer::Shutdown();
}

void EngineStages::SetRenderEnabled(bool enabled) {
    Renderer::SetEnabled(enabled);
}

void EngineStages::RenderWorld(int width, int height) {
    Renderer::RenderWorld(width, height);
}

// Draws the batch as the GUI holds it now, so RunGui has to come first in the frame, as FrameLoop
// does it.
void EngineStages::RenderGui(int width, int height) {
    Renderer::RenderGui(Gui::Batch(), width, height);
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

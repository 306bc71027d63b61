/*
 * Defaults defined here because the header only forward-declares their result types.
 */
#include "engine/host/frame_stages.h"

#include "engine/host/screen_text.h"
#include "engine/render/renderer.h"

std::vector<ScreenText> FrameStages::Texts() {
    return {};
}

FrameStats FrameStages::Stats() {
    return {};
}

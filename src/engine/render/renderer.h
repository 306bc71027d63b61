#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GuiBatch;

/// What the last frame cost the GPU side, for the play-test driver's stats and the benchmark.
struct FrameStats {
    int draws = 0;
    long long triangles = 0;
    /// CPU milliseconds spent preparing the frame before the first GL call.
    double prepareMs = 0;
    /// CPU milliseconds from the first GL call until the frame is finished.
    double renderMs = 0;
};

/// The host's entry to drawing. Every camera in the scene draws in depth order, then the GUI on top.
/// Without a GL context (Init never succeeded, or SetEnabled(false)) the frame still gathers what it would
/// draw, so culling and batching run, but no GL call is made.
class Renderer {
public:
    /// Sets GL up on the current context. The context must be OpenGL ES 3.0 or newer (preferred), or desktop
    /// OpenGL 3.3 core or newer, and its default framebuffer needs 24 bits of depth (8 of stencil are
    /// welcome but unused); vsync and multisampling are the host's choice. Returns an empty string on
    /// success; on failure returns the reason, for one clear line to the player, and the renderer stays
    /// without a context.
    static std::string Init();
    static void Shutdown();
    static bool HasContext();

    /// The play-test driver turns GL work off between screenshots to run quickly.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    /// Draws the world's cameras into a framebuffer of this size in pixels.
    static void RenderWorld(int framebufferWidth, int framebufferHeight);
    static void RenderGui(const GuiBatch& batch, int framebufferWidth, int framebufferHeight);
    /// Waits until the GPU is done, so render_ms and screenshots see the finished frame.
    static void Finish();

    /// The frame's pixels, RGBA from the top row. Empty without a context.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);

    static const FrameStats& LastFrame();
    static void ResetStats();
};

#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct FrameStats;
struct InputEvent;
struct ScreenText;

/// The parts of a frame and of start-up that belong to the renderer, the GUI, the mixer and the stored
/// preferences. The host calls them at their places in the frame; tests put their own in to watch the order.
/// The defaults do nothing, which is a frame without a window.
class FrameStages {
public:
    virtual ~FrameStages() = default;
    /// Starts, on workers, what the later stages can prepare without a window; called before the window
    /// opens, which keeps the main thread waiting on the system for a good while.
    virtual void StartAhead() {}

    /// Reads the stored preferences; damaged ones leave the defaults in place.
    virtual void LoadPreferences() {}
    /// Gets the GUI ready: its fonts and the system clipboard. The reason when the game's Chinese text cannot
    /// be drawn (no installed font covers it), else empty.
    virtual std::string OpenGui() { return {}; }
    /// Opens the sound device. Without one the game runs silent; that is not a failure.
    virtual void OpenAudio() {}
    virtual void CloseAudio() {}

    /// Sets drawing up on the current GL context; the reason on failure.
    virtual std::string StartRenderer() { return {}; }
    virtual void StopRenderer() {}
    /// Off, a frame still runs everything but the GL calls.
    virtual void SetRenderEnabled(bool) {}

    /// An input event of this frame, for the GUI.
    virtual void FeedGui(const InputEvent&) {}
    /// The GUI's layout, input and paint passes, for a framebuffer of this size.
    virtual void RunGui(int, int) {}
    /// Where the caret of the focused text field is (x, y, width, height in pixels from the top left), so
    /// the input method's candidate box opens beside it; nothing when no field has the focus.
    virtual std::optional<Vec4> CaretRect() { return std::nullopt; }
    /// The texts that the last paint pass drew.
    virtual std::vector<ScreenText> Texts();

    virtual void RenderWorld(int, int) {}
    virtual void RenderGui(int, int) {}
    /// Waits for the GPU, so timings and screenshots see the finished frame.
    virtual void Finish() {}
    /// The frame's pixels, RGBA from the top row; empty when nothing was drawn.
    virtual std::vector<std::uint8_t> ReadPixels(int, int) { return {}; }
    /// Draws and triangles of the last frame.
    virtual FrameStats Stats();
};

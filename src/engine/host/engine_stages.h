#pragma once

#include "engine/host/frame_stages.h"

#include <future>

/// The frame's stages as the engine itself provides them: the renderer, the GUI, the mixer and the stored
/// preferences. This is the one place where the host reaches those parts.
class EngineStages : public FrameStages {
public:
    void StartAhead() override;
    void LoadPreferences() override;
    std::string OpenGui() override;
    void OpenAudio() override;
    void CloseAudio() override;

    std::string StartRenderer() override;
    void StopRenderer() override;
    void SetRenderEnabled(bool enabled) override;

    void FeedGui(const InputEvent& event) override;
    void RunGui(int width, int height) override;
    std::optional<Vec4> CaretRect() override;
    std::vector<ScreenText> Texts() override;

    void RenderWorld(int width, int height) override;
    void RenderGui(int width, int height) override;
    void Finish() override;
    std::vector<std::uint8_t> ReadPixels(int width, int height) override;
    FrameStats Stats() override;

private:
    /// The search for the GUI's font, begun while the window opens: the first question put to the system's
    /// font configuration reads all of it, and all of its caches or, where they are stale, the fonts.
    std::future<void> fontSearch;
    /// The GUI follows one finger, the first down, as it would one mouse.
    std::optional<long long> guiFinger;
    /// The GUI's pointer in pixels from the top left, for drags and the wheel.
    Vec2 guiPointer{0};
};

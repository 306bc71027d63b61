#pragma once

#include "engine/core/math.h"
#include "engine/host/screen_text.h"
#include "engine/input/input_event.h"
#include "play_options.h"
#include "script.h"

#include <optional>
#include <string>
#include <vector>

/// Plays a script on the running game in fixed steps of 1/60 s, acting only through input events and
/// looking only at what the last frame drew.
class Driver {
public:
    static constexpr float Step = 1.0f / 60.0f;

    Driver(const PlayOptions& playOptions, const std::vector<ScriptLine>& script)
        : options(playOptions), lines(script) {}

    /// Runs the lines from `first` on. Returns the exit status; a restart line stops early and leaves its
    /// index in RestartAt.
    int Run(std::size_t first);
    std::optional<std::size_t> RestartAt() const { return restartAt; }

private:
    struct Totals {
        int frames = 0;
        double updateMs = 0;
        double guiMs = 0;
        double renderMs = 0;
        double draws = 0;
        double triangles = 0;
        double objects = 0;
    };

    bool Execute(const Command& command);
    bool Frame();
    bool Frames(float seconds);
    bool Fail(std::string reason);

    bool Click(const Target& target, MouseButton button);
    bool Hover(const Target& target);
    bool Press(const Target& target);
    bool Release();
    bool Drag(const Target& from, const Target& to);
    bool Key(const std::string& name, float holdSeconds);
    bool Touch(const Command& command);
    bool Monkey(int frames);
    bool Shot(const std::string& file);
    void Stats();
    void PrintTexts() const;

    std::optional<Vec2> Resolve(const Target& target);
    bool HasText(const std::string& text) const;
    /// Script pixels from the top left to the game's pixels from the bottom left.
    Vec2 Screen(Vec2 topLeft) const;
    void Pointer(InputEvent::Type mouse, InputEvent::Type touch, Vec2 topLeft, MouseButton button);

    const PlayOptions& options;
    const std::vector<ScriptLine>& lines;
    std::optional<std::size_t> restartAt;
    std::vector<ScreenText> texts;
    std::string failure;
    std::vector<std::string> loggedErrors;
    std::optional<Vec2> pressedAt;
    bool measuring = false;
    std::size_t lastStats = 0;
    Totals totals;
};

#pragma once

#include "engine/core/math.h"
#include "engine/input/input_event.h"
#include "engine/input/touch.h"

#include <string>
#include <string_view>
#include <vector>

/// The keyboard, the mouse and the fingers as this frame sees them. The host begins each frame and then
/// applies that frame's events; everything reads the same state until the next frame. A touch never shows
/// up as a mouse event: code that wants both asks for both.
class Input {
public:
    /// Keys by their usual names ("Space", "Escape", "R", "Left Shift"); an unknown name is never down.
    static bool KeyDown(std::string_view name);
    static bool KeyHeld(std::string_view name);
    static bool KeyUp(std::string_view name);
    /// Whether the name is one of the keys' usual names, as scripts and settings spell them.
    static bool KnownKeyName(std::string_view name);

    /// False on phones; every mouse read below is then at rest.
    static bool MousePresent();
    /// Screen pixels from the bottom left.
    static Vec2 MousePosition() { return mousePosition; }
    /// Movement of the mouse in this frame.
    static Vec2 MouseDelta() { return mouseDelta; }
    static bool ButtonDown(MouseButton button);
    static bool ButtonHeld(MouseButton button);
    static bool ButtonUp(MouseButton button);
    /// Wheel notches this frame; y above 0 rolls away from the player.
    static Vec2 Wheel() { return wheel; }

    /// Fingers in the order they touched down, lifted ones included for the frame of the lift. Fingers
    /// are always tracked; there is nothing to switch on.
    static const std::vector<Touch>& Touches() { return touches; }
    static int TouchCount() { return static_cast<int>(touches.size()); }
    /// The finger with that id, or null.
    static const Touch* FindTouch(long long id);

    /// Text typed this frame, in UTF-8.
    static const std::string& TypedText() { return typed; }

    /// Starts a frame: what went down or up last frame is no longer new, lifted fingers leave the list.
    static void BeginFrame();
    static void Apply(const InputEvent& event);
    /// Forgets everything, as after losing the foreground, and between tests.
    static void Reset();

private:
    static constexpr int ButtonCount = 3;

    static inline std::vector<std::string> held;
    static inline std::vector<std::string> pressed;
    static inline std::vector<std::string> released;
    static inline Vec2 mousePosition{0};
    static inline Vec2 mouseDelta{0};
    static inline Vec2 wheel{0};
    static inline bool buttonHeld[ButtonCount] = {};
    static inline bool buttonPressed[ButtonCount] = {};
    static inline bool buttonReleased[ButtonCount] = {};
    static inline std::vector<Touch> touches;
    static inline std::string typed;
};

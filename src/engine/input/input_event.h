#pragma once

#include "engine/core/math.h"

#include <string>

enum class MouseButton { Left, Right, Middle };

/// One thing the player did, already in the game's terms: positions in screen pixels from the bottom left,
/// keys by their usual names ("Space", "Escape", "R"). The host makes these from the window's events and the
/// play-test driver makes them itself, so both go through the same path into Input and the GUI.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        /// Text typed or committed by an input method.
        Text,
        /// The input method's text still being composed; empty when composing ends.
        Composition,
    };

    Type type = Type::MouseMove;
    /// The key's name for key events; the text for Text and Composition.
    std::string text;
    Vec2 position{0};
    MouseButton button = MouseButton::Left;
    long long finger = 0;
    /// Wheel notches: y up is away from the player.
    Vec2 wheel{0};
    /// For Composition: where the input method's cursor sits in the composed text, in characters.
    int cursor = 0;
    /// A key held down long enough for the system to repeat it.
    bool repeat = false;

    bool IsTouch() const {
        return type == Type::TouchDown || type == Type::TouchMove || type == Type::TouchUp || type == Type::TouchCancel;
    }
    bool IsPointer() const {
        return IsTouch() || type == Type::MouseMove || type == Type::MouseDown || type == Type::MouseUp;
    }
};

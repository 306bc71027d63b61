#pragma once

#include "engine/core/math.h"

#include <string>

enum class GuiEventType {
    PointerDown,
    PointerUp,
    PointerMove,
    /// A move while a button is held.
    PointerDrag,
    Wheel,
    KeyDown,
    KeyUp,
    /// Text typed or committed by an input method.
    Text,
    /// The input method's text being composed, not yet committed.
    Composition,
    Layout,
    Paint,
    /// An event that a control has taken; the controls after it see this type instead.
    Used,
};

/// The keys the GUI itself acts on; the host maps its own keys to these, and any other to Other.
enum class GuiKey { None, Left, Right, Up, Down, Home, End, Backspace, Delete, Return, Escape, Tab, A, C, V, X, Other };

/// One thing that happened, as the host feeds it and as the controls of a pass see it.
struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
    /// The type it was fed as, which stays when the event is used.
    GuiEventType rawType = GuiEventType::Layout;
    /// Fed in framebuffer pixels from the top left; inside the GUI, in GUI units before any matrix.
    /// Gui::MousePosition gives it in the coordinates of the code that asks.
    Vec2 position{0};
    /// The movement of a drag, and for the wheel the scroll: positive y scrolls the content up so that
    /// later lines come into view.
    Vec2 delta{0};
    /// 0 left (and every touch), 1 right, 2 middle.
    int button = 0;
    bool touch = false;
    GuiKey key = GuiKey::None;
    bool shift = false;
    bool control = false;
    /// Typed text, or the composition; for a composition the caret is `cursor` characters into it.
    std::string text;
    int cursor = 0;

    /// Takes the event, so that the controls that follow leave it alone.
    void Use() { type = GuiEventType::Used; }
    bool IsPointer() const {
        return rawType == GuiEventType::PointerDown || rawType == GuiEventType::PointerUp ||
               rawType == GuiEventType::PointerMove || rawType == GuiEventType::PointerDrag ||
               rawType == GuiEventType::Wheel;
    }

    static GuiEvent PointerDown(Vec2 pixels, int button = 0, bool touch = false);
    static GuiEvent PointerUp(Vec2 pixels, int button = 0, bool touch = false);
    static GuiEvent PointerMove(Vec2 pixels, bool touch = false);
    static GuiEvent Wheel(Vec2 pixels, Vec2 scroll);
    static GuiEvent KeyDown(GuiKey key, bool shift = false, bool control = false);
    static GuiEvent KeyUp(GuiKey key);
    static GuiEvent Typed(std::string text);
    static GuiEvent Composition(std::string text, int cursor);
};

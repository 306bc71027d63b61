/*
 * Builds the events that the host feeds to the GUI, each filled only with the fields its kind
 * needs and the rest left at their defaults. Every one starts in Make, and those with a position
 * pass through Pointer.
 */
#include "engine/gui/gui_event.h"

namespace {

GuiEvent Make(GuiEventType type) {
    GuiEvent e;
    // Both start equal; Use later changes only type, so rawType still tells what was fed.
    e.type = e.rawType = type;
    return e;
}

GuiEvent Pointer(GuiEventType type, Vec2 pixels, int button, bool touch) {
    GuiEvent e = Make(type);
    e.position = pixels;
    // A touch counts as the left button whatever was passed, so controls that test for button 0
    // answer to it.
    e.button = touch ? 0 : button;
    e.touch = touch;
    return e;
}

}  // namespace

GuiEvent GuiEvent::PointerDown(Vec2 pixels, int button, bool touch) {
    return Pointer(GuiEventType::PointerDown, pixels, button, touch);
}

GuiEvent GuiEvent::PointerUp(Vec2 pixels, int button, bool touch) {
    return Pointer(GuiEventType::PointerUp, pixels, button, touch);
}

GuiEvent GuiEvent::PointerMove(Vec2 pixels, bool touch) {
    return Pointer(GuiEventType::PointerMove, pixels, 0, touch);
}

GuiEvent GuiEvent::Wheel(Vec2 pixels, Vec2 scroll) {
    GuiEvent e = Pointer(GuiEventType::Wheel, pixels, 0, false);
    e.delta = scroll;
    return e;
}

GuiEvent GuiEvent::KeyDown(GuiKey key, bool shift, bool control) {
    GuiEvent e = Make(GuiEventType::KeyDown);
    e.key = key;
    e.shift = shift;
    e.control = control;
    return e;
}

GuiEvent GuiEvent::KeyUp(GuiKey key) {
    GuiEvent e = Make(GuiEventType::KeyUp);
    e.key = key;
    return e;
}

GuiEvent GuiEvent::Typed(std::string text) {
    GuiEvent e = Make(GuiEventType::Text);
    e.text = std::move(text);
    return e;
}

GuiEvent GuiEvent::Composition(std::string text, int cursor) {
    GuiEvent e = Make(GuiEventType::Composition);
    e.text = std::move(text);
    e.cursor = cursor;
    return e;
}

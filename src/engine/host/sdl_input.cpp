/*
 * Each SDL event becomes at most one InputEvent, appended to the caller's list. Positions change
 * units on the way: mouse points are scaled by the ratio of framebuffer to window size, finger
 * fractions by the framebuffer size alone, and both are flipped so that y grows upward. Events
 * without a meaning for the game leave the list untouched. No state is kept between calls; the
 * window scale comes in with each one.
 */
#include "engine/host/sdl_input.h"

#include "engine/input/input_event.h"

#include <SDL.h>

#include <optional>

namespace {

/// Window points from the top left to framebuffer pixels from the bottom left.
Vec2 MousePixels(int x, int y, const WindowScale& scale) {
    // The lower bound of 1 avoids a division by zero for a window without size. With a window of
    // 800 by 600 points and a framebuffer of 1600 by 1200 pixels, the point (100, 50) becomes
    // (200, 1100).
    const float sx = static_cast<float>(scale.pixelWidth) / static_cast<float>(std::max(scale.windowWidth, 1));
    const float sy = static_cast<float>(scale.pixelHeight) / static_cast<float>(std::max(scale.windowHeight, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(scale.pixelHeight) - static_cast<float>(y) * sy};
}

/// Fingers come in 0..1 of the window from the top left.
Vec2 FingerPixels(float x, float y, const WindowScale& scale) {
    // The window's size in points plays no part here: a finger at (0.5, 0.25) on 1000 by 800
    // pixels lands at (500, 600).
    return {x * static_cast<float>(scale.pixelWidth), (1.0f - y) * static_cast<float>(scale.pixelHeight)};
}

// Other buttons have no counterpart in MouseButton, so they come back empty and Translate drops
// the event.
std::optional<MouseButton> Button(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: return std::nullopt;
    }
}

}  // namespace

void SdlInput::Translate(const SDL_Event& event, const WindowScale& scale, std::vector<InputEvent>& out) {
    using Type = InputEvent::Type;
    InputEvent e;
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        e.type = event.type == SDL_KEYDOWN ? Type::KeyDown : Type::KeyUp;
        e.text = SDL_GetKeyName(event.key.keysym.sym);
        e.repeat = event.key.repeat != 0;
        // SDL gives an empty name to a key it cannot name. Input tells keys apart by name alone,
        // so such keys would all count as one.
        if (e.text.empty()) return;
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        e.type = Type::MouseMove;
        e.position = MousePixels(event.motion.x, event.motion.y, scale);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) return;
        const std::optional<MouseButton> button = Button(event.button.button);
        if (!button) return;
        e.type = event.type == SDL_MOUSEBUTTONDOWN ? Type::MouseDown : Type::MouseUp;
        e.button = *button;
        e.position = MousePixels(event.button.x, event.button.y, scale);
        break;
    }
    case SDL_MOUSEWHEEL: {
        if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
        // A flipped direction means the system has already reversed the amounts; multiplying by -1
        // undoes that, so y above 0 is away from the player under either setting.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        e.type = Type::Wheel;
        e.wheel = Vec2(event.wheel.preciseX, event.wheel.preciseY) * flip;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        e.type = event.type == SDL_FINGERDOWN ? Type::TouchDown
                 : event.type == SDL_FINGERUP ? Type::TouchUp
                                              : Type::TouchMove;
        e.finger = static_cast<long long>(event.tfinger.fingerId);
        e.position = FingerPixels(event.tfinger.x, event.tfinger.y, scale);
        break;
    case SDL_TEXTINPUT:
        e.type = Type::Text;
        e.text = event.text.text;
        break;
    case SDL_TEXTEDITING:
        e.type = Type::Composition;
        e.text = event.edit.text;
        e.cursor = event.edit.start;
        break;
    case SDL_TEXTEDITING_EXT:
        // A composition too long for the short event comes in a buffer that the receiver frees.
        e.type = Type::Composition;
        // Assigning a null pointer to a string is undefined, so a missing buffer leaves the text
        // empty. The copy has to be made before the buffer is freed.
        if (event.editExt.text != nullptr) e.text = event.editExt.text;
        e.cursor = event.editExt.start;
        SDL_free(event.editExt.text);
        break;
    default: return;
    }
    out.push_back(std::move(e));
}

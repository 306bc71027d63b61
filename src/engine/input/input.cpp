/*
 * Folds a frame's events into static state that the query methods read. BeginFrame has to run
 * before the frame's events: it clears what lasts one frame (presses, releases, mouse and wheel
 * movement, typed text) and keeps what spans frames (held keys and buttons, the mouse position,
 * fingers still down). Apply then adds events one at a time, so a key pressed and released within
 * one frame reports both. Reset drops both kinds of state at once.
 */
#include "engine/input/input.h"

#include "engine/core/time.h"
#include "engine/input/device_info.h"

#include <SDL.h>

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Remove(std::vector<std::string>& names, std::string_view name) {
    names.erase(std::remove(names.begin(), names.end(), name), names.end());
}

// The enum's order is the array index: Left 0, Right 1, Middle 2. A further button needs a larger
// ButtonCount.
int Index(MouseButton button) {
    return static_cast<int>(button);
}

}  // namespace

bool Input::KeyDown(std::string_view name) {
    return Contains(pressed, name);
}

bool Input::KeyHeld(std::string_view name) {
    return Contains(held, name);
}

bool Input::KeyUp(std::string_view name) {
    return Contains(released, name);
}

bool Input::KnownKeyName(std::string_view name) {
    // The copy supplies the terminating zero that SDL needs and a string_view need not have.
    return !name.empty() && SDL_GetKeyFromName(std::string(name).c_str()) != SDLK_UNKNOWN;
}

bool Input::MousePresent() {
    return DeviceInfo::Current().mouse;
}

bool Input::ButtonDown(MouseButton button) {
    return buttonPressed[Index(button)];
}

bool Input::ButtonHeld(MouseButton button) {
    return buttonHeld[Index(button)];
}

bool Input::ButtonUp(MouseButton button) {
    return buttonReleased[Index(button)];
}

// The pointer leads into the touch list, so it must not be kept past the next BeginFrame, Apply or
// Reset, which can move or remove the entries.
const Touch* Input::FindTouch(long long id) {
    for (const Touch& touch : touches)
        if (touch.id == id) return &touch;
    return nullptr;
}

void Input::BeginFrame() {
    pressed.clear();
    released.clear();
    mouseDelta = Vec2(0);
    wheel = Vec2(0);
    std::fill(std::begin(buttonPressed), std::end(buttonPressed), false);
    std::fill(std::begin(buttonReleased), std::end(buttonReleased), false);
    typed.clear();
    // Lifted fingers have to go before the loop below, which would otherwise turn their Ended or
    // Canceled into Stationary and make them active again.
    std::erase_if(touches, [](const Touch& touch) { return !touch.Active(); });
    for (Touch& touch : touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = Vec2(0);
    }
}

void Input::Apply(const InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
    case Type::KeyDown:
        // A repeat is the same key still held, not a new press.
        if (event.repeat || Contains(held, event.text)) break;
        held.push_back(event.text);
        pressed.push_back(event.text);
        break;
    case Type::KeyUp:
        // A release without a known press, as when Reset came in between, is not reported.
        if (!Contains(held, event.text)) break;
        Remove(held, event.text);
        released.push_back(event.text);
        break;
    case Type::MouseMove:
        // Summed rather than set, so that several moves in one frame all count: from (10, 10) to
        // (15, 10) and on to (15, 18) gives (5, 8).
        mouseDelta += event.position - mousePosition;
        mousePosition = event.position;
        break;
    case Type::MouseDown:
        mouseDelta += event.position - mousePosition;
        mousePosition = event.position;
        // Reads the held flag before the next line sets it; a second down without an up between
        // them is no new press.
        if (!buttonHeld[Index(event.button)]) buttonPressed[Index(event.button)] = true;
        buttonHeld[Index(event.button)] = true;
        break;
    case Type::MouseUp:
        mouseDelta += event.position - mousePosition;
        mousePosition = event.position;
        if (buttonHeld[Index(event.button)]) buttonReleased[Index(event.button)] = true;
        buttonHeld[Index(event.button)] = false;
        break;
    case Type::Wheel: wheel += event.wheel; break;
    case Type::TouchDown: {
        // A finger id the system reuses before we saw the old one lift starts over as a new touch.
        std::erase_if(touches, [&](const Touch& touch) { return touch.id == event.finger; });
        Touch touch;
        touch.id = event.finger;
        touch.position = touch.startPosition = event.position;
        touch.startTime = Time::UnscaledNow();
        touches.push_back(touch);
        break;
    }
    case Type::TouchMove:
    case Type::TouchUp:
    case Type::TouchCancel:
        for (Touch& touch : touches) {
            // Events for a finger that never went down or has already lifted are ignored, so an
            // Ended touch cannot become Moved.
            if (touch.id != event.finger || !touch.Active()) continue;
            touch.delta += event.position - touch.position;
            touch.position = event.position;
            if (event.type == Type::TouchMove) {
                // A finger that moved in the frame it touched down is still beginning.
                if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
            } else {
                // This replaces Began too: a tap that starts and ends within one frame is seen
                // only as Ended, with startPosition and startTime still telling where and when it
                // began.
                touch.phase = event.type == Type::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
                touch.endTime = Time::UnscaledNow();
            }
        }
        break;
    case Type::Text: typed += event.text; break;
    case Type::Composition: break;
    }
}

// Held keys and buttons vanish without a release, so code waiting for KeyUp or ButtonUp does not
// get one from this.
void Input::Reset() {
    held.clear();
    pressed.clear();
    released.clear();
    mousePosition = mouseDelta = wheel = Vec2(0);
    std::fill(std::begin(buttonHeld), std::end(buttonHeld), false);
    std::fill(std::begin(buttonPressed), std::end(buttonPressed), false);
    std::fill(std::begin(buttonReleased), std::end(buttonReleased), false);
    touches.clear();
    typed.clear();
}

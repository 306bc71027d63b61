#pragma once

#include <vector>

struct InputEvent;
union SDL_Event;

/// The window's size in the system's points and in framebuffer pixels; they differ on HiDPI screens.
struct WindowScale {
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
};

/// Turns the window system's input events into the game's. Mouse events that the system made up from a
/// touch give nothing, so a finger is only ever a touch.
class SdlInput {
public:
    /// Appends what the event means to the game; nothing for events that are not input. A long
    /// composition's buffer is freed here, so each event is translated once.
    static void Translate(const SDL_Event& event, const WindowScale& scale, std::vector<InputEvent>& out);
};

// The GUI's stages of the frame, and the font check at start.

#include "engine/gui/font_finder.h"
#include "engine/gui/gui.h"
#include "engine/host/engine_stages.h"
#include "engine/host/host.h"
#include "engine/host/screen_text.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

namespace {

/// The GUI takes positions in pixels from the top left.
Vec2 TopLeft(Vec2 bottomLeft) {
    // Flips y against the screen height: on a screen 1080 pixels high, a y of 1000 from the bottom
    // becomes 80 from the top.
    return {bottomLeft.x, static_cast<float>(DeviceInfo::Current().screenHeight) - bottomLeft.y};
}

}  // namespace

#include <SDL.h>

#include <string>
#include <system_error>

namespace {

struct KeyName {
    const char* name;
    GuiKey key;
};
// Names must match exactly, and both enter keys map to Return. The letters listed are the ones
// TextEditor uses as shortcuts with control held.
constexpr KeyName GuiKeys[] = {
    {"Left", GuiKey::Left},
    {"Right", GuiKey::Right},
    {"Up", GuiKey::Up},
    {"Down", GuiKey::Down},
    {"Home", GuiKey::Home},
    {"End", GuiKey::End},
    {"Backspace", GuiKey::Backspace},
    {"Delete", GuiKey::Delete},
    {"Return", GuiKey::Return},
    {"Keypad Enter", GuiKey::Return},
    {"Escape", GuiKey::Escape},
    {"Tab", GuiKey::Tab},
    {"A", GuiKey::A},
    {"C", GuiKey::C},
    {"V", GuiKey::V},
    {"X", GuiKey::X},
};

// A name outside the table becomes Other, so the GUI still receives an event for that key.
GuiKey ToGuiKey(const std::string& name) {
    for (const KeyName& key : GuiKeys)
        if (name == key.name) return key.key;
    return GuiKey::Other;
}

bool ShiftHeld() {
    return Input::KeyHeld("Left Shift") || Input::KeyHeld("Right Shift");
}

bool ControlHeld() {
    return Input::KeyHeld("Left Ctrl") || Input::KeyHeld("Right Ctrl");
}

// Any button other than right or middle counts as 0, the same index touches use.
int ButtonIndex(MouseButton button) {
    return button == MouseButton::Right ? 1 : button == MouseButton::Middle ? 2 : 0;
}

// Starts from a move event and overwrites both type fields, so that neither still says move. The
// delta is in pixels with y growing downwards: from (100, 200) to (110, 190) it is (10, -10).
GuiEvent Drag(Vec2 from, Vec2 to, bool touch) {
    GuiEvent event = GuiEvent::PointerMove(to, touch);
    event.type = event.rawType = GuiEventType::PointerDrag;
    event.delta = to - from;
    return event;
}

}  // namespace

void EngineStages::StartAhead() {
    try {
        // The result of the search is discarded; the worker runs it for what the font
        // configuration keeps in the process. The future must be stored, since one returned by
        // std::async waits in its destructor and a temporary would block here.
        fontSearch = std::async(std::launch::async, [] {
            std::string ignored;
            FontFinder::ForText(FontFinder::ChineseSample, ignored);
        });
    } catch (const std::system_error&) {
        // Without a thread to spare the GUI searches when it opens, as it always could.
    }
}

std::string EngineStages::OpenGui() {
    // The font configuration is read once per process, so the search below takes what the worker read.
    if (fontSearch.valid()) fontSearch.get();
    std::string error;
    // A font failure returns its message before the screen and the clipboard are set up.
    if (!Gui::LoadFonts(FontFinder::ChineseSample, error)) return error;
    // Events are scaled to GUI units as they are fed, so the scale is known before the first frame.
    Gui::SetScreen(Host::PixelWidth(), Host::PixelHeight(), Host::PixelsPerPoint());
    Gui::readClipboard = [] {
        char* text = SDL_GetClipboardText();
        // The text is copied before SDL's buffer is released, and a null result reads as an empty
        // clipboard.
        std::string out = text != nullptr ? text : "";
        SDL_free(text);
        return out;
    };
    Gui::writeClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
    return {};
}

void EngineStages::FeedGui(const InputEvent& event) {
    using Type = InputEvent::Type;
    // Converted for every event, though only the mouse and touch cases use it. The wheel takes the
    // last stored pointer position instead.
    const Vec2 at = TopLeft(event.position);
    switch (event.type) {
    case Type::KeyDown: Gui::Feed(GuiEvent::KeyDown(ToGuiKey(event.text), ShiftHeld(), ControlHeld())); break;
    case Type::KeyUp: Gui::Feed(GuiEvent::KeyUp(ToGuiKey(event.text))); break;
    case Type::MouseMove:
        // A move is a drag while either the GUI holds the pointer or the left button is down, and
        // a plain move otherwise.
        Gui::Feed(Gui::PointerHeld() || Input::ButtonHeld(MouseButton::Left) ? Drag(guiPointer, at, false)
                                                                             : GuiEvent::PointerMove(at));
        // Stored only after feeding, since Drag needs the previous position to work out its delta.
        guiPointer = at;
        break;
    case Type::MouseDown:
        Gui::Feed(GuiEvent::PointerDown(at, ButtonIndex(event.button)));
        guiPointer = at;
        break;
    case Type::MouseUp:
        Gui::Feed(GuiEvent::PointerUp(at, ButtonIndex(event.button)));
        guiPointer = at;
        break;
    case Type::Wheel:
        // The wheel rolled towards the player brings later lines into view.
        Gui::Feed(GuiEvent::Wheel(guiPointer, Vec2(event.wheel.x, -event.wheel.y)));
        break;
    case Type::TouchDown:
        // While one finger is followed, further ones are ignored, and they stay ignored after it
        // lifts until a new touch begins.
        if (guiFinger) break;
        guiFinger = event.finger;
        Gui::Feed(GuiEvent::PointerDown(at, 0, true));
        guiPointer = at;
        break;
    case Type::TouchMove:
        // An empty optional equals no finger, so moves are also dropped when no finger is being
        // followed.
        if (guiFinger != event.finger) break;
        Gui::Feed(Drag(guiPointer, at, true));
        guiPointer = at;
        break;
    case Type::TouchUp:
    case Type::TouchCancel:
        if (guiFinger != event.finger) break;
        // Frees the place for the next touch. A cancelled touch takes the same path as a lifted
        // one, so the GUI gets a pointer up and is not left with the pointer held.
        guiFinger.reset();
        Gui::Feed(GuiEvent::PointerUp(at, 0, true));
        guiPointer = at;
        break;
    case Type::Text: Gui::Feed(GuiEvent::Typed(event.text)); break;
    case Type::Composition: Gui::Feed(GuiEvent::Composition(event.text, event.cursor)); break;
    }
}

void EngineStages::RunGui(int width, int height) {
    // The size and scale are passed again before each frame, so a change since OpenGui is taken up
    // before the GUI runs.
    Gui::SetScreen(width, height, Host::PixelsPerPoint());
    Gui::RunFrame();
}

std::optional<Vec4> EngineStages::CaretRect() {
    // No value tells the caller that no text input is wanted, which differs from an empty
    // rectangle.
    if (!Gui::WantsTextInput()) return std::nullopt;
    const Rect caret = Gui::TextInputRect();
    return Vec4(caret.x, caret.y, caret.width, caret.height);
}

// Copies the GUI's text records into the host's own type, keeping their order and rectangles.
std::vector<ScreenText> EngineStages::Texts() {
    std::vector<ScreenText> out;
    for (const GuiTextRecord& record : Gui::Texts())
        out.push_back({record.text, Vec4(record.rect.x, record.rect.y, record.rect.width, record.rect.height)});
    return out;
}

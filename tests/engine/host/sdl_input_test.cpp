/*
 * Passes hand-filled SDL events to SdlInput::Translate and checks the input events it appends. No
 * window is opened: the window's size in points and pixels comes in as a fixed scale, so the
 * expected positions can be worked out by hand.
 */
#include "engine/host/sdl_input.h"

#include "engine/input/input_event.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// A HiDPI window: 640 x 360 points, 1280 x 720 pixels.
constexpr WindowScale Scale{640, 360, 1280, 720};

std::vector<InputEvent> Translate(const SDL_Event& event) {
    std::vector<InputEvent> out;
    SdlInput::Translate(event, Scale, out);
    return out;
}

TEST(SdlInput, MouseEventsMadeUpFromATouchGiveNothing) {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    // SDL can send mouse events of its own for a touch and marks them with this id. Let through,
    // one tap would count both as a finger and as a click.
    motion.motion.which = SDL_TOUCH_MOUSEID;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.which = SDL_TOUCH_MOUSEID;
    button.button.button = SDL_BUTTON_LEFT;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(Translate(motion).empty());
    EXPECT_TRUE(Translate(button).empty());
    EXPECT_TRUE(Translate(wheel).empty());
}

TEST(SdlInput, PositionsArePixelsFromTheBottomLeft) {
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.which = 0;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 100;
    button.button.y = 60;
    const std::vector<InputEvent> mouse = Translate(button);
    ASSERT_EQ(mouse.size(), 1u);
    EXPECT_EQ(mouse[0].type, InputEvent::Type::MouseDown);
    EXPECT_EQ(mouse[0].button, MouseButton::Right);
    // Points double to pixels, (100, 60) to (200, 120), and y is then counted from the bottom: 720
    // - 120 = 600.
    EXPECT_EQ(mouse[0].position, Vec2(200, 600));
    EXPECT_FALSE(mouse[0].IsTouch());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // Too large for 32 bits, so an id narrowed on the way would fail the check below.
    finger.tfinger.fingerId = 123456789012LL;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    const std::vector<InputEvent> touch = Translate(finger);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].type, InputEvent::Type::TouchDown);
    EXPECT_EQ(touch[0].finger, 123456789012LL);
    // SDL gives fingers as fractions of the window: 0.25 x 1280 = 320, and 0.75 x 720 = 540 from
    // the top, which is 180 from the bottom.
    EXPECT_EQ(touch[0].position, Vec2(320, 180));
    EXPECT_TRUE(touch[0].IsPointer());
}

TEST(SdlInput, KeysGoByNameAndCompositionKeepsItsCursor) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    key.key.repeat = 1;
    const std::vector<InputEvent> keys = Translate(key);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].text, "Space");
    EXPECT_TRUE(keys[0].repeat);

    SDL_Event edit{};
    edit.type = SDL_TEXTEDITING;
    SDL_strlcpy(edit.edit.text, "gang", sizeof(edit.edit.text));
    edit.edit.start = 2;
    const std::vector<InputEvent> composed = Translate(edit);
    ASSERT_EQ(composed.size(), 1u);
    EXPECT_EQ(composed[0].type, InputEvent::Type::Composition);
    EXPECT_EQ(composed[0].text, "gang");
    // The cursor is the event's start, 2, and not the end of the four-letter text.
    EXPECT_EQ(composed[0].cursor, 2);
}

}  // namespace

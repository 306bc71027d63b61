// How the game's input reaches the GUI.
#include "engine/gui/gui.h"
#include "engine/host/engine_stages.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// Positions are given as Input has them, in pixels from the bottom left. The expected GUI
// positions are therefore flipped: y becomes 600 minus the value passed here.
InputEvent Pointer(InputEvent::Type type, Vec2 bottomLeft, long long finger = 0) {
    InputEvent event;
    event.type = type;
    event.position = bottomLeft;
    event.finger = finger;
    return event;
}

class EngineStagesGui : public ::testing::Test {
protected:
    void SetUp() override {
        Gui::Reset();
        Input::Reset();
        UseScreen(ScreenWidth, ScreenHeight);
    }
    void TearDown() override {
        Gui::Reset();
        Input::Reset();
        // This state is reached through static calls and would outlive the test, so a default
        // device is put back for whatever runs next.
        DeviceInfo::Set({});
    }

    /// Feeds the events as a frame does (Input first) and returns what the GUI's input passes saw.
    std::vector<GuiEvent> Feed(const std::vector<InputEvent>& events) {
        Input::BeginFrame();
        for (const InputEvent& event : events) {
            Input::Apply(event);
            stages.FeedGui(event);
        }
        std::vector<GuiEvent> seen;
        Gui::RunFrame([&seen] {
            // Only input passes are kept, so the sizes asserted below count delivered events and
            // no passes of another kind.
            if (Gui::CurrentPass() == GuiPass::Input) seen.push_back(Gui::CurrentEvent());
        });
        return seen;
    }

    // gtest builds a new fixture for each test, so nothing the stages remember about a pressed
    // pointer carries over.
    EngineStages stages;
};

TEST_F(EngineStagesGui, TheFirstFingerIsTheGuiPointerAndTheOthersAreLeftOut) {
    using Type = InputEvent::Type;
    // Finger 5 lands first and becomes the pointer. Finger 9 goes down, moves and lifts while 5 is
    // still tracked or just after, and none of its three events may show up.
    const std::vector<GuiEvent> seen = Feed({
        Pointer(Type::TouchDown, {100, 500}, 5),
        Pointer(Type::TouchDown, {700, 100}, 9),
        Pointer(Type::TouchMove, {110, 480}, 5),
        Pointer(Type::TouchMove, {690, 100}, 9),
        Pointer(Type::TouchUp, {110, 480}, 5),
        Pointer(Type::TouchUp, {690, 100}, 9),
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].rawType, GuiEventType::PointerDown);
    EXPECT_TRUE(seen[0].touch);
    EXPECT_EQ(seen[0].position, Vec2(100, 100)) << "the GUI counts from the top left";
    EXPECT_EQ(seen[1].rawType, GuiEventType::PointerDrag);
    // The finger went from y 500 to 480, which the GUI sees as 100 to 120, so moving down the
    // screen gives a positive y delta.
    EXPECT_EQ(seen[1].delta, Vec2(10, 20));
    EXPECT_EQ(seen[2].rawType, GuiEventType::PointerUp);
    EXPECT_TRUE(seen[2].touch);
}

TEST_F(EngineStagesGui, TheMouseMovesDragsAndScrolls) {
    using Type = InputEvent::Type;
    InputEvent wheel;
    wheel.type = Type::Wheel;
    wheel.wheel = Vec2(0, -1);
    InputEvent right = Pointer(Type::MouseDown, {200, 400});
    right.button = MouseButton::Right;
    const std::vector<GuiEvent> seen = Feed({
        Pointer(Type::MouseMove, {200, 400}),
        Pointer(Type::MouseDown, {200, 400}),
        Pointer(Type::MouseMove, {230, 400}),
        Pointer(Type::MouseUp, {230, 400}),
        wheel,
        right,
    });
    ASSERT_EQ(seen.size(), 6u);
    // The same MouseMove is a move while no button is held and a drag once MouseDown has come.
    EXPECT_EQ(seen[0].rawType, GuiEventType::PointerMove);
    EXPECT_FALSE(seen[0].touch);
    EXPECT_EQ(seen[1].rawType, GuiEventType::PointerDown);
    EXPECT_EQ(seen[2].rawType, GuiEventType::PointerDrag);
    EXPECT_EQ(seen[2].delta, Vec2(30, 0));
    EXPECT_EQ(seen[3].rawType, GuiEventType::PointerUp);
    EXPECT_EQ(seen[4].rawType, GuiEventType::Wheel);
    EXPECT_GT(seen[4].delta.y, 0) << "rolling towards the player brings later lines into view";
    // The wheel event was given no position, so the GUI event carries the last one of the mouse:
    // (230, 400) flipped to (230, 200).
    EXPECT_EQ(seen[4].position, Vec2(230, 200));
    EXPECT_EQ(seen[5].button, 1);
}

TEST_F(EngineStagesGui, KeysCarryTheirModifiersAndTextAndCompositionPassThrough) {
    using Type = InputEvent::Type;
    InputEvent shift;
    shift.type = Type::KeyDown;
    shift.text = "Left Shift";
    // The copy keeps the KeyDown type. Shift gets no KeyUp, so it is still held when Left arrives.
    InputEvent left = shift;
    left.text = "Left";
    InputEvent typed;
    typed.type = Type::Text;
    typed.text = "港口";
    InputEvent composing;
    composing.type = Type::Composition;
    composing.text = "gang";
    composing.cursor = 4;
    const std::vector<GuiEvent> seen = Feed({shift, left, typed, composing});
    ASSERT_EQ(seen.size(), 4u);
    // Left Shift has no GuiKey of its own and arrives as Other; it shows as the shift flag on the
    // next key.
    EXPECT_EQ(seen[0].key, GuiKey::Other);
    EXPECT_EQ(seen[1].key, GuiKey::Left);
    EXPECT_TRUE(seen[1].shift);
    EXPECT_EQ(seen[2].rawType, GuiEventType::Text);
    EXPECT_EQ(seen[2].text, "港口");
    EXPECT_EQ(seen[3].rawType, GuiEventType::Composition);
    EXPECT_EQ(seen[3].cursor, 4);
}

}  // namespace

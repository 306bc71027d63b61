/*
 * Follows a tap from the raw touch to the button that takes it. UiTapRunner turns a short, still
 * touch into a tap and pushes it; UiTap keeps it pending until a button drawn in the paint pass
 * consumes it. A tap that only just misses goes to the nearest button one frame later, so several
 * tests call the fixture's Frame twice with the same buttons. The order within a frame matters:
 * advance the time, call UiTap::Advance, push the tap, then draw.
 */
#include "ui/kit/ui_tap.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/input/input.h"
#include "engine/input/touch.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_tap_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Taps count y from the bottom and GUI rectangles from the top, so a GUI y of 110 is pushed as 600
// - 110 = 490.
constexpr float ScreenHeight = 600;

class UiTapTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiTap::ResetForTests();
        UiAnim::ResetForTests();
        UiTap::SetTouchMode(true);
    }
    void TearDown() override {
        UiTap::ResetForTests();
        UiAnim::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }
    // A new frame, with a tap at a GUI point when one is given, and the buttons drawn in order. Returns
    // the index of the button that took the tap, or -1.
    int Frame(std::optional<Vec2> tap, const std::vector<Rect>& buttons) {
        Time::Advance(1.0f / 60);
        UiTap::Advance();
        if (tap) UiTap::Push(Vec2(tap->x, ScreenHeight - tap->y));
        int taken = -1;
        Gui::RunFrame([&] {
            // Consume stands before the test of taken, so every button is asked even after one has
            // succeeded. A near miss depends on this, as the nearest button may be drawn last.
            for (std::size_t i = 0; i < buttons.size(); ++i)
                if (UiTap::Consume(buttons[i]) && taken < 0) taken = static_cast<int>(i);
        });
        return taken;
    }
};

Touch Lifted(Vec2 start, Vec2 end, float seconds) {
    Touch t;
    t.phase = TouchPhase::Ended;
    t.startPosition = start;
    t.position = end;
    // The start at 1 is arbitrary; only the difference to endTime matters here.
    t.startTime = 1;
    t.endTime = 1 + seconds;
    return t;
}

}  // namespace

TEST(UiTapRunnerRules, OnlyShortStillTouchesBecomeTaps) {
    struct Case {
        const char* what;
        float seconds;
        float moved;
        float dpi;
        bool tap;
    };
    // The limits passed below are 0.6 s and 28 pixels at 160 dpi. The distance grows with the
    // density, 28 * 320 / 160 = 56, so at 320 dpi a move of 30 passes and one of 57 fails.
    const Case cases[] = {
        {"short and still", 0.5f, 10, 160, true},
        {"held too long", 0.7f, 10, 160, false},
        {"moved too far at 160 dpi", 0.3f, 30, 160, false},
        {"the same move is small at 320 dpi", 0.3f, 30, 320, true},
        {"just past the 320 dpi limit", 0.3f, 57, 320, false},
        {"an unknown dpi measures at 160", 0.3f, 30, 0, false},
        {"an unknown dpi still takes a small move", 0.3f, 27, 0, true},
    };
    for (const Case& c : cases) {
        const auto tap =
            UiTapRunner::TapOf({Lifted(Vec2(100, 100), Vec2(100 + c.moved, 100), c.seconds)}, c.dpi, 0.6f, 28);
        EXPECT_EQ(tap.has_value(), c.tap) << c.what;
    }
    Touch held = Lifted(Vec2(5, 5), Vec2(5, 5), 0.1f);
    // Short and still like a tap, but the phase is not Ended, and that alone must rule it out.
    held.phase = TouchPhase::Stationary;
    EXPECT_FALSE(UiTapRunner::TapOf({held}, 160, 0.6f, 28)) << "a finger still down";
    const auto last =
        UiTapRunner::TapOf({Lifted(Vec2(1, 1), Vec2(1, 1), 0.1f), Lifted(Vec2(9, 9), Vec2(9, 9), 0.1f)}, 160, 0.6f, 28);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, Vec2(9, 9)) << "the later touch in the list wins";
}

TEST_F(UiTapTest, TheFirstButtonHoldingTheTapTakesItInThePaintPassOnly) {
    const Rect a(100, 100, 80, 40);
    // Both rectangles are the same, so only the drawing order decides.
    EXPECT_EQ(Frame(Vec2(120, 110), {a, a}), 0);
    // In the layout and input passes the tap stays pending.
    Time::Advance(1.0f / 60);
    UiTap::Advance();
    UiTap::Push(Vec2(120, ScreenHeight - 110));
    std::vector<bool> taken;
    // The key press gives the frame an input pass besides layout and paint.
    Gui::Feed(GuiEvent::KeyDown(GuiKey::Tab));
    Gui::RunFrame([&] {
        if (Gui::CurrentPass() != GuiPass::Paint) taken.push_back(UiTap::Consume(a));
    });
    EXPECT_EQ(taken, (std::vector<bool>{false, false}));
    EXPECT_TRUE(UiTap::Pending());
}

TEST_F(UiTapTest, ANearMissGoesNextFrameToTheNearerButton) {
    // Two 30 x 30 buttons 20 apart; the tap lands in the gap, 8 from the right one.
    const Rect left(100, 100, 30, 30);
    const Rect right(150, 100, 30, 30);
    // The tap is 12 from the left button and 8 from the right one. Neither takes it in this frame,
    // because a button still to be drawn could be nearer.
    EXPECT_EQ(Frame(Vec2(142, 115), {left, right}), -1);
    EXPECT_EQ(Frame(std::nullopt, {left, right}), 1);
    EXPECT_EQ(Frame(std::nullopt, {left, right}), -1) << "then it is gone";
    // On a tie the button drawn first gets it.
    Frame(Vec2(140, 115), {left, right});
    // At x 140 the tap was 10 from both edges, and the later button did not displace the earlier
    // one.
    EXPECT_EQ(Frame(std::nullopt, {left, right}), 0);
}

TEST_F(UiTapTest, TheRetargetIgnoresHeightButNotPosition) {
    const Rect button(100, 100, 30, 30);
    Frame(Vec2(135, 115), {button});
    // In the second frame the chosen button is recognised by its rectangle, so the kept tap finds
    // it only if that still matches.
    EXPECT_EQ(Frame(std::nullopt, {Rect(100, 100, 30, 44)}), 0) << "a taller button is the same button";
    Frame(Vec2(135, 115), {button});
    EXPECT_EQ(Frame(std::nullopt, {Rect(104, 100, 30, 30)}), -1) << "one that moved 4 is not";
}

TEST_F(UiTapTest, ATapFarFromASmallButtonIsDropped) {
    const Rect tiny(100, 100, 10, 10);
    // The box is centred on the button: 105 - 26 = 79. A tap 40 from the centre lies beyond its
    // reach of 26, while one 20 away lies within it.
    EXPECT_EQ(UiTap::HitRect(tiny), Rect(79, 79, 52, 52));
    EXPECT_EQ(Frame(Vec2(105 + 40, 105), {tiny}), -1);
    EXPECT_EQ(Frame(std::nullopt, {tiny}), -1);
    // Within its 52 x 52 hit box it gets the tap one frame later.
    Frame(Vec2(105 + 20, 105), {tiny});
    EXPECT_EQ(Frame(std::nullopt, {tiny}), 0);
}

TEST_F(UiTapTest, SuppressedInputRefusesButtonsButNotATapBesideAnOverlay) {
    const Rect overlay(100, 100, 200, 200);
    UiAnim::InputSuppressed = true;
    // Both flags start opposite to the expected result, so a call that never happened would fail
    // the test.
    bool button = true;
    bool outside = false;
    Time::Advance(1.0f / 60);
    UiTap::Advance();
    UiTap::Push(Vec2(50, ScreenHeight - 50));
    Gui::RunFrame([&] {
        if (Gui::CurrentPass() != GuiPass::Paint) return;
        // This rectangle covers the tap at (50, 50), so only the suppression can refuse it. The
        // refusal must leave the tap pending for the next call.
        button = UiTap::Consume(Rect(40, 40, 20, 20));
        outside = UiTap::ConsumeOutside(overlay);
    });
    EXPECT_FALSE(button);
    EXPECT_TRUE(outside);
    EXPECT_FALSE(UiTap::Pending());
    // A tap inside the overlay is left for it.
    Time::Advance(1.0f / 60);
    UiTap::Advance();
    UiTap::Push(Vec2(150, ScreenHeight - 150));
    Gui::RunFrame([&] {
        if (Gui::CurrentPass() == GuiPass::Paint) outside = UiTap::ConsumeOutside(overlay);
    });
    EXPECT_FALSE(outside);
    // ConsumeOutside must not use up a tap it declines, or the overlay's own buttons would never
    // get it.
    EXPECT_TRUE(UiTap::Pending());
}

TEST_F(UiTapTest, AGuiScaleDoesNotChangeWhichButtonATapFinds) {
    // Drawn under a UI scale of 2, the button covers pixels 200..260; the tap is at pixel 230.
    Time::Advance(1.0f / 60);
    UiTap::Advance();
    UiTap::Push(Vec2(230, ScreenHeight - 230));
    bool taken = false;
    Gui::RunFrame([&] {
        Gui::matrix = glm::scale(Mat4(1), Vec3(2, 2, 1));
        // GuiPosition goes back through the current matrix: pixel 230 at scale 2 is GUI 115, the
        // centre of the button.
        EXPECT_NEAR(UiTap::GuiPosition().x, 115, 1e-3f);
        // Each pass overwrites the flag, and the paint pass, the only one that can take the tap,
        // comes last.
        taken = UiTap::Consume(Rect(100, 100, 30, 30));
    });
    EXPECT_TRUE(taken);
}

TEST_F(UiTapTest, TheRunnerFollowsTheLastKindOfInputAndPushesTheTap) {
    // World and Input are shared by all tests, so both are emptied here and again at the end.
    World::Clear();
    Input::Reset();
    UiTapRunner::Create();
    UiTapRunner::Create();
    auto frame = [](std::vector<InputEvent> events) {
        Time::Advance(1.0f / 60);
        Input::BeginFrame();
        // Events go in after BeginFrame and before the updates, so the runner sees them in the
        // same frame. RunStarts comes first for the newly created runner.
        for (const InputEvent& e : events) Input::Apply(e);
        World::RunStarts();
        World::RunUpdates();
    };
    InputEvent mouse;
    mouse.type = InputEvent::Type::MouseMove;
    mouse.position = Vec2(300, 300);
    frame({mouse});
    EXPECT_FALSE(UiTap::TouchMode());
    EXPECT_EQ(World::FindAll<UiTapRunner>(true).size(), 1u) << "made once however often asked";
    InputEvent down;
    down.type = InputEvent::Type::TouchDown;
    down.position = Vec2(120, ScreenHeight - 110);
    frame({down});
    EXPECT_TRUE(UiTap::TouchMode());
    // A finger going down already switches the mode, but it is no tap until it lifts.
    EXPECT_FALSE(UiTap::Pending());
    // The copy keeps the position, so the touch has not moved and lasted one frame of 1 / 60 s.
    InputEvent up = down;
    up.type = InputEvent::Type::TouchUp;
    frame({up});
    EXPECT_TRUE(UiTap::Pending()) << "a short still touch became the frame's tap";
    frame({});
    mouse.position = Vec2(300.5f, 300);
    frame({mouse});
    EXPECT_TRUE(UiTap::TouchMode()) << "half a pixel is a tremor, not a move";
    mouse.position = Vec2(301.5f, 300);
    frame({mouse});
    EXPECT_FALSE(UiTap::TouchMode()) << "a pixel hands the kit back to the mouse";
    World::Clear();
    Input::Reset();
}

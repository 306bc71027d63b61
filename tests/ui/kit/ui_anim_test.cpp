/*
 * Drives the UI kit's animation and button helpers with a clock that the tests move by hand.
 * Values that depend on time are read by calling a helper again under the same key after stepping
 * Time, so the earlier call under that key matters as much as the one being checked. Button tests
 * go through the fixture's Frame, which steps the clocks, feeds events and draws one gold button.
 * PaperBounds then measures that button in the batch the last paint left behind. The animation,
 * tap and skin state is shared between tests, so it is reset both before and after each one.
 */
#include "ui/kit/ui_anim.h"

#include "engine/core/time.h"
#include "engine/gui/gui_batch.h"
#include "engine/gui/gui_test_fonts.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float FrameTime = 1.0f / 60;
// Spans x 100 to 220 and y 100 to 140 with its centre at (160, 120), so Inside lies in it and
// Outside well clear of it.
const Rect ButtonRect(100, 100, 120, 40);
const Vec2 Inside(150, 120);
const Vec2 Outside(20, 20);

class UiAnimTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        // With touch mode off the button answers to GUI pointer events; the touch test turns it on
        // for itself.
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        // Builds the skin afresh after the reset, since Frame and PaperBounds both use ButtonGold.
        UiSkin::Ensure();
    }
    void TearDown() override {
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }
    // One frame with these events; counts the button's clicks.
    int Frame(const std::vector<GuiEvent>& events, bool guiEnabled = true) {
        // Both clocks move before the events are fed, so the events and the drawing belong to the
        // same new frame.
        Time::Advance(FrameTime);
        UiTap::Advance();
        for (const GuiEvent& e : events) Gui::Feed(e);
        // The lambda runs once per GUI pass, so the count adds up over the whole frame; a result
        // of 1 also shows that no second pass reported the same click.
        int clicks = 0;
        Gui::RunFrame([&] {
            Gui::enabled = guiEnabled;
            if (UiAnim::Button(ButtonRect, "出航", UiSkin::ButtonGold)) ++clicks;
        });
        return clicks;
    }
};

// The bounds of the button's paper in the last paint.
Rect PaperBounds() {
    const Texture* paper = UiSkin::PartOf(UiSkin::ButtonGold)->tex.get();
    const GuiBatch& b = Gui::Batch();
    // The bounds start inside out so that the first vertex replaces them. If the paper was not
    // drawn at all they stay inverted.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const GuiDrawCommand& c : b.commands) {
        if (c.texture != paper) continue;
        // Commands count in quads and the vertex list holds four per quad: firstQuad 2 with
        // quadCount 9 covers vertices 8 to 43.
        for (std::uint32_t i = c.firstQuad * 4; i < (c.firstQuad + c.quadCount) * 4; ++i) {
            const Vec2 p = b.vertices[i].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

TEST(UiAnimEasing, CurvesClampAndOvershootAsDrawn) {
    struct Case {
        float value;
        float expected;
    };
    // Inputs outside 0..1 are clamped before the curve is applied. OutBack at 0.5 with overshoot
    // 1.6 gives 1 - 2.6 * 0.125 + 1.6 * 0.25 = 1.075, above its end value of 1.
    const Case cases[] = {
        {UiAnim::OutBack(0.5f, 1.6f), 1.075f}, {UiAnim::OutBack(1, 1.6f), 1},
        {UiAnim::OutBack(-1, 1.6f), 0},        {UiAnim::OutCubic(-2), 0},
        {UiAnim::OutCubic(0.5f), 0.875f},      {UiAnim::OutCubic(3), 1},
        {UiAnim::InCubic(0.5f), 0.125f},       {UiAnim::InCubic(2), 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-5f);
}

TEST_F(UiAnimTest, ToggleStartsSettledAndReversesFromWhereItWas) {
    EXPECT_FLOAT_EQ(UiAnim::Toggle("a", true, 0.2f), 1);
    // The change of state only starts the move here; no time has passed, so the value is still 1.
    EXPECT_FLOAT_EQ(UiAnim::Toggle("a", false, 0.2f), 1);
    Time::Advance(0.1f);
    EXPECT_NEAR(UiAnim::Toggle("a", false, 0.2f), 0.5f, 1e-4f);
    // In total 0.25 s have passed, more than the duration, and the value must stop at 0.
    Time::Advance(0.15f);
    EXPECT_FLOAT_EQ(UiAnim::Toggle("a", false, 0.2f), 0);
    // Back to open: after 0.05 s it is a quarter open, and reversing then starts from there.
    UiAnim::Toggle("a", true, 0.2f);
    Time::Advance(0.05f);
    EXPECT_NEAR(UiAnim::Toggle("a", true, 0.2f), 0.25f, 1e-4f);
    EXPECT_NEAR(UiAnim::Toggle("a", false, 0.2f), 0.25f, 1e-4f);
    // A reversal takes the full 0.2 s however short the way back is. 0.025 s is an eighth of it,
    // so an eighth of the remaining 0.25 is gone: 0.21875.
    Time::Advance(0.025f);
    EXPECT_NEAR(UiAnim::Toggle("a", false, 0.2f), 0.25f - 0.25f * 0.125f, 1e-4f);
    // Without a duration it jumps.
    EXPECT_FLOAT_EQ(UiAnim::Toggle("b", false, 0), 0);
    EXPECT_FLOAT_EQ(UiAnim::Toggle("b", true, 0), 1);
    // Paused game time does not stop it.
    Time::SetScale(0);
    // The first call settles the new key at 1 and the second starts it down, so reaching 0.5 needs
    // unscaled time.
    UiAnim::Toggle("c", true, 0.2f);
    UiAnim::Toggle("c", false, 0.2f);
    Time::Advance(0.1f);
    EXPECT_NEAR(UiAnim::Toggle("c", false, 0.2f), 0.5f, 1e-4f);
}

TEST_F(UiAnimTest, SinceOpenedCountsFromTheOpeningAndIsLargeWhileClosed) {
    EXPECT_FLOAT_EQ(UiAnim::SinceOpened("panel", false), 999);
    // The switch from closed to open is noticed by this call, which is why the count begins at 0
    // here.
    EXPECT_FLOAT_EQ(UiAnim::SinceOpened("panel", true), 0);
    Time::Advance(0.3f);
    EXPECT_NEAR(UiAnim::SinceOpened("panel", true), 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(UiAnim::SinceOpened("panel", false), 999);
    // A key first seen open counts from that moment, so it still plays its opening.
    EXPECT_FLOAT_EQ(UiAnim::SinceOpened("fresh", true), 0);
}

TEST_F(UiAnimTest, RollGlidesTowardItsTargetAndJumpsOverLargeGaps) {
    EXPECT_EQ(UiAnim::Roll("gold", 100, 8), 100);
    // The step from 100 is 5900, over the limit, so it is taken at once without any time passing.
    EXPECT_EQ(UiAnim::Roll("gold", 6000, 8), 6000) << "more than 5000 away";
    UiAnim::Roll("wood", 100, 8);
    Time::Advance(FrameTime);
    const int first = UiAnim::Roll("wood", 200, 8);
    // The glide closes a fixed share of the gap per unit of time: 1 - exp(-8 / 60) is about 0.125,
    // so the value is near 112.5. Half a unit of tolerance allows for the rounding to int.
    EXPECT_NEAR(first, 100 + 100 * (1 - std::exp(-8 * FrameTime)), 0.5f);
    int value = first;
    int frames = 1;
    // The cap ends the loop even if the value never arrives. It must land on exactly 200, not
    // hover one short of it.
    while (value != 200 && frames < 200) {
        Time::Advance(FrameTime);
        const int next = UiAnim::Roll("wood", 200, 8);
        EXPECT_GE(next, value);
        value = next;
        ++frames;
    }
    EXPECT_EQ(value, 200);
    EXPECT_LT(frames, 60);
}

TEST_F(UiAnimTest, PushScaleIgnoresTinyScalesButAlwaysReturnsTheMatrix) {
    Gui::matrix = glm::translate(Mat4(1), Vec3(5, 6, 0));
    const Mat4 before = Gui::matrix;
    EXPECT_EQ(UiAnim::PushScale(1.0005f, Vec2(10, 10)), before);
    EXPECT_EQ(Gui::matrix, before);
    // The result is the matrix from before the scale, which a caller needs to put back after
    // drawing.
    EXPECT_EQ(UiAnim::PushScale(2, Vec2(10, 10)), before);
    EXPECT_NE(Gui::matrix, before);
    Gui::matrix = Mat4(1);
}

TEST_F(UiAnimTest, AButtonClicksOnAReleaseOverItOnly) {
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}), 1);
    // The press alone earns nothing: the release outside drops it, and the next press starts anew.
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Outside)}), 0);
    // Held over several frames it clicks once, on the release; pressed again it clicks again.
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside)}), 0);
    EXPECT_EQ(Frame({}), 0);
    EXPECT_EQ(Frame({GuiEvent::PointerUp(Inside)}), 1);
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}), 1);
}

TEST_F(UiAnimTest, APressedButtonShrinksAndAHoveredOneGrows) {
    Frame({GuiEvent::PointerMove(Outside)});
    // Leaves time for any hover effect to run out, so that the resting width is the plain 120.
    Time::Advance(0.2f);
    Frame({});
    const Rect rest = PaperBounds();
    EXPECT_NEAR(rest.width, 120, 1);
    Frame({GuiEvent::PointerDown(Inside)});
    const Rect pressed = PaperBounds();
    // The hover glow has only begun, so the press dominates: about 0.94 of the size, about the centre.
    EXPECT_LT(pressed.width, 116);
    // Shrinking toward a corner would also pass the width check; an unmoved centre rules that out.
    EXPECT_NEAR(pressed.Center().x, ButtonRect.Center().x, 1);
    Frame({GuiEvent::PointerUp(Inside)});
    Time::Advance(0.2f);
    Frame({});
    // The pointer was released over the button and stays there, so after 0.2 s the growth is
    // complete: 120 * 1.035 = 124.2.
    EXPECT_NEAR(PaperBounds().width, 120 * 1.035f, 1.5f) << "fully hovered";
}

TEST_F(UiAnimTest, SuppressedInputAndADisabledGuiTakeNoClick) {
    UiAnim::InputSuppressed = true;
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}), 0);
    UiAnim::InputSuppressed = false;
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside), GuiEvent::PointerUp(Inside)}, false), 0);
    // Disabled paper is dimmed, and the GUI fades what it draws while disabled on top of that.
    const Color c = Gui::Batch().vertices.front().color;
    EXPECT_NEAR(c.r, 0.86f, 0.01f);
    EXPECT_NEAR(c.b, 0.80f, 0.01f);
    // Only an upper bound, which leaves the strength of the GUI's own fade open.
    EXPECT_LE(c.a, 0.85f);
}

TEST_F(UiAnimTest, InTouchModeAButtonTakesTheTapInsteadOfTheGuiClick) {
    UiTap::SetTouchMode(true);
    // A finger's press and release reach the GUI as well, but the button waits for the tap.
    EXPECT_EQ(Frame({GuiEvent::PointerDown(Inside, 0, true), GuiEvent::PointerUp(Inside, 0, true)}), 0);
    Time::Advance(FrameTime);
    UiTap::Advance();
    // Taps count y upward from the bottom of the 600 high screen, so GUI y 120 becomes 480. Frame
    // cannot be used here because the tap has to be pushed between UiTap::Advance and the GUI
    // frame.
    UiTap::Push(Vec2(Inside.x, 600 - Inside.y));
    int clicks = 0;
    Gui::RunFrame([&] {
        if (UiAnim::Button(ButtonRect, "出航", UiSkin::ButtonGold)) ++clicks;
        if (UiAnim::Click(ButtonRect)) ++clicks;  // Drawn later, it finds the tap taken.
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Frame({}), 0) << "the tap lasts one frame";
}

/*
 * Checks where the automatic layout puts rectangles, mostly through PaintRects, which runs a set
 * of layout calls as a whole GUI frame. The calls run once per pass: the layout pass measures them
 * and later passes hand out the rectangles, so a call must be made in the layout pass too if it is
 * to get a place. Expected positions are worked out from the area, the sizes asked for, and the
 * margins and padding of the styles.
 */
#include "engine/gui/gui_layout.h"

#include "gui_test_fonts.h"

#include <vector>

namespace {

using GuiLayoutTest = GuiTest;

// Runs the layout calls for a frame and returns the rectangles they got in the paint pass.
std::vector<Rect> PaintRects(const std::function<void(std::vector<Rect>&)>& calls) {
    // The callback runs in several passes and fills a fresh list in each. Just the paint list is
    // kept, since the layout pass has no final positions yet.
    std::vector<Rect> painted;
    Gui::RunFrame([&] {
        std::vector<Rect> got;
        calls(got);
        if (Gui::CurrentPass() == GuiPass::Paint) painted = got;
    });
    return painted;
}

}  // namespace

TEST_F(GuiLayoutTest, HorizontalGroupsShareOutWidth) {
    std::vector<Rect> r = PaintRects([](std::vector<Rect>& got) {
        GuiLayout::BeginArea(Rect(10, 20, 400, 100));
        GuiLayout::BeginHorizontal();
        got.push_back(GuiLayout::GetRect(100, 30));
        got.push_back(GuiLayout::GetRect(50, 30));
        GuiLayout::FlexibleSpace();
        got.push_back(GuiLayout::GetRect(60, 30));
        GuiLayout::EndHorizontal();
        GuiLayout::BeginHorizontal();
        got.push_back(GuiLayout::GetRect(100, 20));
        got.push_back(GuiLayout::GetRect(10, 20, GuiStyle::None(), {GuiLayout::ExpandWidth(true)}));
        GuiLayout::EndHorizontal();
        GuiLayout::EndArea();
    });
    ASSERT_EQ(r.size(), 5u);
    // The fixed widths 100 + 50 + 60 leave 190 of 400 for the flexible space, so the last one
    // starts at 10 + 150 + 190 = 350. In the second row the expanding rectangle asks for 10 and
    // gets 400 - 100 = 300.
    EXPECT_EQ(r[0], Rect(10, 20, 100, 30));
    EXPECT_EQ(r[1], Rect(110, 20, 50, 30));
    EXPECT_EQ(r[2], Rect(350, 20, 60, 30)) << "the flexible space pushes it to the right edge";
    EXPECT_EQ(r[3], Rect(10, 50, 100, 20));
    EXPECT_EQ(r[4], Rect(110, 50, 300, 20)) << "the expanding rectangle takes the rest";
}

TEST_F(GuiLayoutTest, VerticalGroupsStackWithSpaceMarginsAndPadding) {
    GuiStyle padded;
    padded.padding = {5, 5, 8, 8};
    GuiStyle spaced;
    spaced.margin = {0, 0, 4, 4};
    spaced.stretchWidth = false;
    std::vector<Rect> r = PaintRects([&](std::vector<Rect>& got) {
        GuiLayout::BeginArea(Rect(0, 0, 300, 300));
        GuiLayout::BeginVertical(padded);
        got.push_back(GuiLayout::GetRect(40, 10));
        GuiLayout::Space(15);
        got.push_back(GuiLayout::GetRect(40, 10, spaced));
        got.push_back(GuiLayout::GetRect(40, 10, GuiStyle::None(), {GuiLayout::Height(25), GuiLayout::Width(70)}));
        GuiLayout::EndVertical();
        GuiLayout::EndArea();
        GuiLayout::BeginArea(Rect(400, 50, 100, 100));
        got.push_back(GuiLayout::GetRect(40, 10));
        GuiLayout::EndArea();
    });
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3], Rect(400, 50, 40, 10)) << "a second area keeps its own rectangle";
    EXPECT_EQ(r[0], Rect(5, 8, 40, 10));
    // Padding 8, the first height 10, the space 15 and the top margin 4 add up to 37. The next one
    // starts after another 10 and the bottom margin 4, at 51.
    EXPECT_EQ(r[1], Rect(5, 8 + 10 + 15 + 4, 40, 10));
    EXPECT_EQ(r[2], Rect(5, 8 + 10 + 15 + 4 + 10 + 4, 70, 25));
}

TEST_F(GuiLayoutTest, WrappedLabelsGrowTallerInANarrowArea) {
    GuiStyle label = Gui::Skin().label;
    label.fontSize = 16;
    label.wordWrap = true;
    const char* text = "这是一段很长的说明文字，在窄的区域里必须换成好几行。";
    std::vector<Rect> r = PaintRects([&](std::vector<Rect>& got) {
        GuiLayout::BeginArea(Rect(0, 0, 120, 400));
        got.push_back(GuiLayout::GetRect(text, label));
        got.push_back(GuiLayout::GetRect(40, 10));
        GuiLayout::EndArea();
    });
    ASSERT_EQ(r.size(), 2u);
    float oneLine = Gui::TextHeight("这", label, 1000);
    EXPECT_EQ(r[0].width, 120 - label.margin.Horizontal());
    EXPECT_EQ(r[0].height, Gui::TextHeight(text, label, r[0].width));
    // Padding counts once however many lines there are, so it is taken off the line height before
    // multiplying.
    EXPECT_GT(r[0].height, 3 * (oneLine - label.padding.Vertical()));
    EXPECT_EQ(r[1].y, r[0].YMax() + label.margin.bottom);
}

TEST_F(GuiLayoutTest, ButtonsPlacedByLayoutTakeClicks) {
    int clicks = 0;
    auto frame = [&] {
        Gui::RunFrame([&] {
            GuiLayout::BeginArea(Rect(100, 100, 300, 200));
            GuiLayout::Label("标题", Gui::Skin().label);
            if (GuiLayout::Button("确定", Gui::Skin().button, {GuiLayout::Width(80), GuiLayout::Height(30)})) ++clicks;
            GuiLayout::EndArea();
        });
    };
    frame();
    Rect button;
    // Repeats the calls of the frame above with GetRect in place of Button, so LastRect gives the
    // place where the button will be. The paint pass runs last and leaves its value in button.
    Gui::RunFrame([&] {
        GuiLayout::BeginArea(Rect(100, 100, 300, 200));
        GuiLayout::Label("标题", Gui::Skin().label);
        GuiLayout::GetRect("确定", Gui::Skin().button, {GuiLayout::Width(80), GuiLayout::Height(30)});
        button = GuiLayout::LastRect();
        GuiLayout::EndArea();
    });
    ASSERT_GT(button.y, 100);
    Gui::Feed(GuiEvent::PointerDown(button.Center()));
    Gui::Feed(GuiEvent::PointerUp(button.Center()));
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiLayoutTest, OutsideAnAreaTheScreenIsTheGroupAndUnmeasuredCallsGetNothing) {
    GuiStyle wide;
    wide.margin = {4, 4, 2, 2};
    std::vector<Rect> r = PaintRects([&](std::vector<Rect>& got) {
        got.push_back(GuiLayout::GetRect(50, 20, wide, {GuiLayout::ExpandWidth(true)}));
        // Drawn only once the layout has been measured, as a panel that opens on a click would be.
        if (Gui::CurrentPass() == GuiPass::Paint) got.push_back(GuiLayout::GetRect(50, 20));
    });
    ASSERT_EQ(r.size(), 2u);
    // The screen is 800 wide, less the margin of 4 on each side.
    EXPECT_EQ(r[0], Rect(4, 2, 800 - 8, 20));
    EXPECT_EQ(r[1], Rect());
}

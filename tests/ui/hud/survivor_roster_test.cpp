/*
 * Checks the list of survivors at the side of the HUD: its size and header, badge colours, send
 * button, hover tips, detail card position and the small tag used in portrait. The fixture fills
 * the links with ten survivors and records in started which ids the roster asks to send. Pass
 * plays one frame: clock and tap state first, then events, then a draw that begins without a tip.
 * Several tests compute pointer positions from PanelRect and the row measures, so a change of
 * layout has to be followed there too.
 */
#include "ui/hud/survivor_roster.h"

#include "engine/core/time.h"
#include "engine/gui/gui_test_fonts.h"
#include "island/survivors/trait_definition.h"
#include "ui/hud/tooltip_frame.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr float Frame = 1.0f / 60;

class SurvivorRosterTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Time::Reset();
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiTap::SetTouchMode(false);
        UiSkin::ResetForTests();
        UiSkin::Ensure();
        frame.W = 800;
        frame.H = 600;
        frame.barTop = 480;
        // Ids are the addresses of the ids elements, not their values, which are zero throughout.
        // Survivors with an odd index have a workplace; the even ones, including the first, have
        // an empty one.
        for (int i = 0; i < 10; ++i)
            links.survivors.push_back({&ids[i], "幸存者" + std::to_string(i), i % 2 ? "伐木场" : "", false, {}});
        links.capacity = 12;
        // The callback stores into the fixture, so a test can tell both how often the roster asked
        // to send someone and whom.
        links.startAssign = [this](const void* id) { started.push_back(id); };
    }
    void TearDown() override {
        UiAnim::ResetForTests();
        UiTap::ResetForTests();
        UiSkin::ResetForTests();
        Time::Reset();
        GuiTest::TearDown();
    }
    void Pass(const std::vector<GuiEvent>& events = {}) {
        Time::Advance(Frame);
        UiTap::Advance();
        for (const GuiEvent& e : events) Gui::Feed(e);
        // As in the HUD, each pass starts without a tip.
        Gui::RunFrame([&] {
            frame.hoverTip.reset();
            roster.Draw(frame, links, ColumnBottom, frame.barTop);
        });
    }

    // The y at which the column above the roster ends; the panel and the tag begin 10 units below
    // it.
    static constexpr float ColumnBottom = 100;
    int ids[10] = {};
    TooltipFrame frame;
    SurvivorRoster roster;
    SurvivorRoster::Links links;
    std::vector<const void*> started;
};

}  // namespace

TEST_F(SurvivorRosterTest, TenSurvivorsFillEightRowsAndTheHeaderCountsAll) {
    const Rect panel = SurvivorRoster::PanelRect(800, ColumnBottom, 10);
    // Rows begin 32 units down and are 44 high: 32 + 8 * 44 = 384, and 6 more units make 390. Ten
    // rows would need 440 for the rows alone.
    EXPECT_FLOAT_EQ(panel.height, 390);
    EXPECT_FLOAT_EQ(panel.y, ColumnBottom + 10);
    Pass();
    bool counted = false;
    // The search covers the texts one by one with colour tags removed, since a tag inside the
    // count would otherwise break up "10/12".
    for (const auto& t : Gui::Texts()) counted |= UiSkin::StripColorTags(t.text).find("10/12") != std::string::npos;
    EXPECT_TRUE(counted);
}

TEST_F(SurvivorRosterTest, BadgesShowHungerFirstThenTheOneBeingSent) {
    const int a = 0;
    const int b = 0;
    const SurvivorRoster::Entry hungry{&a, "阿汐", "", true, {}};
    const SurvivorRoster::Entry fed{&b, "小雾", "", false, {}};
    // The hungry survivor is also the one being sent here, so this fixes which colour wins when
    // both apply.
    EXPECT_EQ(SurvivorRoster::BadgeColor(hungry, &a), UiSkin::Coral);
    EXPECT_EQ(SurvivorRoster::BadgeColor(fed, &b), UiSkin::Accent);
    EXPECT_EQ(SurvivorRoster::BadgeColor(fed, &a), UiSkin::Hex(0x5B6C86));
}

TEST_F(SurvivorRosterTest, AButtonUnderADraggedListDoesNotReact) {
    // Half a second of frames lets the roster come to rest before a click on a computed position.
    for (int i = 0; i < 30; ++i) Pass();
    const Rect panel = SurvivorRoster::PanelRect(800, ColumnBottom, 10);
    // The first row's "派" button, in screen units: view origin plus its place in the row.
    const Vec2 send(panel.x + 8 + 124 + 19, panel.y + 32 + 8 + 12);
    Pass({GuiEvent::PointerMove(send), GuiEvent::PointerDown(send)});
    Pass({GuiEvent::PointerUp(send)});
    ASSERT_EQ(started.size(), 1u) << "a click sends the survivor";
    EXPECT_EQ(started[0], &ids[0]);

    Pass({GuiEvent::PointerDown(send)});
    // The pointer goes up 60 units and comes back, so it is released exactly where it was pressed,
    // over the same button. Only the memory of the drag can then stop the click; comparing the
    // press and release points would not. Ten rows against eight visible ones leave 88 units to
    // scroll, so the 60 stay inside the range.
    for (int i = 1; i <= 6; ++i) Pass({GuiEvent::PointerMove(send - Vec2(0, 10.0f * static_cast<float>(i)))});
    for (int i = 5; i >= 0; --i) Pass({GuiEvent::PointerMove(send - Vec2(0, 10.0f * static_cast<float>(i)))});
    Pass({GuiEvent::PointerUp(send)});
    EXPECT_EQ(started.size(), 1u) << "the release that ends a drag is not a click";
}

TEST_F(SurvivorRosterTest, TheMouseOverARowTellsItsTraitsAndButtonsButNotOverARowScrolledAway) {
    const std::vector<TraitDefinition> woodsman{{"trt_woodsman", "老樵夫", "在伐木场每次多产 1 木材", true}};
    links.survivors[1].traits = woodsman;
    const Rect panel = SurvivorRoster::PanelRect(800, ColumnBottom, 10);
    // This is 20 units into the second row, past the 32 of the header and the 44 of the first row.
    const Vec2 secondRow(panel.x + 8 + 60, panel.y + 32 + 44 + 20);
    Pass({GuiEvent::PointerMove(secondRow)});
    // A pass without events clears the tip and draws again, so a tip found afterwards was written
    // for a resting pointer, not left over from the move.
    Pass();
    ASSERT_TRUE(frame.hoverTip.has_value()) << "the tip stays while the mouse rests on the row";
    const std::string tip = UiSkin::StripColorTags(*frame.hoverTip);
    EXPECT_NE(tip.find("幸存者1"), std::string::npos);
    // Only colour tags are stripped; the bold tags stay and belong to the expected text.
    EXPECT_NE(tip.find("<b>老樵夫</b> 在伐木场每次多产 1 木材"), std::string::npos);
    EXPECT_NE(tip.find("「派」分配工作，「撤」撤回"), std::string::npos);

    // Just below the panel is where the ninth row would be without the view's clipping.
    Pass({GuiEvent::PointerMove(Vec2(secondRow.x, panel.YMax() + 4))});
    Pass();
    EXPECT_FALSE(frame.hoverTip.has_value());
}

TEST_F(SurvivorRosterTest, ADetailCardStaysAboveTheBottomButNeverRisesOverTheTop) {
    frame.safeTop = 20;
    frame.safeBottom = 30;
    const float top = frame.Top();
    EXPECT_FLOAT_EQ(SurvivorRoster::DetailY(frame, 200, 100), 200);
    // The lower limit is 600 - 30 - 12 = 558, so a card of 100 moves from 520 up to 458. For a
    // card of 700 the same sum gives -142, and the top limit, applied last, brings it back to the
    // top.
    EXPECT_FLOAT_EQ(SurvivorRoster::DetailY(frame, 520, 100), 600 - 30 - 100 - 12);
    EXPECT_FLOAT_EQ(SurvivorRoster::DetailY(frame, 10, 100), top);
    EXPECT_FLOAT_EQ(SurvivorRoster::DetailY(frame, 520, 700), top) << "a card taller than the screen starts at the top";

    links.survivors.clear();
    Pass();
    EXPECT_TRUE(Gui::Texts().empty()) << "no survivors, no roster";
}

TEST_F(SurvivorRosterTest, ThePhonesTagTellsWhereItEndsAndTheLandscapePanelLeavesTheColumnAsItWas) {
    float bottom = 0;
    // Draw returns the y where the roster ends, for whatever is stacked below it. This helper
    // skips Pass, so the clock stands still between the three draws.
    const auto draw = [&] { Gui::RunFrame([&] { bottom = roster.Draw(frame, links, ColumnBottom, frame.barTop); }); };
    frame.W = 530;
    frame.H = 940;
    draw();
    EXPECT_FLOAT_EQ(bottom, ColumnBottom + 10 + SurvivorRoster::TagHeight);
    // The same roster object changes orientation between draws, so the result has to follow the
    // frame's current size and not the one it was first drawn with.
    frame.W = 800;
    frame.H = 600;
    draw();
    EXPECT_FLOAT_EQ(bottom, ColumnBottom);
    links.survivors.clear();
    frame.W = 530;
    frame.H = 940;
    draw();
    EXPECT_FLOAT_EQ(bottom, ColumnBottom) << "no survivors, no tag";
}

// On a phone at night the kill streak, the frenzy bar, the shouts and the survivors' tag under the dial's column
// share the upper half of the screen. However far the column reaches down, none of them covers another.

#include "ui/hud/hud_painter.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/input/device_info.h"
#include "test_screen.h"
#include "ui/hud/hud_banner.h"
#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int PhoneWidth = 1080;
constexpr int PhoneHeight = 1920;

class HudPainterTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        UseScreen(PhoneWidth, PhoneHeight);
        Time::Reset();
        GameHUD::Reset();
        UiSkin::ResetForTests();
        UiSkin::Ensure();
    }
    void TearDown() override {
        GameHUD::Reset();
        UiSkin::ResetForTests();
        DeviceInfo::Set(DeviceInfo{});
        GuiTest::TearDown();
    }

    /// The rectangle of the first text drawn that starts with the words, in screen pixels.
    static std::optional<Rect> TextRect(const std::string& start) {
        for (const GuiTextRecord& t : Gui::Texts())
            if (t.text.rfind(start, 0) == 0) return t.rect;
        return std::nullopt;
    }
    static bool Apart(const Rect& a, const Rect& b) { return a.YMax() <= b.y || b.YMax() <= a.y; }
};

}  // namespace

TEST_F(HudPainterTest, OnAPhoneTheStreakFrenzyAndShoutsStayClearOfEachOtherAndOfTheRostersTag) {
    HudReadout r;
    r.streak.comboActive = true;
    r.streak.comboCount = 11;
    r.streak.frenzyActive = true;
    r.streak.frenzyLeft = 0.5f;
    GameHUD::Shout("十连杀！灯火狂热", UiSkin::Accent);
    const HudBanner banner;
    // A short column, one that reaches the middle rows, and one whose tag reaches past the first shout's row.
    for (const float reach : {120.0f, 290.0f, 360.0f}) {
        HudFrame frame;
        Gui::RunFrame([&] {
            frame.Begin(PhoneWidth, PhoneHeight, Vec4(0), Gui::CurrentPass() == GuiPass::Layout);
            frame.rightColumnBottom = frame.Top() + reach;
            frame.rightColumnFoot = frame.rightColumnBottom + 50;
            Gui::matrix = Gui::ScaleAbout(frame.scale, Vec2(0));
            HudPainter::DrawWidgets(frame, r, banner, {}, {}, nullptr, false, Time::UnscaledNow());
        });
        const std::optional<Rect> streak = TextRect("连杀 ×11");
        const std::optional<Rect> frenzy = TextRect("灯火狂热 · 攻速");
        const std::optional<Rect> shout = TextRect("十连杀");
        ASSERT_TRUE(streak && frenzy && shout) << "column reaching " << reach;
        const float foot = frame.rightColumnFoot * frame.scale;
        EXPECT_GE(frenzy->y, foot) << "the frenzy clears the tag, column reaching " << reach;
        EXPECT_TRUE(Apart(*frenzy, *streak)) << "column reaching " << reach;
        EXPECT_TRUE(Apart(*streak, *shout)) << "column reaching " << reach;
        EXPECT_GE(shout->y, streak->YMax()) << "the shouts stand below the streak, column reaching " << reach;
    }
}

/*
 * Checks the short-lived texts that rise over the scene: how many are kept, how long they live, at
 * what scale they are drawn and which curves they follow. The fixture puts one component into the
 * world, and Run moves clock and world together so that popups age through normal updates. The
 * curve functions are called directly, without a world.
 */
#include "ui/kit/floating_text.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class FloatingTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        // The world owns the component; World::Clear in TearDown ends its life, and the pointer is
        // not used after that.
        text = &World::CreateObject("Popups").AddComponent<FloatingText>();
        World::RunStarts();
    }
    void TearDown() override {
        World::Clear();
        Time::Reset();
    }
    // Frames of 0.1 s, below the cap on one frame's step.
    void Run(float seconds) {
        // Rounding keeps the frame count right when seconds * 10 comes out just below a whole
        // number, where a plain cast would lose a frame.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 10)); ++i) {
            Time::Advance(0.1f);
            World::RunUpdates();
        }
    }
    FloatingText* text = nullptr;
};

}  // namespace

TEST_F(FloatingTextTest, TheFortyFirstPopupPushesOutTheOldest) {
    for (int i = 0; i < 41; ++i) text->Spawn(Vec3(0), std::to_string(i), Color(1));
    ASSERT_EQ(text->Items().size(), 40u);
    EXPECT_EQ(text->Items().front().text, "1");
    EXPECT_EQ(text->Items().back().text, "40");
}

TEST_F(FloatingTextTest, PopupsAgeOnUnscaledTimeAndGoAtTheEndOfTheirLife) {
    // With the scale at 0, game time stands still, so ageing seen here can only come from unscaled
    // time.
    Time::SetScale(0);
    text->Spawn(Vec3(0), "-12", Color(1, 0, 0, 0));
    Run(0.7f);
    text->Spawn(Vec3(0), "+3 木", Color(0, 1, 0, 1));
    ASSERT_EQ(text->Items().size(), 2u);
    EXPECT_NEAR(text->Items().front().age, 0.7f, 1e-4f);
    Run(0.6f);
    EXPECT_EQ(text->Items().size(), 2u);
    // The first popup is 1.3 s old before this run and 1.5 s after it, one value on either side of
    // its 1.4 s. The second is then only 0.8 s old.
    Run(0.2f);
    ASSERT_EQ(text->Items().size(), 1u) << "the first lived its 1.4 s";
    EXPECT_EQ(text->Items().front().text, "+3 木");
}

TEST_F(FloatingTextTest, PopupsTakeTheGamesUiScaleUnlessToldOtherwise) {
    // Unwired, a popup on a 4K screen would be drawn at 13 pixels; it follows the HUD's scale instead.
    const DeviceInfo saved = DeviceInfo::Current();
    DeviceInfo screen = saved;
    screen.screenWidth = 3840;
    screen.screenHeight = 2380;
    DeviceInfo::Set(screen);
    EXPECT_NEAR(text->UiScaleNow() * Gui::PixelsPerUnit(), 2.0f, 1e-4f);
    text->uiScale = [] { return 0.75f; };
    EXPECT_FLOAT_EQ(text->UiScaleNow(), 0.75f);
    // The device info is shared by the whole process, so it is put back. The checks above are
    // EXPECTs because a failing ASSERT would return before this line.
    DeviceInfo::Set(saved);
}

TEST(FloatingTextCurves, PopsInRisesEasingOutAndFadesFromOpaque) {
    EXPECT_FLOAT_EQ(FloatingText::PopFactor(0), 1.5f);
    // The pop shrinks in a straight line: half of 0.12 gives the middle between 1.5 and 1.
    EXPECT_FLOAT_EQ(FloatingText::PopFactor(0.06f), 1.25f);
    EXPECT_FLOAT_EQ(FloatingText::PopFactor(0.12f), 1);
    EXPECT_FLOAT_EQ(FloatingText::Fade(0), 1) << "whatever the colour's alpha";
    // This fits 1 - t * t, or 1 - 0.25 at the half, so fading starts slowly. The rise below also
    // has 0.75 of its way behind it at the half, being fast at first.
    EXPECT_FLOAT_EQ(FloatingText::Fade(0.5f), 0.75f);
    FloatingText text;
    EXPECT_FLOAT_EQ(text.RiseAt(0.5f), 1.2f * 0.75f);
    EXPECT_FLOAT_EQ(text.RiseAt(1), 1.2f);
}

/*
 * Checks the HUD's small parts one by one, without running the screen. Nearly every test fills a
 * plain readout, or passes numbers directly, and compares the text, colour, angle or visibility a
 * widget derives from it. Time is passed in as a number, so no clock has to run. Only the price
 * test needs a world, for its bank.
 */
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "island/run/resource_bank.h"
#include "ui/hud/day_dial.h"
#include "ui/hud/firepower_gauge.h"
#include "ui/hud/firepower_warning.h"
#include "ui/hud/goal_column.h"
#include "ui/hud/hud_banner.h"
#include "ui/hud/hud_readout.h"
#include "ui/hud/hud_texts.h"
#include "ui/hud/kill_streak_label.h"
#include "ui/hud/night_warning.h"
#include "ui/hud/resource_bar.h"
#include "ui/hud/skip_day_button.h"
#include "ui/kit/ui_skin.h"

#include <gtest/gtest.h>

#include <vector>

TEST(HudTexts, RomanNumeralsAndClockTimes) {
    const std::pair<int, const char*> romans[] = {{0, "0"},  {-3, "0"}, {2, "II"},
                                                  {4, "IV"}, {9, "IX"}, {3999, "MMMCMXCIX"}};
    for (const auto& [n, text] : romans) EXPECT_EQ(HudTexts::Roman(n), text) << n;
    // Seconds are rounded up, so 65.2 shows as 66 seconds and a countdown reads 0:01 until it has
    // really ended. Negative times show as zero.
    const std::pair<float, const char*> times[] = {
        {65.2f, "1:06"}, {0.2f, "0:01"}, {-3, "0:00"}, {60, "1:00"}, {0, "0:00"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(HudTexts::FormatTime(seconds), text) << seconds;
}

TEST(HudTexts, APriceColoursEachEntryByWhetherTheBankCoversIt) {
    // There is no fixture here, so the test clears the world itself before and after.
    World::Clear();
    auto& bank = World::CreateObject("Bank").AddComponent<ResourceBank>();
    // Exactly the wood the price asks and none of the stone: 12 of 12 counts as covered, 0 of 1
    // does not.
    bank.Add(ResourceType::Wood, 12);
    const std::vector<ResourceAmount> cost{{ResourceType::Wood, 12}, {ResourceType::Stone, 1}};
    const std::string wood = UiSkin::ResourceGlyph(ResourceType::Wood) + std::string("12");
    const std::string stone = UiSkin::ResourceGlyph(ResourceType::Stone) + std::string("1");
    EXPECT_EQ(HudTexts::CostText(&bank, cost, false), UiSkin::Colored(wood, UiSkin::ResourceColor(ResourceType::Wood)) +
                                                          " " + UiSkin::Colored(stone, UiSkin::Coral));
    // The last argument swaps the palette: covered entries turn to ink and missing ones to a dark
    // red instead of coral.
    EXPECT_EQ(HudTexts::CostText(&bank, cost, true),
              UiSkin::Colored(wood, UiSkin::Ink) + " " + UiSkin::Colored(stone, Math::Rgb(0x8A, 0x2A, 0x20)));
    EXPECT_EQ(HudTexts::CostText(nullptr, cost, true),
              UiSkin::Colored(wood, UiSkin::Ink) + " " + UiSkin::Colored(stone, UiSkin::Ink))
        << "without a bank everything counts as covered";
    World::Clear();
}

TEST(HudTexts, TraitsWithoutNamesAreSkippedAndNoneReadsAsAnOrdinaryPerson) {
    // The second trait has no name and must leave no gap or separator. The third has a name but no
    // description, so its detail line ends after the name.
    const std::vector<HudTrait> traits{{"勤快", "干活快", true}, {"", "", true}, {"贪吃", "", false}};
    EXPECT_EQ(HudTexts::TraitsText(traits),
              UiSkin::Colored("勤快", HudTexts::GoodTrait) + " " + UiSkin::Colored("贪吃", HudTexts::BadTrait));
    EXPECT_EQ(HudTexts::TraitsDetail(traits), UiSkin::Colored("<b>勤快</b>", HudTexts::GoodTrait) + " 干活快\n" +
                                                  UiSkin::Colored("<b>贪吃</b>", HudTexts::BadTrait));
    EXPECT_EQ(HudTexts::TraitsText({}), UiSkin::Colored("普通人", UiSkin::TextSoft));
}

TEST(DayDial, TheStatusLineTakesTheFirstConditionThatHolds) {
    struct Row {
        const char* expected;
        void (*set)(HudReadout&);
    };
    // Most rows set several conditions at once to show which one wins. Pause beats double speed,
    // double speed beats the warning, and an endless run beats waiting for towers, which itself
    // beats the warning.
    const Row rows[] = {
        {"距入夜", [](HudReadout&) {}},
        {"距天亮", [](HudReadout& r) { r.clock.night = true; }},
        {"即将入夜", [](HudReadout& r) { r.clock.warning = true; }},
        {"清完才天亮", [](HudReadout& r) { r.clock.night = r.clock.holdingForEnemies = true; }},
        {"等你造塔", [](HudReadout& r) { r.clock.warning = r.clock.holdingForTowers = true; }},
        {"轮", [](HudReadout& r) { r.session.present = r.session.endless = r.clock.holdingForTowers = true; }},
        {"准备 3 秒",
         [](HudReadout& r) {
             r.session.present = r.session.endless = r.waves.present = true;
             // Rounded up like the clock, 2.2 reads as 3 seconds. Preparation replaces the plain
             // endless status while time is left on it.
             r.waves.endlessPrepLeft = 2.2f;
         }},
        {"2 倍速", [](HudReadout& r) { r.clock.fastForward = r.clock.warning = true; }},
        {"已暂停", [](HudReadout& r) { r.clock.paused = r.clock.fastForward = r.clock.holdingForEnemies = true; }},
    };
    for (const Row& row : rows) {
        // Each row starts from a new readout, so no flag carries over from the row before.
        HudReadout r;
        r.clock.present = true;
        row.set(r);
        EXPECT_EQ(DayDial::StatusOf(r).text, row.expected);
    }
}

TEST(DayDial, TitleValueAndHandFollowThePhaseAndTheEndlessRun) {
    HudReadout r;
    r.clock.present = true;
    r.clock.day = 4;
    r.clock.timeRemaining = 65.2f;
    EXPECT_EQ(DayDial::TitleOf(r), "第 4 天");
    EXPECT_EQ(DayDial::ValueOf(r), "<b>1:06</b>");
    r.clock.progress = 0;
    // Angles grow clockwise on screen, with 90 at the bottom. The day begins at 180, and the night
    // ends there at progress 1, so the hand meets its starting point again.
    EXPECT_FLOAT_EQ(DayDial::HalfDialAngle(r), 180) << "a day starts at the left end of the upper arc";
    r.clock.night = true;
    r.clock.holdingForEnemies = true;
    r.clock.enemiesLeft = 7;
    r.clock.progress = 1;
    EXPECT_EQ(DayDial::TitleOf(r), "第 4 夜");
    // While the night waits for its enemies the value is their count, although 65.2 seconds are
    // still set.
    EXPECT_EQ(DayDial::ValueOf(r), "<b>7 只</b>");
    EXPECT_FLOAT_EQ(DayDial::HalfDialAngle(r), 180);

    r.session.present = r.session.endless = true;
    r.waves.present = true;
    r.waves.endlessRound = 6;
    EXPECT_EQ(DayDial::TitleOf(r), "无尽黑夜");
    EXPECT_EQ(DayDial::ValueOf(r), "<b>6</b>");
    // Progress is still 1, which gave 180 in an ordinary night, so the endless run overrides that
    // position.
    EXPECT_FLOAT_EQ(DayDial::HalfDialAngle(r), 90) << "the bottom midpoint";
}

TEST(SkipDayButton, ItHidesWheneverSkippingMakesNoSense) {
    HudReadout r;
    r.clock.present = true;
    EXPECT_FALSE(SkipDayButton::Hidden(r));
    // Starts each case from the readout that shows the button, so that the one change made is what
    // hides it.
    const auto hiddenWith = [](void (*set)(HudReadout&)) {
        HudReadout x;
        x.clock.present = true;
        set(x);
        return SkipDayButton::Hidden(x);
    };
    EXPECT_TRUE(hiddenWith([](HudReadout& x) { x.clock.night = true; }));
    EXPECT_TRUE(hiddenWith([](HudReadout& x) { x.clock.halted = true; }));
    EXPECT_TRUE(hiddenWith([](HudReadout& x) { x.session.present = x.session.endless = true; }));
    EXPECT_TRUE(hiddenWith([](HudReadout& x) {
        x.session.present = true;
        x.session.playing = false;
    }));
}

TEST(GoalColumn, PipsStopAtFifteenAndAGoalOfNoNightsCountsAsOne) {
    EXPECT_EQ(GoalColumn::Pips(20), 15);
    EXPECT_EQ(GoalColumn::Pips(0), 1);
    EXPECT_EQ(GoalColumn::Pips(7), 7);
    // Held nights are limited to the pips drawn. A goal of 0 still draws one pip, so 3 held nights
    // fill just that one, and negative counts give 0.
    EXPECT_EQ(GoalColumn::Held(0, 3), 1);
    EXPECT_EQ(GoalColumn::Held(15, -2), 0);
    EXPECT_EQ(GoalColumn::Held(15, 4), 4);
}

TEST(KillStreakLabel, TheStreakGrowsHotterAtTwentyAndFifty) {
    // The steps are inclusive, so 19 is the last count with the plain look, and exactly 20 and 50
    // already have the hotter ones.
    const KillStreakLabel::Look low = KillStreakLabel::For(19);
    EXPECT_EQ(low.text, "连杀 ×19");
    EXPECT_EQ(low.baseSize, 24);
    EXPECT_EQ(low.color, UiSkin::Text);
    const KillStreakLabel::Look mid = KillStreakLabel::For(20);
    EXPECT_EQ(mid.text, "连杀 ×20  势不可挡");
    EXPECT_EQ(mid.baseSize, 28);
    EXPECT_EQ(mid.color, UiSkin::Accent);
    const KillStreakLabel::Look high = KillStreakLabel::For(50);
    EXPECT_EQ(high.text, "连杀 ×50  横扫！");
    EXPECT_EQ(high.baseSize, 32);
    EXPECT_EQ(high.color, Color(0.85f, 0.35f, 0.15f, 1));
}

TEST(HudWarnings, TheFirepowerIsMeasuredAtMostTwiceASecond) {
    FirepowerGauge gauge;
    int asked = 0;
    float ratio = 0.5f;
    const auto measure = [&] {
        ++asked;
        return ratio;
    };
    const FirepowerGauge::Day day{2, 5, false};
    EXPECT_TRUE(gauge.Low(day, measure, 0));
    ratio = 2;
    // The ratio is now 2, but 0.49 s after the first measurement the old answer still holds. At
    // 0.5 s the gauge measures again and the low state ends.
    EXPECT_TRUE(gauge.Low(day, measure, 0.49f)) << "the cached answer stands";
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(gauge.Low(day, measure, 0.5f));
    EXPECT_EQ(asked, 2);

    ratio = 0.1f;
    EXPECT_FALSE(gauge.Low({6, 5, false}, measure, 5)) << "only the early nights warn";
    EXPECT_FALSE(gauge.Low({1, 5, true}, measure, 5)) << "the tutorial's first day teaches it itself";
    // All three calls share the time 5, so the two refusals before must not have been stored as
    // the answer for that half second.
    EXPECT_TRUE(gauge.Low({1, 5, false}, measure, 5));
}

TEST(HudWarnings, TheFirepowerWarningShowsInTheLastTwentySecondsOfADay) {
    HudReadout r;
    r.clock.present = true;
    r.firepowerLow = true;
    r.clock.timeRemaining = 20.5f;
    EXPECT_FALSE(FirepowerWarning::Shown(r));
    r.clock.timeRemaining = 20;
    // The limit itself counts: 20 seconds left already warns, 20.5 does not. It also has to be day
    // and the firepower low, as the next checks show by changing one at a time.
    EXPECT_TRUE(FirepowerWarning::Shown(r));
    r.clock.night = true;
    EXPECT_FALSE(FirepowerWarning::Shown(r));
    r.clock.night = false;
    r.firepowerLow = false;
    EXPECT_FALSE(FirepowerWarning::Shown(r));
}

TEST(HudWarnings, TheNightWarningDropsInOverItsFirstMomentAndNamesTheLanes) {
    EXPECT_FLOAT_EQ(NightWarning::DropOffset(0), NightWarning::DropHeight) << "it starts above its place";
    // Positive offsets lie above the resting place, so a negative one means it has dropped past it
    // before settling at 0.
    EXPECT_LT(NightWarning::DropOffset(0.3f), 0) << "it overshoots";
    EXPECT_NEAR(NightWarning::DropOffset(NightWarning::DropTime), 0, 1e-5f);
    EXPECT_NEAR(NightWarning::DropOffset(999), 0, 1e-5f) << "closed, as SinceOpened reads it";

    HudReadout r;
    r.clock.present = r.clock.warning = true;
    r.clock.timeRemaining = 7.2f;
    // Without planned waves there are no lanes to name, so only the countdown appears, with 7.2
    // rounded up to 8.
    EXPECT_EQ(NightWarning::TextOf(r), "<b>迷雾将在 8 秒后来袭</b>");
    r.waves.present = r.waves.planned = true;
    r.waves.directions = "北、东";
    r.waves.summary = "3 波";
    EXPECT_EQ(NightWarning::TextOf(r), "<b>迷雾将在 8 秒后从 " + UiSkin::Colored("北、东", UiSkin::Coral) +
                                           " 来袭</b>\n" +
                                           UiSkin::Colored("3 波 · 红线是它们的路线", UiSkin::TextSoft));
    r.clock.holdingForTowers = true;
    r.clock.guardSecondsLeft = 12.1f;
    // Waiting for towers replaces the whole text, even with the lanes still set, and counts down
    // its own 12.1 seconds, shown as 13.
    EXPECT_EQ(NightWarning::TextOf(r),
              "<b>先造够 2 座防御塔再入夜</b>\n" + UiSkin::Colored("夜里不能建造 · 最多再等 13 秒", UiSkin::TextSoft));
}

TEST(HudWarnings, TheBannerClosesInHoldsAndIsGoneAfterItsTime) {
    EXPECT_FLOAT_EQ(HudBanner::BarsIn(0), 0);
    EXPECT_GT(HudBanner::BarsIn(0.2f), 0);
    EXPECT_FLOAT_EQ(HudBanner::BarsIn(1), 1);
    EXPECT_LT(HudBanner::BarsIn(2.4f), 1);
    // The argument is the banner's age: the bars are fully in at 1 s, already leaving at 2.4 s and
    // gone at 2.7 s. Shown at time 10, the banner is therefore visible at 12.5 and not at 12.7.
    EXPECT_FLOAT_EQ(HudBanner::BarsIn(2.7f), 0);
    HudBanner banner;
    banner.Show("第 2 夜", "迷雾来袭", Color(1), 10);
    EXPECT_TRUE(banner.Visible(12.5f));
    EXPECT_FALSE(banner.Visible(12.7f));
}

TEST(ResourceBar, AChangePopsForAMomentButNotInTheFirstHalfSecond) {
    EXPECT_FLOAT_EQ(ResourceBar::Pop(0, 0.3f), 1);
    EXPECT_NEAR(ResourceBar::Pop(0, 0.6f), 1.18f, 1e-5f);
    // The first argument is the time since the change. The extra 0.18 fades evenly over 0.4 s, so
    // after 0.2 s half of it is left: 1.09.
    EXPECT_NEAR(ResourceBar::Pop(0.2f, 3), 1.09f, 1e-5f);
    EXPECT_FLOAT_EQ(ResourceBar::Pop(0.4f, 3), 1);
}

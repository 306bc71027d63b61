/*
 * Checks how WaveSchedule picks a plan for a night number and looks up a monster's weight. For
 * returns a pointer into the schedule it was given, so the tests compare addresses, and it reports
 * the extra elite level through its last argument.
 */
#include "defence/waves/wave_schedule.h"

#include <gtest/gtest.h>

namespace {

TEST(WaveSchedule, NightsPastTheTableCycleItsLastFiveWithMoreElites) {
    const std::vector<NightPlan> schedule = WaveSchedule::Default();
    ASSERT_EQ(schedule.size(), 10u);
    for (const NightPlan& night : schedule) EXPECT_EQ(night.waves.size(), 3u);
    struct Row {
        int night;
        int plan;
        int extra;
    };
    for (const Row& row : {Row{1, 1, 0}, Row{10, 10, 0}, Row{11, 6, 1}, Row{15, 10, 1}, Row{16, 6, 2}, Row{23, 8, 3}}) {
        // Starts at -1 so that an unwritten result cannot pass. Night 23: 23 - 11 = 12, so 12 / 5
        // + 1 = 3 extra, and 12 % 5 = 2 lands on plan 6 + 2 = 8.
        int extra = -1;
        const NightPlan* plan = WaveSchedule::For(schedule, row.night, extra);
        ASSERT_NE(plan, nullptr) << row.night;
        EXPECT_EQ(plan - schedule.data(), row.plan - 1) << "night " << row.night;
        EXPECT_EQ(extra, row.extra) << "night " << row.night;
    }
}

TEST(WaveSchedule, AShortScheduleCyclesAllItsNights) {
    const std::vector<NightPlan> schedule{WaveSchedule::N({WaveSchedule::Mix("一", 1, 0)}),
                                          WaveSchedule::N({WaveSchedule::Mix("二", 1, 0)}),
                                          WaveSchedule::N({WaveSchedule::Mix("三", 1, 0)})};
    int extra = 0;
    EXPECT_EQ(WaveSchedule::For(schedule, 4, extra), &schedule[0]);
    EXPECT_EQ(extra, 1);
    // With three nights the whole table cycles: 9 - 4 = 5, so 5 / 3 + 1 = 2 extra and index 5 % 3
    // = 2.
    EXPECT_EQ(WaveSchedule::For(schedule, 9, extra), &schedule[2]);
    EXPECT_EQ(extra, 2);
    EXPECT_EQ(WaveSchedule::For({}, 1, extra), nullptr);
    EXPECT_EQ(extra, 0);
    EXPECT_EQ(WaveSchedule::For(schedule, 0, extra), nullptr);
}

TEST(WaveSchedule, WeightsAreReadByMonsterId) {
    const WavePlan mix = WaveSchedule::Mix("混战", 0.4f, 1);
    EXPECT_FLOAT_EQ(mix.Weight("enm_wisp"), 0.3f);
    EXPECT_FLOAT_EQ(mix.Weight("enm_drowned"), 0.25f);
    EXPECT_FLOAT_EQ(mix.Weight("enm_snuffer"), 0.2f);
    EXPECT_FLOAT_EQ(mix.Weight("enm_moth"), 0.15f);
    EXPECT_FLOAT_EQ(mix.Weight("enm_crab"), 0.1f);
    // An id outside the mix weighs 0; the five above add up to 1.
    EXPECT_FLOAT_EQ(mix.Weight("enm_kraken"), 0);
    EXPECT_EQ(mix.lanes, 0);
}

}  // namespace

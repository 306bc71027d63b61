#include "defence/monsters/kill_combo.h"

#include "engine/core/time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Moves game time on by whole quarter seconds, which the frame cap lets through unchanged.
void Wait(float seconds) {
    for (float left = seconds; left > 0; left -= 0.25f) Time::Advance(0.25f);
}

class KillComboTest : public testing::Test {
protected:
    void SetUp() override {
        Time::SetScale(1);
        Wait(2);  // whatever streak an earlier test left has lapsed
        connection = KillCombo::Milestone.Connect([this](int length) { milestones.push_back(length); });
    }
    void TearDown() override { connection.Disconnect(); }

    std::vector<int> milestones;
    Connection connection;
};

TEST_F(KillComboTest, KillsUpToTheWindowApartKeepTheStreak) {
    KillCombo::Register();
    Wait(1.5f);
    KillCombo::Register();
    EXPECT_EQ(KillCombo::Count(), 2);
    Wait(1.75f);
    KillCombo::Register();
    EXPECT_EQ(KillCombo::Count(), 1);
}

TEST_F(KillComboTest, AStreakPassesEachStepOnce) {
    for (int i = 0; i < 230; ++i) KillCombo::Register();
    EXPECT_EQ(milestones, (std::vector<int>{10, 20, 35, 50, 75, 100, 150, 200}));
    // Only a lapsed streak can pass a step again.
    Wait(1.75f);
    for (int i = 0; i < 10; ++i) KillCombo::Register();
    EXPECT_EQ(milestones.back(), 10);
}

TEST_F(KillComboTest, OnlyALiveStreakOfThreeOrMoreShows) {
    KillCombo::Register();
    KillCombo::Register();
    EXPECT_FALSE(KillCombo::Active());
    KillCombo::Register();
    EXPECT_TRUE(KillCombo::Active());
    Wait(1.5f);
    EXPECT_FALSE(KillCombo::Active());
}

TEST_F(KillComboTest, APausedGameHoldsTheStreak) {
    KillCombo::Register();
    Time::SetScale(0);
    Wait(5);
    Time::SetScale(1);
    Time::Advance(0.25f);
    KillCombo::Register();
    EXPECT_EQ(KillCombo::Count(), 2);
}

}  // namespace

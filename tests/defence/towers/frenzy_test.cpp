/*
 * Steps the clock by hand in exact quarter seconds to check how the shared frenzy span starts,
 * grows, lapses and resets.
 */
#include "defence/towers/frenzy.h"

#include "engine/core/time.h"

#include <gtest/gtest.h>

namespace {

TEST(Frenzy, ASecondTriggerLengthensTheSpanFromTheFirstStart) {
    Time::SetScale(1);
    Frenzy::Reset();
    const float start = Time::Now();
    Frenzy::Trigger(4);
    for (int i = 0; i < 4; ++i) Time::Advance(0.25f);
    Frenzy::Trigger(4);
    EXPECT_FLOAT_EQ(Frenzy::Started(), start);
    EXPECT_FLOAT_EQ(Frenzy::Until(), start + 8);
    EXPECT_FLOAT_EQ(Frenzy::Multiplier(), 1.5f);
    // One of the eight seconds is gone, so seven eighths remain.
    EXPECT_NEAR(Frenzy::Remaining01(), 7.0f / 8, 1e-4);
    // Seven more seconds reach the end exactly, and at that moment the frenzy already counts as
    // over.
    for (int i = 0; i < 28; ++i) Time::Advance(0.25f);
    EXPECT_FALSE(Frenzy::Active());
    EXPECT_FLOAT_EQ(Frenzy::Remaining01(), 0);
    // A new frenzy after the old one lapsed starts its own span.
    Frenzy::Trigger(2);
    EXPECT_FLOAT_EQ(Frenzy::Started(), Time::Now());
    EXPECT_FLOAT_EQ(Frenzy::Remaining01(), 1);
}

TEST(Frenzy, ResetEndsItAtOnce) {
    Frenzy::Trigger(6);
    Frenzy::Reset();
    EXPECT_FALSE(Frenzy::Active());
    EXPECT_FLOAT_EQ(Frenzy::Multiplier(), 1);
    EXPECT_FLOAT_EQ(Frenzy::Remaining01(), 0);
}

}  // namespace

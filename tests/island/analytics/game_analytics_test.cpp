/*
 * Drives the static GameAnalytics calls through a recording sink and compares the properties that
 * arrive with literal lists. The fixture resets GameAnalytics and hooks the log before each test,
 * then undoes both, because that state is shared by the whole process. Failures inside a sink are
 * observed from outside, as warning lines gathered by the log listener.
 */
#include "island/analytics/game_analytics.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Recorded {
    std::string name;
    AnalyticsProps props;
};

class RecordingSink : public GameAnalytics::ISink {
public:
    void Event(const std::string& name, const AnalyticsProps& props) override {
        // Throws before anything is stored, so a failed call leaves no record behind.
        if (throwing) throw std::runtime_error("链路断开");
        events.push_back({name, props});
    }
    void User(const AnalyticsProps& props) override {
        if (throwing) throw std::runtime_error("链路断开");
        users.push_back(props);
    }
    bool throwing = false;
    std::vector<Recorded> events;
    std::vector<AnalyticsProps> users;
};

class GameAnalyticsTest : public testing::Test {
protected:
    void SetUp() override {
        GameAnalytics::Reset();
        Log::SetQuiet(true);
        // The listener captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        Log::SetListener([this](Log::Level level, std::string_view line) {
            if (level == Log::Level::Warning) warnings.emplace_back(line);
        });
    }
    void TearDown() override {
        GameAnalytics::Reset();
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
    std::shared_ptr<RecordingSink> Install() {
        auto sink = std::make_shared<RecordingSink>();
        GameAnalytics::SetSink(sink);
        return sink;
    }
    std::vector<std::string> warnings;
};

TEST_F(GameAnalyticsTest, KeepsOnlyTheLatestNamesAndSendsNothingWithoutASink) {
    // Sends 201 names, e0 to e200; with room for 200, only e0 falls out.
    for (int i = 0; i <= 200; ++i) GameAnalytics::Event("e" + std::to_string(i));
    ASSERT_EQ(GameAnalytics::Recent().size(), 200u);
    EXPECT_EQ(GameAnalytics::Recent().front(), "e1");
    EXPECT_EQ(GameAnalytics::Recent().back(), "e200");

    // Events before the sink are not replayed to it.
    auto sink = Install();
    EXPECT_TRUE(sink->events.empty());
    GameAnalytics::Event("later");
    ASSERT_EQ(sink->events.size(), 1u);
    // "later" pushes out one more name, so the front moves from e1 to e2.
    EXPECT_EQ(GameAnalytics::Recent().front(), "e2");
}

TEST_F(GameAnalyticsTest, StampsTheCommonFiguresFirstAndLetsTheEventOverrideThem) {
    auto sink = Install();
    GameAnalytics::Refresh(HarborFigures{.chapter = 3, .expeditions = 5});
    // The event's chapter 9 replaces the stamped 3, while expeditions 5 goes through untouched.
    GameAnalytics::Event("run_end", {{"mode", "endless"}, {"chapter", 9}, {"victory", false}, {"note", {}}});

    ASSERT_EQ(sink->events.size(), 1u);
    const AnalyticsProps expected{
        {"chapter", 9}, {"expeditions", 5}, {"mode", std::string("endless")}, {"victory", false}, {"note", ""}};
    EXPECT_EQ(sink->events[0].props, expected);
    // A text literal must stay a text, never turn into a yes.
    EXPECT_TRUE(std::holds_alternative<std::string>(*sink->events[0].props.Find("mode")));
}

TEST_F(GameAnalyticsTest, AThrowingSinkCostsOneWarningAndTheNameIsStillKept) {
    auto sink = Install();
    sink->throwing = true;
    GameAnalytics::Event("skip_day", {{"day", 2}});
    // Neither call lets the exception out. UpdateUser adds no name, so "skip_day" remains the
    // latest one.
    GameAnalytics::UpdateUser(HarborFigures{});
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "[Quillane] 数据上报 skip_day：链路断开");
    EXPECT_EQ(warnings[1], "[Quillane] 用户属性上报：链路断开");
    EXPECT_EQ(GameAnalytics::Recent().back(), "skip_day");
}

TEST_F(GameAnalyticsTest, UserPropertiesComeFromTheHarborWithTheChapterAtLeastOne) {
    auto sink = Install();
    HarborFigures harbor{
        .chapter = 0, .expeditions = 4, .bestNights = 7, .bestEndless = 2, .gold = 310, .residents = 3, .techs = 6};
    // The harbor is captured by reference, so the source may be called only while this local is
    // alive.
    GameAnalytics::SetHarborSource([&harbor] { return std::optional<HarborFigures>(harbor); });
    GameAnalytics::UpdateUser();

    ASSERT_EQ(sink->users.size(), 1u);
    // Chapter 0 is raised to 1; the other six figures are sent as they are.
    const AnalyticsProps expected{{"chapter", 1}, {"expeditions", 4}, {"best_nights", 7}, {"best_endless", 2},
                                  {"gold", 310},  {"residents", 3},   {"techs", 6}};
    EXPECT_EQ(sink->users[0], expected);
}

TEST_F(GameAnalyticsTest, WithoutAHarborNothingChangesAndNothingIsSent) {
    auto sink = Install();
    GameAnalytics::Refresh(HarborFigures{.chapter = 4, .expeditions = 2});
    // No harbor source is set here, so the calls without arguments find no figures and the earlier
    // 4 and 2 stay.
    GameAnalytics::UpdateUser();
    GameAnalytics::Refresh();
    EXPECT_TRUE(sink->users.empty());
    EXPECT_EQ(GameAnalytics::Common(), (AnalyticsProps{{"chapter", 4}, {"expeditions", 2}}));
}

}  // namespace

/*
 * Runs StoreService against a scripted store that records the calls it gets and keeps their
 * callbacks, so that the test chooses when an answer comes. The usual path is Init, start success,
 * cached account, then login and the compliance check, whose code 500 opens play and whose
 * refusals withdraw it. Answers must follow that order, since a callback exists once the service
 * has asked for it. Time-outs are reached by stepping the engine clock by hand. Clock, timers,
 * analytics and log are global, so the fixture resets them around a test.
 */
#include "platform/store/store_service.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "island/analytics/game_analytics.h"
#include "platform/store/store_client.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

/// A store whose answers the test gives by hand, as late as it likes.
class ScriptedStore : public StoreClient {
public:
    void Start(const StoreStartOptions& options) override {
        ++starts;
        lastOptions = options;
        if (throwOnStart) throw StoreError("驱动缺失");
    }
    // Plain pointers: the store does not own its listeners, and one must be removed before it is
    // destroyed or a later answer would call into freed memory.
    void AddStartListener(StoreStartListener& l) override { listeners.push_back(&l); }
    void RemoveStartListener(StoreStartListener& l) override { std::erase(listeners, &l); }
    // Unlike the account callbacks this one stays set after use, so a test can call it again
    // during play to take permission back.
    void SetComplianceCallback(ComplianceCallback c) override { compliance = std::move(c); }
    void SetCommonProperties(std::function<AnalyticsProps()> p) override { common = std::move(p); }
    void CachedAccount(AccountCallback done) override { cachedDone = std::move(done); }
    void Login(const std::vector<std::string>& scopes, AccountCallback done) override {
        loginScopes = scopes;
        loginDone = std::move(done);
    }
    void Logout() override {
        // The attempt is counted even when it then throws; the failing sign-out test relies on
        // that for its total of two.
        ++logouts;
        if (throwOnLogout) throw StoreError("网络中断");
    }
    void StartCompliance(const std::string& openId) override { checkedIds.push_back(openId); }
    void ExitCompliance() override {
        if (throwOnExit) throw StoreError("网络中断");
    }
    void SetEventUser(const std::string& openId) override { eventUser = openId; }
    void ClearEventUser() override { eventUser.clear(); }
    void LogEvent(const std::string& name, const AnalyticsProps&) override { events.push_back(name); }
    void UpdateUserProperties(const AnalyticsProps&) override { ++userUpdates; }

    void Succeed() {
        // Walks a copy, because a listener may remove itself while it is being answered, and
        // erasing from the vector under iteration would invalidate the loop.
        for (auto* l : std::vector(listeners)) l->OnStartSuccess();
    }
    void FailStart(int code, const std::string& m) {
        for (auto* l : std::vector(listeners)) l->OnStartFail(code, m);
    }
    // The slot is emptied before the callback runs, so a new request made inside the callback is
    // kept rather than wiped. Answering when nothing was asked calls an empty std::function, which
    // throws and fails the test.
    void AnswerCached(StoreAccountResult r) { std::exchange(cachedDone, nullptr)(r); }
    void AnswerLogin(StoreAccountResult r) { std::exchange(loginDone, nullptr)(r); }

    int starts = 0;
    bool throwOnStart = false;
    bool throwOnLogout = false;
    bool throwOnExit = false;
    StoreStartOptions lastOptions;
    std::vector<StoreStartListener*> listeners;
    ComplianceCallback compliance;
    std::function<AnalyticsProps()> common;
    AccountCallback cachedDone, loginDone;
    std::vector<std::string> loginScopes, checkedIds, events;
    std::string eventUser;
    int logouts = 0;
    int userUpdates = 0;
};

const StoreAccountResult Player{StoreAccountResult::Kind::Account, {"open-7", "阿岚"}, {}};
const StoreAccountResult Nobody{StoreAccountResult::Kind::None, {}, {}};

class StoreServiceTest : public testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Timers::Clear();
        GameAnalytics::Reset();
        Log::SetQuiet(true);
        // Info lines are left out, so logged.back() in the tests is the newest line of another
        // level. The lambda holds this, hence TearDown must detach it before the fixture goes
        // away.
        Log::SetListener([this](Log::Level level, std::string_view line) {
            if (level != Log::Level::Info) logged.emplace_back(line);
        });
        settings.clientId = "placeholder-id";
        settings.clientToken = "placeholder-token";
    }
    void TearDown() override {
        Timers::Clear();
        GameAnalytics::Reset();
        Log::SetListener(nullptr);
        Log::SetQuiet(false);
    }
    StoreService& Make() {
        // The lambda hands out a copy of settings as they are when it is called, so a test edits
        // them first. A second Make builds the new service before the assignment destroys the old
        // one, and references to the old one then dangle.
        service = std::make_unique<StoreService>(store, [this] { return std::optional<StoreSettings>(settings); });
        return *service;
    }
    /// Lets unscaled time pass, as frames do.
    void Pass(float seconds) {
        // Steps by MaxDelta and ticks the timers after each step, so time-outs fire in order along
        // the way. The last step is whole, so up to one step more than asked may pass.
        for (float t = 0; t < seconds; t += Time::MaxDelta) {
            Time::Advance(Time::MaxDelta);
            Timers::Tick();
        }
    }
    void Ready(StoreService& s) {
        // Init has to come first: it registers the listener that Succeed calls, and that answer in
        // turn leads to the cached account request that AnswerCached fulfils.
        s.Init([this](bool ok) { readyAnswers.push_back(ok); });
        store->Succeed();
        store->AnswerCached(Nobody);
    }
    void Press(StoreService& s) {
        s.Login([this](bool ok, const std::string& m) { logins.emplace_back(ok, m); });
    }

    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    StoreSettings settings;
    // Declared after store and settings, so it is destroyed before them while its callbacks can
    // still reach both.
    std::unique_ptr<StoreService> service;
    std::vector<bool> readyAnswers;
    std::vector<std::pair<bool, std::string>> logins;
    std::vector<std::string> logged;
};

TEST_F(StoreServiceTest, WithoutATokenTheGateIsToldAtOnceAndNoSecretIsLogged) {
    settings.clientToken.clear();
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    EXPECT_EQ(readyAnswers, std::vector<bool>{false});
    EXPECT_EQ(s.Status(), "未配置商店 Client ID / Token");
    Press(s);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], std::make_pair(false, std::string("未配置商店 Client ID / Token")));
    EXPECT_EQ(store->starts, 0);
    // Both settings contain this word and the id is still set, so a single search would catch it
    // in a log line.
    for (const std::string& line : logged) EXPECT_EQ(line.find("placeholder"), std::string::npos) << line;
}

TEST_F(StoreServiceTest, StartsWithTheSettingsThenSignsInAndIsAllowedByCode500) {
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    EXPECT_EQ(s.Status(), "正在连接商店…");
    EXPECT_EQ(store->lastOptions.clientToken, "placeholder-token");
    store->Succeed();
    EXPECT_TRUE(readyAnswers.empty()) << "ready waits for the cached account";
    store->AnswerCached(Nobody);
    EXPECT_EQ(readyAnswers, std::vector<bool>{true});
    EXPECT_TRUE(GameAnalytics::Sink()) << "analytics starts with the store";

    Press(s);
    EXPECT_EQ(s.Status(), "正在登录商店账号…");
    EXPECT_EQ(store->loginScopes, std::vector<std::string>{"profile"});
    store->AnswerLogin(Player);
    EXPECT_EQ(s.Status(), "正在进行实名认证…");
    EXPECT_EQ(store->checkedIds, std::vector<std::string>{"open-7"});
    EXPECT_EQ(store->eventUser, "open-7");
    // Having an account is not enough: the login stays open until the compliance check has
    // answered.
    EXPECT_TRUE(logins.empty());
    store->compliance(500, "");
    EXPECT_TRUE(s.CanPlay());
    EXPECT_EQ(s.Status(), "");
    EXPECT_EQ(logins, (std::vector<std::pair<bool, std::string>>{{true, ""}}));
    GameAnalytics::Event("harbor_build");
    EXPECT_EQ(store->events, std::vector<std::string>{"harbor_build"});

    Press(s);
    EXPECT_EQ(logins.back(), std::make_pair(true, std::string())) << "already allowed: no second check";
    EXPECT_EQ(store->checkedIds.size(), 1u);
}

TEST_F(StoreServiceTest, ACachedAccountIsCheckedWithoutTheButton) {
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    store->Succeed();
    store->AnswerCached(Player);
    EXPECT_TRUE(s.LoggedIn());
    EXPECT_EQ(s.Nickname(), "阿岚");
    EXPECT_EQ(store->checkedIds, std::vector<std::string>{"open-7"});
    store->compliance(500, "");
    EXPECT_TRUE(s.CanPlay());
}

TEST_F(StoreServiceTest, EveryRefusingCodeWithdrawsPlayWithItsText) {
    const std::vector<std::pair<int, std::string>> table = {
        {1000, ""},
        {1001, "请重新登录"},
        {1030, "当前时段无法进行游戏（未成年人防沉迷）"},
        {1050, "今日可玩时长已用完（未成年人防沉迷）"},
        {1100, "未达到本游戏的适龄要求"},
        {9002, "需要完成实名认证才能开始游戏"},
        {42, "实名认证请求失败，请检查网络后重试"},
    };
    for (const auto& [code, text] : table) {
        SCOPED_TRACE(code);
        // A fresh store per row starts the logout count at zero, and clearing logins makes the
        // later size check count this row's press alone.
        store = std::make_shared<ScriptedStore>();
        logins.clear();
        StoreService& s = Make();
        s.Init([](bool) {});
        store->Succeed();
        store->AnswerCached(Player);
        store->compliance(500, "");
        ASSERT_TRUE(s.CanPlay());
        // Later, during play: the check takes permission back.
        store->compliance(code, "extra");
        EXPECT_FALSE(s.CanPlay());
        EXPECT_EQ(s.Status(), text);
        const bool dropsAccount = code == 1000 || code == 1001;
        EXPECT_EQ(s.LoggedIn(), !dropsAccount);
        EXPECT_EQ(store->logouts, dropsAccount ? 1 : 0);
        // A refusal answers a waiting login with its text, and the button works again.
        Press(s);
        // For 1000 and 1001 the account is gone, so the press has to pass the store's login again;
        // for 1030, say, it is kept and the press goes straight to the check, leaving no login
        // callback to answer.
        if (dropsAccount) store->AnswerLogin(Player);
        store->compliance(code, "");
        ASSERT_EQ(logins.size(), 1u);
        EXPECT_EQ(logins[0], std::make_pair(false, text));
    }
}

TEST_F(StoreServiceTest, AStoreThatNeverAnswersIsTakenAsStartedAfterTwentySeconds) {
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    // 19.5 and then 20.5 seconds in total bracket the limit, with half a second on either side
    // because Pass can overrun by a step.
    Pass(19.5f);
    EXPECT_FALSE(s.Initialised());
    Pass(1);
    EXPECT_TRUE(s.Initialised());
    EXPECT_EQ(s.Status(), "");
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "[Quillane] 商店 Init 20 秒没有回调，继续");
    store->AnswerCached(Nobody);
    EXPECT_EQ(readyAnswers, std::vector<bool>{true});
    // The listener is gone although the store never called it, so a late start answer finds nobody
    // to call.
    EXPECT_TRUE(store->listeners.empty());
}

TEST_F(StoreServiceTest, AFailedStartShowsItsReasonAndALoginStartsTheStoreAgain) {
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    store->FailStart(7, "网络不可用");
    EXPECT_EQ(readyAnswers, std::vector<bool>{false});
    EXPECT_EQ(s.Status(), "商店初始化失败：网络不可用 (7)");
    EXPECT_FALSE(GameAnalytics::Sink());

    Press(s);
    EXPECT_EQ(store->starts, 2) << "the login starts the store again instead of only waiting";
    store->FailStart(7, "网络不可用");
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0], std::make_pair(false, std::string("商店初始化失败：网络不可用 (7)")));

    Press(s);
    store->Succeed();
    EXPECT_TRUE(s.Initialised());
    EXPECT_TRUE(GameAnalytics::Sink()) << "analytics comes up with the late start";
    // The waiting login moves on to the store's login once the start succeeds, without the cached
    // account being answered first.
    store->AnswerLogin(Player);
    store->compliance(500, "");
    EXPECT_EQ(logins.back(), std::make_pair(true, std::string()));
}

TEST_F(StoreServiceTest, AStartThatThrowsStillAnswersTheGate) {
    store->throwOnStart = true;
    StoreService& s = Make();
    s.Init([this](bool ok) { readyAnswers.push_back(ok); });
    EXPECT_EQ(readyAnswers, std::vector<bool>{false});
    EXPECT_EQ(s.Status(), "商店初始化失败：驱动缺失");
    Pass(25);
    EXPECT_EQ(readyAnswers.size(), 1u) << "the time-out must not answer a second time";
}

TEST_F(StoreServiceTest, LoginFailuresAndAnUnansweredCheckEndInTheirTexts) {
    StoreService& s = Make();
    Ready(s);
    Press(s);
    store->AnswerLogin({StoreAccountResult::Kind::Cancelled, {}, {}});
    EXPECT_EQ(logins.back(), std::make_pair(false, std::string("已取消登录")));
    Press(s);
    // The store's own reason goes to the log, while the player gets a general text.
    store->AnswerLogin({StoreAccountResult::Kind::Failed, {}, "超时"});
    EXPECT_EQ(logins.back(), std::make_pair(false, std::string("登录失败，请检查网络后重试")));
    EXPECT_EQ(logged.back(), "[Quillane] 商店登录：超时");

    Press(s);
    store->AnswerLogin(Player);
    // 29 seconds leave the check open and 30.5 end it. The two logins counted here are the
    // cancelled and the failed one.
    Pass(29);
    EXPECT_EQ(logins.size(), 2u);
    Pass(1.5f);
    EXPECT_EQ(logins.back(), std::make_pair(false, std::string("实名认证未完成，可点击「账号登录」重试")));
    EXPECT_EQ(s.Status(), "实名认证未完成，可点击「账号登录」重试");
    // A late answer still applies.
    store->compliance(500, "");
    EXPECT_TRUE(s.CanPlay());
}

TEST_F(StoreServiceTest, OnlyTheLatestLoginIsAnsweredAndANewerCheckVoidsTheOldWatch) {
    StoreService& s = Make();
    Ready(s);
    Press(s);
    store->AnswerLogin(Player);
    Pass(20);
    std::vector<std::string> answers;
    // Both calls replace the waiting callback, so neither the one from Press nor "first" is
    // answered. They also restart the watch: after the next 15 seconds the first check is 35
    // seconds old, the latest just 15.
    s.Login([&answers](bool, const std::string& m) { answers.push_back("first:" + m); });
    s.Login([&answers](bool, const std::string& m) { answers.push_back("second:" + m); });
    Pass(15);  // The first watch would have fired by now; the later checks voided it.
    EXPECT_TRUE(answers.empty());
    store->compliance(1100, "");
    EXPECT_EQ(answers, std::vector<std::string>{"second:未达到本游戏的适龄要求"});
    EXPECT_TRUE(logins.empty());
}

TEST_F(StoreServiceTest, LogoutWithdrawsPlayAndClearsTheAccount) {
    StoreService& s = Make();
    s.Logout();  // Before the start there is nothing to sign out of.
    EXPECT_EQ(store->logouts, 0);
    Ready(s);
    Press(s);
    store->AnswerLogin(Player);
    store->compliance(500, "");
    s.Logout();
    EXPECT_FALSE(s.CanPlay());
    EXPECT_FALSE(s.LoggedIn());
    EXPECT_EQ(store->logouts, 1);
    EXPECT_EQ(store->eventUser, "");
}

TEST_F(StoreServiceTest, AStoreThatFailsToSignOutStillLosesTheAccountAndItsUser) {
    // Each step of a sign-out is tried on its own: one the store refuses does not keep the next from running.
    StoreService& s = Make();
    Ready(s);
    Press(s);
    store->AnswerLogin(Player);
    store->compliance(500, "");
    store->throwOnLogout = true;
    // Code 1001 makes the service sign out by itself; the store's throw must not reach this call
    // or leave the account and event user in place.
    store->compliance(1001, "");
    EXPECT_FALSE(s.LoggedIn());
    EXPECT_EQ(store->eventUser, "");
    EXPECT_EQ(s.Status(), "请重新登录");

    Press(s);
    store->AnswerLogin(Player);
    store->compliance(500, "");
    store->throwOnLogout = false;
    store->throwOnExit = true;
    s.Logout();
    // One attempt that threw above and one that went through here, where leaving the compliance
    // session is the step that fails.
    EXPECT_EQ(store->logouts, 2);
    EXPECT_EQ(store->eventUser, "");
    EXPECT_FALSE(s.CanPlay());
    EXPECT_FALSE(s.LoggedIn());
}

}  // namespace

/*
 * Carries the player from store start to permission to play through a chain of callbacks: Init
 * starts the store, AfterStart looks for a cached account, Login asks for one when there is none,
 * and StartCompliance begins the check that OnCompliance decides. Finish ends a sign-in or check
 * by setting the status, emitting changed and answering the pending login. WaitForInit settles
 * each start once, and complianceRun voids old compliance watches. Callbacks given to the client
 * test Alive() before they touch the service.
 */
#include "platform/store/store_service.h"

#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "island/analytics/game_analytics.h"
#include "platform/store/init_waiter.h"
#include "platform/store/store_client.h"
#include "platform/store/store_sink.h"

#include <exception>

namespace {

const std::string NotConfigured = "未配置商店 Client ID / Token";
const std::string Connecting = "正在连接商店…";
const std::string SigningIn = "正在登录商店账号…";
// Doubles as a state: WatchCompliance acts only while status still equals this text, so another
// text shown during a check would silence its time-out.
const std::string Checking = "正在进行实名认证…";
const std::string LoginCancelled = "已取消登录";
const std::string LoginFailed = "登录失败，请检查网络后重试";
const std::string CheckUnfinished = "实名认证未完成，可点击「账号登录」重试";
const std::string CheckFailed = "实名认证请求失败，请检查网络后重试";
const std::vector<std::string> LoginScopes = {"profile"};

/// The gate's text for a compliance code other than the one that allows play; nothing for a plain logout.
std::optional<std::string> RefusalText(int code) {
    // 500 never gets here, as OnCompliance returns before asking; a code without a case, such as
    // 7, takes the default and reads as a failed request.
    switch (code) {
    case StoreService::CodeLoggedOut: return std::nullopt;
    case StoreService::CodeSwitchAccount: return std::string("请重新登录");
    case StoreService::CodeCurfew: return std::string("当前时段无法进行游戏（未成年人防沉迷）");
    case StoreService::CodeTimeUsedUp: return std::string("今日可玩时长已用完（未成年人防沉迷）");
    case StoreService::CodeUnderAge: return std::string("未达到本游戏的适龄要求");
    case StoreService::CodeNeedsRealName: return std::string("需要完成实名认证才能开始游戏");
    default: return CheckFailed;
    }
}

/// Runs one store call whose failure changes nothing for the game: it is logged with the prefix when one is
/// given, and otherwise ignored.
void Attempt(const std::function<void()>& call, std::string_view warning = {}) {
    try {
        call();
    } catch (const std::exception& e) {
        if (!warning.empty()) Log::Warning("{}{}", warning, e.what());
    }
}

}  // namespace

StoreService::StoreService(std::shared_ptr<StoreClient> store, SettingsSource settings, std::string gameVersion)
    : client(std::move(store)), settingsSource(std::move(settings)), version(std::move(gameVersion)) {}

StoreService::~StoreService() = default;

void StoreService::SetStatus(std::string text) {
    status = std::move(text);
    changed.Emit();
}

void StoreService::Init(std::function<void(bool ready)> ready) {
    const std::optional<StoreSettings> settings = settingsSource ? settingsSource() : std::nullopt;
    if (!settings || !settings->Complete()) {
        Log::Error("[Quillane] 商店：{}（data/platform/{}）", NotConfigured, StoreSettings::FileName);
        // started stays false here, so a later Login leaves the store alone and answers with this
        // status.
        SetStatus(NotConfigured);
        ready(false);
        return;
    }
    StartStore([this, ready](bool ok) {
        if (!ok) {
            ready(false);
            return;
        }
        AfterStart(ready);
    });
}

// Settings are read afresh, so a retry from Login uses what the source gives by then. started
// stays true even after a failure, which lets Login start the store again instead of refusing.
void StoreService::StartStore(const std::function<void(bool ok)>& then) {
    const std::optional<StoreSettings> settings = settingsSource ? settingsSource() : std::nullopt;
    StoreStartOptions options;
    if (settings) {
        options.clientId = settings->clientId;
        options.clientToken = settings->clientToken;
        options.enableLog = settings->enableLog;
    }
    options.gameVersion = version;
    started = true;
    WaitForInit(then, [this, options] { client->Start(options); });
}

struct StoreService::InitWait {
    std::shared_ptr<InitWaiter> waiter;
    Timers::Id timeout = 0;
    bool settled = false;
};

void StoreService::WaitForInit(const std::function<void(bool ok)>& then, const std::function<void()>& start) {
    // The store's answer, the time-out and a throwing start all settle one shared wait; whichever comes
    // first wins and the others find it settled. Waits settled earlier are not running now, so they go.
    std::erase_if(waits, [](const std::shared_ptr<InitWait>& w) { return w->settled; });
    auto wait = std::make_shared<InitWait>();
    waits.push_back(wait);
    // The wait is captured weakly because it owns the waiter, which owns a copy of this function;
    // a strong pointer would close a ring.
    auto settle = [this, alive = Alive(), weakWait = std::weak_ptr<InitWait>(wait), then](std::optional<bool> answer) {
        // Held until the end: then may lead to another Login, whose new start erases settled
        // waits, this one and its waiter included.
        const std::shared_ptr<InitWait> held = weakWait.lock();
        if (alive.expired() || held == nullptr || held->settled) return;
        held->settled = true;
        Timers::Cancel(held->timeout);
        try {
            client->RemoveStartListener(*held->waiter);
        } catch (const std::exception& e) {
            Log::Warning("[Quillane] 商店 Init：{}", e.what());
        }
        // An empty answer is the time-out and counts as started; false carries the waiter's error.
        // The empty case goes first, since *answer needs a value.
        if (!answer) {
            Log::Warning("[Quillane] 商店 Init 20 秒没有回调，继续");
            SetStatus({});
            then(true);
        } else if (*answer) {
            SetStatus({});
            then(true);
        } else {
            SetStatus("商店初始化失败：" + held->waiter->Error());
            then(false);
        }
    };
    wait->waiter = std::make_shared<InitWaiter>([settle](bool ok) { settle(ok); });
    SetStatus(Connecting);
    // Armed before the start call, so an answer given inside it finds the timer's id to cancel.
    wait->timeout = Timers::After(
        StartWaitSeconds, [settle] { settle(std::nullopt); }, Timers::Clock::Unscaled);
    try {
        client->AddStartListener(*wait->waiter);
        start();
    } catch (const std::exception& e) {
        // A start that throws still answers the gate, as a failed start.
        Log::Warning("[Quillane] 商店启动异常：{}", e.what());
        // Reaches settle(false) through the waiter, so the callback runs before WaitForInit
        // returns. If the store had already answered, the waiter ignores this.
        wait->waiter->Fail(e.what());
    }
}

void StoreService::MarkInitialised() {
    if (initialised) return;
    initialised = true;
    try {
        client->SetComplianceCallback([this, alive = Alive()](int code, const std::string& extra) {
            if (!alive.expired()) OnCompliance(code, extra);
        });
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 商店合规回调注册：{}", e.what());
    }
}

void StoreService::StartAnalytics(const std::shared_ptr<StoreClient>& store) {
    if (GameAnalytics::Sink()) return;
    try {
        GameAnalytics::Refresh();
        store->SetCommonProperties(&GameAnalytics::Common);
        // The sink goes in last: an exception in the steps before leaves none installed, and the
        // next call tries again.
        GameAnalytics::SetSink(std::make_shared<StoreSink>(store));
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 商店数据分析：{}", e.what());
    }
}

void StoreService::AfterStart(const std::function<void(bool ready)>& ready) {
    MarkInitialised();
    StartAnalytics(client);
    auto found = [this, alive = Alive(), ready](const StoreAccountResult& result) {
        if (alive.expired()) return;
        if (result.kind == StoreAccountResult::Kind::Account) {
            account = result.account;
        } else if (result.kind == StoreAccountResult::Kind::Failed) {
            Log::Warning("[Quillane] 商店缓存账号：{}", result.message);
        }
        // A player who signed in on an earlier start is checked at once, without the gate's button.
        if (account) StartCompliance();
        changed.Emit();
        // true means the store can be used, not that the player may play. A failed look gives it
        // too, so signing in stays possible.
        ready(true);
    };
    try {
        client->CachedAccount(found);
    } catch (const std::exception& e) {
        found(StoreAccountResult{StoreAccountResult::Kind::Failed, {}, e.what()});
    }
}

void StoreService::Login(std::function<void(bool ok, const std::string& message)> done) {
    if (!started) {
        done(false, status);
        return;
    }
    if (!initialised) {
        // The earlier start failed: start the store again rather than only wait for an answer that the
        // failed start will never send, and bring analytics up with it.
        StartStore([this, done](bool ok) {
            if (!ok) {
                done(false, status);
                return;
            }
            // Must precede Login(done), which would otherwise find initialised false and start the
            // store once more.
            MarkInitialised();
            StartAnalytics(client);
            Login(done);
        });
        return;
    }
    if (canPlay) {
        done(true, {});
        return;
    }
    // Finish answers this when sign-in fails or the check ends. With an account already known, as
    // after a curfew refusal (1030), only the check is repeated.
    pendingLogin = std::move(done);
    if (account) {
        StartCompliance();
        return;
    }
    SetStatus(SigningIn);
    auto signedIn = [this, alive = Alive()](const StoreAccountResult& result) {
        if (alive.expired()) return;
        switch (result.kind) {
        case StoreAccountResult::Kind::Account:
            account = result.account;
            StartCompliance();
            return;
        case StoreAccountResult::Kind::Cancelled: Finish(false, LoginCancelled); return;
        case StoreAccountResult::Kind::None:
            Log::Warning("[Quillane] 商店登录：没有返回账号");
            Finish(false, LoginFailed);
            return;
        case StoreAccountResult::Kind::Failed:
            Log::Warning("[Quillane] 商店登录：{}", result.message);
            Finish(false, LoginFailed);
            return;
        }
    };
    try {
        client->Login(LoginScopes, signedIn);
    } catch (const std::exception& e) {
        signedIn(StoreAccountResult{StoreAccountResult::Kind::Failed, {}, e.what()});
    }
}

void StoreService::StartCompliance() {
    SetStatus(Checking);
    // Taken before the store is called: if the client answers inside its StartCompliance,
    // OnCompliance moves 3 to 4, and the watch begun below for 3 does nothing.
    const int run = ++complianceRun;
    const std::string openId = account ? account->openId : std::string();
    if (!openId.empty()) {
        try {
            client->SetEventUser(openId);
        } catch (const std::exception& e) {
            Log::Warning("[Quillane] 商店 SetUserID：{}", e.what());
        }
    }
    GameAnalytics::UpdateUser();
    try {
        client->StartCompliance(openId);
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 商店登录：{}", e.what());
        Finish(false, LoginFailed);
        return;
    }
    WatchCompliance(run);
}

// Timers are outdated, not cancelled. With checks at second 0 (run 1) and second 10 (run 2), the
// first timer fires at 30, sees 2 and returns; the second fires at 40 and reports an unfinished
// check if no answer came.
void StoreService::WatchCompliance(int run) {
    Timers::After(
        ComplianceWaitSeconds,
        [this, alive = Alive(), run] {
            if (alive.expired() || complianceRun != run || canPlay || status != Checking) return;
            Finish(false, CheckUnfinished);
        },
        Timers::Clock::Unscaled);
}

void StoreService::OnCompliance(int code, const std::string& extra) {
    Log::Info("[Quillane] 商店合规回调 {} {}", code, extra);
    // Voids the running watch. The answer itself is not matched to a run, so one that comes after
    // the time-out still counts.
    ++complianceRun;
    if (code == CodeAllowed) {
        canPlay = true;
        status.clear();
        Finish(true, std::nullopt);
        return;
    }
    if (code == CodeLoggedOut || code == CodeSwitchAccount) {
        // The account is dropped here whatever the store says about it.
        Attempt([this] { client->Logout(); });
        Attempt([this] { client->ClearEventUser(); });
        account.reset();
    }
    canPlay = false;
    // Permission and account are settled first, because Finish emits changed and listeners may
    // read them. 1000 gives an empty status; 1030 keeps the account and shows its text.
    Finish(false, RefusalText(code));
}

void StoreService::Finish(bool ok, const std::optional<std::string>& message) {
    status = ok || !message ? std::string() : *message;
    changed.Emit();
    auto waiting = std::move(pendingLogin);
    // A moved-from function is in an unspecified state, hence the reset. It comes before the call
    // because the callback may begin a new login and fill pendingLogin again.
    pendingLogin = nullptr;
    if (waiting) waiting(ok, message.value_or(std::string()));
}

// Before the store counts as started no account can be held, so there is nothing to undo. The
// event user step passes no prefix, so its failure goes unlogged.
void StoreService::Logout() {
    if (!initialised) return;
    ++complianceRun;
    // Each step is tried on its own, so a store that refuses one still signs the player out of the rest.
    Attempt([this] { client->ExitCompliance(); }, "[Quillane] 商店退出登录：");
    Attempt([this] { client->Logout(); }, "[Quillane] 商店退出登录：");
    Attempt([this] { client->ClearEventUser(); });
    account.reset();
    status.clear();
    canPlay = false;
    changed.Emit();
}

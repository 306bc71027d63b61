#include "platform/store/local_store.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/timers.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/save_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

nlohmann::ordered_json ToJson(const AnalyticsProps& props) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [entryKey, value] : props.Entries()) {
        const auto& key = entryKey;  // A lambda may not capture a structured binding before C++20's fix.
        std::visit(
            [&object, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    object[key] = "";
                else
                    object[key] = v;
            },
            value);
    }
    return object;
}

/// An id for a new local account: the time of its creation is unique enough on one machine.
std::string NewOpenId() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return "local-" + std::to_string(ticks);
}

}  // namespace

LocalStore::LocalStore(std::size_t eventsCap) : cap(eventsCap) {
    // The once-a-frame write may not come again at the end; what waits is written before the game quits.
    quitting = Lifecycle::Quitting.Connect([alive = std::weak_ptr<int>(life), this] {
        if (!alive.expired()) Flush();
    });
}

LocalStore::~LocalStore() {
    quitting.Disconnect();
}

void LocalStore::Later(std::function<void()> work) {
    MainThread::Post([alive = std::weak_ptr<int>(life), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void LocalStore::Start(const StoreStartOptions&) {
    // Nothing to connect to; the options are only checked by a remote store.
    Later([this] {
        const std::vector<StoreStartListener*> current = listeners;
        for (StoreStartListener* listener : current)
            if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) listener->OnStartSuccess();
    });
}

void LocalStore::AddStartListener(StoreStartListener& listener) {
    listeners.push_back(&listener);
}

void LocalStore::RemoveStartListener(StoreStartListener& listener) {
    std::erase(listeners, &listener);
}

void LocalStore::SetComplianceCallback(ComplianceCallback callback) {
    compliance = std::move(callback);
}

void LocalStore::SetCommonProperties(std::function<AnalyticsProps()> provider) {
    common = std::move(provider);
}

std::optional<StoreAccount> LocalStore::ReadAccount() {
    const auto path = DataFolder::File(AccountFile);
    if (!SaveStore::Exists(path)) return std::nullopt;
    const auto json = nlohmann::ordered_json::parse(SaveStore::Read(path));
    StoreAccount account{json.at("openId").get<std::string>(), json.value("nickname", std::string())};
    if (account.openId.empty()) return std::nullopt;
    return account;
}

void LocalStore::CachedAccount(AccountCallback done) {
    Later([this, done = std::move(done)] {
        StoreAccountResult result;
        try {
            if (auto account = ReadAccount()) result = {StoreAccountResult::Kind::Account, *account, {}};
        } catch (const std::exception& e) {
            result = {StoreAccountResult::Kind::Failed, {}, e.what()};
        }
        done(result);
    });
}

void LocalStore::Login(const std::vector<std::string>&, AccountCallback done) {
    Later([done = std::move(done)] {
        const StoreAccount account{NewOpenId(), std::string(LocalNickname)};
        nlohmann::ordered_json json{{"openId", account.openId}, {"nickname", account.nickname}};
        try {
            SaveStore::Write(DataFolder::File(AccountFile), json.dump(2));
        } catch (const std::exception& e) {
            // Signed in for this start all the same; the next start asks again.
            Log::Warning("[Quillane] 本地商店账号无法保存：{}", e.what());
        }
        done({StoreAccountResult::Kind::Account, account, {}});
    });
}

void LocalStore::Logout() {
    try {
        SaveStore::Delete(DataFolder::File(AccountFile));
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 本地商店账号无法删除：{}", e.what());
    }
}

void LocalStore::StartCompliance(const std::string&) {
    // No real-name or age check stands behind this store: every account may play.
    Later([this] {
        if (compliance) compliance(500, {});
    });
}

void LocalStore::LogEvent(const std::string& name, const AnalyticsProps& props) {
    AnalyticsProps all = common ? common() : AnalyticsProps{};
    for (const auto& [key, value] : props.Entries()) all.Set(key, value);
    nlohmann::ordered_json line{{"event", name}, {"user", eventUser}, {"props", ToJson(all)}};
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalStore::UpdateUserProperties(const AnalyticsProps& props) {
    nlohmann::ordered_json line{{"user", eventUser}, {"user_properties", ToJson(props)}};
    Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void LocalStore::Append(std::string line) {
    if (!events) {
        events.emplace();
        try {
            const auto path = DataFolder::File(EventsFile);
            if (SaveStore::Exists(path)) events = SaveStore::Read(path);
        } catch (const std::exception& e) {
            Log::Warning("[Quillane] 本地事件文件无法读取：{}", e.what());
        }
    }
    line += '\n';
    // A line longer than the whole cap could never be kept; it is dropped rather than the cap broken.
    if (line.size() > cap) return;
    events->append(line);
    if (events->size() > cap) {
        std::size_t cut = events->size() - cap;
        const std::size_t lineEnd = events->find('\n', cut == 0 ? 0 : cut - 1);
        cut = lineEnd == std::string::npos ? events->size() : lineEnd + 1;
        events->erase(0, cut);
    }
    if (flushQueued) return;
    flushQueued = true;
    // Events come in bursts (a placement, a dawn); one write a frame keeps the disk out of the burst.
    Later([this] { Flush(); });
}

void LocalStore::Flush() {
    if (!flushQueued || !events) return;
    flushQueued = false;
    try {
        SaveStore::Write(DataFolder::File(EventsFile), *events);
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 本地事件文件无法写入：{}", e.what());
    }
}

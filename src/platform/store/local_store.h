#pragma once

#include "engine/core/signal.h"
#include "platform/store/store_client.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The store as this build has it: everything stays on this machine and nothing goes to the network. It
/// answers on a later frame, as a remote store would; keeps the signed-in account in the data folder, so a
/// second start finds it; lets every account play (the compliance check always answers 500); and appends
/// events and user updates, one JSON line each, to a file in the data folder that never grows past its
/// cap (the oldest lines go first). File failures are warnings; play goes on.
class LocalStore : public StoreClient {
public:
    static constexpr std::string_view AccountFile = "store_account.json";
    static constexpr std::string_view EventsFile = "store_events.jsonl";
    static constexpr std::size_t DefaultEventsCap = std::size_t{256} * 1024;
    static constexpr std::string_view LocalNickname = "本地玩家";

    explicit LocalStore(std::size_t eventsCap = DefaultEventsCap);
    ~LocalStore() override;

    void Start(const StoreStartOptions& options) override;
    void AddStartListener(StoreStartListener& listener) override;
    void RemoveStartListener(StoreStartListener& listener) override;
    void SetComplianceCallback(ComplianceCallback callback) override;
    void SetCommonProperties(std::function<AnalyticsProps()> provider) override;

    void CachedAccount(AccountCallback done) override;
    void Login(const std::vector<std::string>& scopes, AccountCallback done) override;
    void Logout() override;

    void StartCompliance(const std::string& openId) override;
    void ExitCompliance() override {}

    void SetEventUser(const std::string& openId) override { eventUser = openId; }
    void ClearEventUser() override { eventUser.clear(); }
    void LogEvent(const std::string& name, const AnalyticsProps& props) override;
    void UpdateUserProperties(const AnalyticsProps& props) override;

    /// Writes what is waiting for the events file now; it is otherwise written once a frame and when the
    /// game quits.
    void Flush();

private:
    void Later(std::function<void()> work);
    void Append(std::string line);
    std::optional<StoreAccount> ReadAccount();

    std::vector<StoreStartListener*> listeners;
    ComplianceCallback compliance;
    std::function<AnalyticsProps()> common;
    std::string eventUser;
    std::size_t cap;
    /// The events file as it stands, read on the first event.
    std::optional<std::string> events;
    bool flushQueued = false;
    Connection quitting;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

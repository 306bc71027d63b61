#pragma once

#include "island/analytics/analytics_value.h"
#include "platform/store/store_account.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A store call that failed at once. The service catches it and turns it into a status text.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the store is started with.
struct StoreStartOptions {
    std::string clientId;
    std::string clientToken;
    bool enableLog = false;
    std::string gameVersion;
    /// The store's screen orientation setting; 0 follows the game.
    int orientation = 0;
    bool showSwitchAccount = true;
    bool ageRanges = false;
    std::string channel = "store";
};

/// Hears how a start ended. The service registers one before it starts the store.
class StoreStartListener {
public:
    virtual ~StoreStartListener() = default;
    virtual void OnStartSuccess() = 0;
    virtual void OnStartFail(int code, const std::string& message) = 0;
};

/// How an account request ended: an account, none (a cached look that found nobody), the player's
/// cancellation, or a failure with its text.
struct StoreAccountResult {
    enum class Kind { Account, None, Cancelled, Failed };
    Kind kind = Kind::None;
    StoreAccount account;
    std::string message;
};

/// The store the game signs in with, checks the player's real name and age with, and sends analytics to.
/// Calls return at once; results come later, on the main thread, through the callbacks given. Any call
/// may throw StoreError.
class StoreClient {
public:
    using AccountCallback = std::function<void(const StoreAccountResult&)>;
    using ComplianceCallback = std::function<void(int code, const std::string& extra)>;

    virtual ~StoreClient() = default;

    virtual void Start(const StoreStartOptions& options) = 0;
    virtual void AddStartListener(StoreStartListener& listener) = 0;
    virtual void RemoveStartListener(StoreStartListener& listener) = 0;
    /// Every compliance result arrives here as (code, extra text), also long after the login.
    virtual void SetComplianceCallback(ComplianceCallback callback) = 0;
    /// Properties the store adds to every event it sends.
    virtual void SetCommonProperties(std::function<AnalyticsProps()> provider) = 0;

    /// The account signed in on an earlier start, or none.
    virtual void CachedAccount(AccountCallback done) = 0;
    virtual void Login(const std::vector<std::string>& scopes, AccountCallback done) = 0;
    virtual void Logout() = 0;

    /// The result arrives through the compliance callback.
    virtual void StartCompliance(const std::string& openId) = 0;
    virtual void ExitCompliance() = 0;

    virtual void SetEventUser(const std::string& openId) = 0;
    virtual void ClearEventUser() = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsProps& props) = 0;
    virtual void UpdateUserProperties(const AnalyticsProps& props) = 0;
};

#pragma once

#include "engine/core/signal.h"
#include "platform/gate/start_gate_backend.h"
#include "platform/store/store_account.h"
#include "platform/store/store_settings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class StoreClient;

/// The gate's backend over the store: starts the store with the game's settings, signs the player in (or
/// finds the account of an earlier start), runs the real-name and age check and turns its codes into
/// permission and texts, and installs the analytics sink once the store has started. Every store failure
/// ends in a status text and, where it helps, a "[Quillane] " line in the log; none escapes. The settings'
/// id and token go to the store only. Main thread only: the store's answers and the waits' ends arrive there.
class StoreService : public IStartGateBackend {
public:
    /// A store that never answers its start is taken as started after this long.
    static constexpr float StartWaitSeconds = 20;
    /// A compliance check without an answer by then is reported as unfinished.
    static constexpr float ComplianceWaitSeconds = 30;

    static constexpr int CodeAllowed = 500;
    static constexpr int CodeLoggedOut = 1000;
    static constexpr int CodeSwitchAccount = 1001;
    static constexpr int CodeCurfew = 1030;
    static constexpr int CodeTimeUsedUp = 1050;
    static constexpr int CodeUnderAge = 1100;
    static constexpr int CodeNeedsRealName = 9002;

    using SettingsSource = std::function<std::optional<StoreSettings>()>;

    explicit StoreService(std::shared_ptr<StoreClient> store, SettingsSource settings = StoreSettings::Load,
                          std::string gameVersion = {});
    ~StoreService() override;
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    bool LoggedIn() const override { return account.has_value(); }
    bool CanPlay() const override { return canPlay; }
    std::string Nickname() const override { return account ? account->nickname : std::string(); }
    std::string Status() const override { return status; }
    Signal<>& Changed() override { return changed; }

    void Init(std::function<void(bool ready)> ready) override;
    void Login(std::function<void(bool ok, const std::string& message)> done) override;
    void Logout() override;

    /// The store's start counts as done and its compliance answers are heard.
    bool Initialised() const { return initialised; }

    /// Installs the analytics sink over this store unless one is installed; a failure logs a warning and
    /// leaves events local.
    static void StartAnalytics(const std::shared_ptr<StoreClient>& store);

private:
    void StartStore(const std::function<void(bool ok)>& then);
    void WaitForInit(const std::function<void(bool ok)>& then, const std::function<void()>& start);
    void MarkInitialised();
    void AfterStart(const std::function<void(bool ready)>& ready);
    void StartCompliance();
    void WatchCompliance(int run);
    void OnCompliance(int code, const std::string& extra);
    void Finish(bool ok, const std::optional<std::string>& message);
    void SetStatus(std::string text);
    /// Callbacks hold this, so that one arriving after the service is gone does nothing.
    std::weak_ptr<int> Alive() const { return life; }

    std::shared_ptr<StoreClient> client;
    SettingsSource settingsSource;
    std::string version;
    Signal<> changed;
    std::optional<StoreAccount> account;
    std::function<void(bool, const std::string&)> pendingLogin;
    std::string status;
    bool canPlay = false;
    bool initialised = false;
    /// The store was asked to start at least once (complete settings were found).
    bool started = false;
    /// Marks older compliance watches as void.
    int complianceRun = 0;
    std::shared_ptr<int> life = std::make_shared<int>(0);
    /// The starts waited on. The service owns them, and their callbacks only point at them, so a settled
    /// wait is let go at the next start or with the service instead of keeping itself alive for ever.
    struct InitWait;
    std::vector<std::shared_ptr<InitWait>> waits;
};

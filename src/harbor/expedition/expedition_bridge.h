#pragma once

#include "harbor/expedition/expedition_report.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class Health;
class ResourceBank;

/// Everything that crosses the switch between the harbor and the run: the expedition's settings and start
/// bonuses on the way out, the refit bonuses during the run, the person chosen to come home, the report on
/// the way back and the wish to sail again at once. Process state only; nothing is written to disk. Main
/// thread only.
class ExpeditionBridge {
public:
    static constexpr std::string_view RunScene = "Graybox";
    static constexpr std::string_view HarborScene = "Harbor";
    static constexpr int DefaultVictoryNights = 15;

    /// The expedition the harbor sends out.
    struct Order {
        std::string destination;
        int wood = 0;
        int stone = 0;
        int oil = 0;
        /// Extra maximum health of the beacon at the run's start.
        float corvaneHp = 0;
        int victoryNights = DefaultVictoryNights;
        bool endless = false;
        bool tutorial = false;
    };

    /// What the run root knows at its end.
    struct RunOutcome {
        int nights = 0;
        bool victory = false;
        int kills = 0;
    };

    /// The settings a run checkpoint keeps, so a resumed run gets them back.
    struct Context {
        bool fromHarbor = false;
        std::string destination;
        bool endless = false;
        bool tutorial = false;
        int target = DefaultVictoryNights;
        float gunnery = 0;
        float craft = 0;
    };

    /// Plays the curtain with the caption and loads the scene at its midpoint. The default uses the
    /// screen curtain; false when a curtain is already running and nothing was started.
    using SceneSwitch = std::function<bool(std::string caption, std::string_view scene)>;

    static void SetRefit(float gunneryBonus, float upgradeDiscount);
    /// Sets out and loads the run. Refused (false, nothing changed) while a curtain runs, so an automatic
    /// launch that meets a busy curtain can try again on a later frame. A pending report is kept.
    static bool Launch(const Order& order);
    /// Grants the start bonuses to a freshly started run; nothing unless an expedition is active. Either
    /// argument may be null.
    static void ApplyStart(ResourceBank* bank, Health* beacon);
    /// The report of the run: without a run root 0 nights, no victory and 0 kills; without a bank no
    /// leftovers. The chosen recruit, else firstSurvivor.
    static ExpeditionReport MakeReport(const std::optional<RunOutcome>& run, const ResourceBank* bank,
                                       const std::optional<HarborResident>& firstSurvivor);
    /// Ends the run with a report and loads the harbor. Refused (false, nothing changed) while a curtain
    /// runs.
    static bool Return(const std::optional<RunOutcome>& run, const ResourceBank* bank,
                       const std::optional<HarborResident>& firstSurvivor);
    /// Leaves the run unfinished in its checkpoint and loads the harbor; no report. Time stands still until
    /// the harbor starts. Refused while a curtain runs.
    static bool Suspend();
    static void RestoreContext(const Context& context);
    /// The context a checkpoint should store.
    static Context CurrentContext();
    /// The waiting report, cleared: each report is consumed once.
    static std::optional<ExpeditionReport> TakePending();
    /// The save wipe forgets the report, the recruit and the relaunch wish.
    static void ClearForWipe();
    /// Everything back as a new process has it: no expedition, report, recruit, refit or scene switch. The
    /// bot and the tests play run after run in one process.
    static void Reset();
    /// Nights to hold: 5 before the first expedition, 10 after one to five, 15 from six on.
    static int NightsForExpedition(int expeditionsDone);

    /// "endless", "tutorial" or "normal", as analytics names the mode.
    static std::string_view ModeName(bool endless, bool tutorial);

    static float GunneryBonus() { return Active ? gunnery : 0.0f; }
    static float UpgradeDiscount() { return Active ? craft : 0.0f; }

    static inline bool Active = false;
    static inline std::string Destination;
    static inline int WoodBonus = 0;
    static inline int StoneBonus = 0;
    static inline int OilBonus = 0;
    static inline int VictoryNights = DefaultVictoryNights;
    static inline bool Endless = false;
    static inline bool Tutorial = false;
    static inline bool AutoRelaunch = false;
    static inline float CorvaneBonus = 0;
    static inline std::optional<HarborResident> Recruit;
    static inline std::optional<ExpeditionReport> Pending;
    /// Tests replace it; the game keeps the curtain.
    static inline SceneSwitch Switch;

private:
    static bool SwitchTo(std::string caption, std::string_view scene);

    static inline float gunnery = 0;
    static inline float craft = 0;
};

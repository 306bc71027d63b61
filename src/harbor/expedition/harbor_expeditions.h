#pragma once

#include "harbor/expedition/expedition_report.h"

#include <functional>
#include <string>
#include <string_view>

class HarborRules;

/// The harbor's side of an expedition: what the next one is, sending it out through the hand-off, the
/// automatic tutorial run of a new harbor, and turning a report into rewards and a reward card. Plain
/// rules over the harbor's rules; the root writes the save when the outbox asks.
class HarborExpeditions {
public:
    static constexpr std::string_view EndlessDestination = "无尽黑夜";
    static constexpr int EndlessNights = 999;

    struct Supplies {
        int wood = 0;
        int stone = 0;
        int oil = 0;
        float beaconHealth = 0;
    };

    /// The reward card of the last return; empty when no card is due. The HUD reads and clears it.
    struct RewardCard {
        std::string title;
        std::string text;
    };

    /// The rules must outlive this.
    explicit HarborExpeditions(HarborRules& rules);

    std::string NextDestination() const;
    int NextVictoryNights() const;
    Supplies ExpeditionSupplies() const;

    /// Sends a normal expedition out; false when it did not leave. A waiting suspended run refuses with a
    /// toast; a busy curtain refuses silently, so an automatic launch can try again later. writeSave is the
    /// root's save write: it runs before the hand-off, so the run reads this harbor.
    bool Launch(bool tutorial, bool checkpointWaiting, const std::function<void()>& writeSave);
    bool LaunchEndless(bool checkpointWaiting, const std::function<void()>& writeSave);

    /// Whether the automatic tutorial run is due: not skipped, never started, no expedition yet, no report
    /// waiting and no suspended run.
    bool FirstRunDue(bool skip, bool checkpointWaiting) const;
    /// Marks the tutorial run as started; call only once its launch really went out.
    void MarkFirstRunStarted();

    /// Turns the report into tech points, a blueprint roll, a new resident, salvage, a journal page and the
    /// second chapter, fills the card and asks for a write.
    void ProcessReturn(const ExpeditionReport& report);

    RewardCard card;

private:
    bool LaunchTo(std::string destination, int nights, bool endless, bool tutorial, bool checkpointWaiting,
                  const std::function<void()>& writeSave);
    void ProcessEndless(const ExpeditionReport& report);
    std::string Salvage(const ExpeditionReport& report);

    HarborRules& rules;
};

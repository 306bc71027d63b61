#pragma once

#include "harbor/catalog/harbor_good.h"
#include "harbor/economy/ship_state.h"

#include <optional>

struct HarborCatalog;
struct HarborSave;
class HarborMarket;
class HarborOutbox;
class HarborQuests;
class HarborStory;
class HarborUnlocks;
class HarborWorldView;

/// The harbor's economy as the root drives it each frame: who is connected and staffed, production,
/// the food and tax cycle, the dock's filters, trade with the ship and the timing of its visits.
class HarborEconomy {
public:
    /// What the ship should do after this frame's timers.
    struct ShipOrders {
        bool arrive = false;
        bool leave = false;
        bool showCaptain = false;
        bool hideCaptain = false;
    };

    HarborEconomy(HarborSave& save, const HarborCatalog& catalog, const HarborUnlocks& unlocks, HarborMarket& market,
                  HarborQuests& quests, HarborStory& story, const HarborWorldView& world, HarborOutbox& outbox);

    void MarkNetworkDirty() { networkDirty = true; }
    bool NetworkDirty() const { return networkDirty; }
    /// Connection, residents and staffing. The caller has let the roads compute their reach first and
    /// re-syncs the porters after.
    void RecomputeNetwork();
    int Residents() const { return residents; }
    int WorkersUsed() const { return workersUsed; }
    int WorkersNeeded() const { return workersNeeded; }
    int FreeWorkers() const { return residents - workersUsed; }
    int HungryHouses() const { return hungryHouses; }

    /// Every building's production for one frame.
    void TickProduction(float dt);
    /// Runs the food and tax cycle every cycleSeconds of scaled time.
    void UpdateCycle(float dt);
    /// One food and tax round.
    void Cycle();

    bool DockAccepts(HarborGood good) const;
    void SetDockAccept(HarborGood good, bool on);
    bool AutoExport(HarborGood good) const;
    void SetAutoExport(HarborGood good, bool on);
    /// Porters unloaded goods at the dock, which already holds them.
    void OnDockReceived(HarborGood good, int n);

    int SellPrice(HarborGood good) const;
    int BuyPrice(HarborGood good) const;
    /// Sells up to n from the dock to the docked ship; false when there is no docked ship or no stock.
    bool Sell(HarborGood good, int n);
    /// Buys n from the docked ship; false when there is no docked ship, and with a toast when the gold
    /// is short.
    bool Buy(HarborGood good, int n);

    /// The ship's timers for one frame; nothing is known of a ship that does not exist.
    ShipOrders UpdateShip(float dt, std::optional<ShipState> ship, bool tradeOpen, bool storyActive);
    float ShipCountdown() const;
    bool ShipDocked() const { return ship == ShipState::Docked; }

private:
    static constexpr float SmokedFishMultiplier = 1.5f;
    static constexpr int GardenReach = 2;
    static constexpr float ClocktowerStay = 1.5f;

    void DockedShip(ShipOrders& orders);
    void SellUnchecked(HarborGood good, int n, int unitPrice);

    HarborSave& save;
    const HarborCatalog& catalog;
    const HarborUnlocks& unlocks;
    HarborMarket& market;
    HarborQuests& quests;
    HarborStory& story;
    const HarborWorldView& world;
    HarborOutbox& outbox;

    bool networkDirty = true;
    int residents = 0;
    int workersUsed = 0;
    int workersNeeded = 0;
    int hungryHouses = 0;
    float cycleTimer = 0;
    float stayTimer = 0;
    bool captainShown = false;
    bool leaveOrdered = false;
    std::optional<ShipState> ship;
};

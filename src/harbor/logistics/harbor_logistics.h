#pragma once

#include "harbor/catalog/harbor_good.h"
#include "harbor/logistics/harbor_porter.h"
#include "harbor/logistics/harbor_road_paths.h"

#include <functional>
#include <memory>
#include <vector>

class HarborLayout;
class HarborRules;
class IslandMap;

/// The porters and their errands. It keeps as many porters as the working buildings have porter places, and
/// every DispatchSeconds of game time gives each free porter the best errand it can find: a building's
/// output to the dock (or, for goods the dock refuses, straight to the nearest building that needs them), or
/// dock stock to a workshop's inputs or a house's table. Every errand is booked on both ends, so two porters
/// never count on the same goods, and an errand that roads or buildings take away ends with its goods in
/// the dock: nothing carried is ever lost. Nothing of it is saved.
class HarborLogistics {
public:
    static constexpr float DispatchSeconds = 0.4f;
    /// An idle porter away from home walks back after this long.
    static constexpr float IdleHomeSeconds = 4;
    /// A bigger pile at a door pulls porters from this many tiles further per unit.
    static constexpr float PilePull = 1.5f;
    /// Fetching from the dock counts as this many tiles more than a pickup of the same walk.
    static constexpr float DockDeliveryCost = 3;

    /// Everything must outlive the dispatcher.
    HarborLogistics(HarborRules& rules, HarborLayout& layout, const IslandMap& map);
    ~HarborLogistics();
    HarborLogistics(const HarborLogistics&) = delete;
    HarborLogistics& operator=(const HarborLogistics&) = delete;

    int Total() const { return static_cast<int>(porters.size()); }
    /// Porters that are not idle.
    int Busy() const;
    /// Goods per trip, by the carts researched.
    int Capacity() const;
    bool DockAccepts(HarborGood good) const;
    /// The building's tile, or the dock's for none.
    HexCoord CoordOf(const HarborBuildingState* building) const;
    const std::vector<std::unique_ptr<HarborPorter>>& Porters() const { return porters; }
    int ReservedAtDock(HarborGood good) const { return reservedDock[static_cast<std::size_t>(good)]; }

    /// Walks every porter, then runs a dispatch round when one is due.
    void Update(float dt);
    /// Books and starts the best errand the porter can walk; false when there is none.
    bool TryAssign(HarborPorter& porter);
    /// The nearest building that needs the good, ties keeping the earlier; null (need 0) when none does.
    HarborBuildingState* NearestNeeding(HarborGood good, HexCoord from, int& need) const;
    /// What a building takes in, best first: a house's foods from cake down to fish, a workshop's inputs.
    std::vector<HarborGood> Wants(const HarborBuildingState& building) const;
    /// The porter reached the end of its walk.
    void Arrived(HarborPorter& porter);
    /// Unloads at the destination, or into the dock stock when toDock is set or there is no destination.
    void Drop(HarborPorter& porter, bool toDock);
    /// Ends the errand without delivery: carried goods go into the dock stock, bookings are released.
    void Cancel(HarborPorter& porter);
    /// Matches the porters to the porter places of the working buildings. Busy porters without a place
    /// finish their trip first and leave at a later call.
    void Sync();
    /// Sends every walking porter along a fresh path from the tile it last reached.
    void OnRoadsChanged();
    /// Called before a building goes: its errands are re-planned or cancelled and no porter keeps it.
    void OnBuildingRemoved(HarborBuildingState& building);

    /// Told whenever porters unload at the dock, after the stock has grown.
    std::function<void(HarborGood good, int amount)> onDockReceived;

private:
    struct Candidate {
        HarborBuildingState* from = nullptr;
        HarborBuildingState* to = nullptr;
        HarborGood good = HarborGood::Wood;
        int amount = 0;
        float score = 0;
    };

    std::vector<Candidate> Candidates(const HarborPorter& porter) const;
    void Book(HarborPorter& porter, const Candidate& job, const std::vector<HexCoord>& toSource);
    void Release(const HarborJob& job);
    void SendHome(HarborPorter& porter);
    void Reroute(HarborPorter& porter);
    Vec3 Stand(HexCoord at) const;

    HarborRules& rules;
    HarborLayout& layout;
    const IslandMap& map;
    HarborRoadPaths paths;
    std::vector<std::unique_ptr<HarborPorter>> porters;
    GoodArray<int> reservedDock{};
    float dispatchTimer = 0;
    int nextId = 1;
};

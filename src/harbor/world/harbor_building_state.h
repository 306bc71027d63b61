#pragma once

#include "harbor/catalog/harbor_good.h"
#include "island/hex/hex_coord.h"

#include <optional>
#include <string>

struct HarborBuildingDef;
struct HarborCatalog;
struct HarborStoredBuilding;

/// The rules of one placed harbor building: its network flags, the goods at its door and inside it, the
/// porters' reservations, its resident and its production. The scene component holds one and draws it.
/// Every count that is lowered stops at 0.
class HarborBuildingState {
public:
    /// The definition must outlive the building (the catalogue is never changed while the harbor runs).
    HarborBuildingState(const HarborBuildingDef& kind, HexCoord coord);

    const HarborBuildingDef& Def() const { return *def; }
    HexCoord Coord() const { return coord; }

    bool Working() const;
    bool Blocked() const;
    /// Drives the model's working motions.
    bool Busy() const;
    /// Production progress, 0..1; 0 for a kind that does not produce.
    float Progress01() const;
    /// Output a porter may still claim.
    int Available() const { return output - reservedOut; }
    int FoodStock() const;
    int Stock(HarborGood good) const { return stock[static_cast<std::size_t>(good)]; }
    /// The first problem shown over the building, or nothing.
    std::optional<std::string> Problem() const;

    /// How many of the good porters may still bring.
    int Needs(HarborGood good, const HarborCatalog& catalog) const;
    void Deliver(HarborGood good, int count);
    void PickUp(int count);
    /// Advances production by dt seconds with the amount multiplier; returns the goods made.
    int Tick(float dt, const HarborCatalog& catalog, float multiplier);
    /// Eats the best food inside; nothing when there is none.
    std::optional<HarborGood> Eat();

    HarborStoredBuilding Store() const;
    /// Takes output, stock and resident from the save. Out-of-range counts are repaired: negative counts
    /// become 0 and output stops at the cap.
    void Restore(const HarborStoredBuilding& stored, const HarborCatalog& catalog);

    bool connected = false;
    bool staffed = false;
    int output = 0;
    int reservedOut = 0;
    GoodArray<int> stock{};
    GoodArray<int> reservedIn{};
    /// The assigned resident's name; empty for none.
    std::string resident;
    bool starved = false;
    float timer = 0;
    int cap = DefaultCap;

private:
    static constexpr int DefaultCap = 6;
    // A kind whose interval is 0 would divide by 0 in the progress bar.
    static constexpr float MinInterval = 0.1f;

    const HarborBuildingDef* def;
    HexCoord coord;
};

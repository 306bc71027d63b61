#pragma once

#include "harbor/catalog/harbor_good.h"

#include <optional>
#include <string>
#include <vector>

struct HarborCatalog;
struct HarborSave;
class HarborUnlocks;
class HarborWorldView;

/// Prices of the trade with the merchant ship. Every good has a factor around 1 that drifts at each
/// visit; now and then one good is in demand at several times its price. The factors and the good in
/// demand live in the save.
class HarborMarket {
public:
    static constexpr float RisingFactor = 1.18f;
    static constexpr float FallingFactor = 0.85f;

    /// Repairs the save's factors: a list that is not 24 long becomes 24 × 1, and factors that are not
    /// finite or lie outside the catalogue's range are brought back into it.
    HarborMarket(HarborSave& save, const HarborCatalog& catalog, const HarborUnlocks& unlocks,
                 const HarborWorldView& world);

    float Factor(HarborGood good) const;
    bool IsHot(HarborGood good) const;
    std::optional<HarborGood> Hot() const;
    /// Gold the ship pays for one unit; at least 1.
    int SellPrice(HarborGood good) const;
    /// Gold the ship asks for one unit; at least 2.
    int BuyPrice(HarborGood good) const;
    /// "暴涨", "↑", "↓" or empty.
    std::string Trend(HarborGood good) const;
    /// New prices, the demand's countdown and the news of one visit. Draws from the global generator.
    void OnShipArrived();

    const std::vector<std::string>& News() const { return news; }

private:
    static constexpr float PullToOne = 0.15f;
    static constexpr float HaggleBonus = 1.2f;
    static constexpr float ClocktowerBonus = 1.1f;
    static constexpr float GoodTimesFactor = 1.15f;
    static constexpr int MinSellPrice = 1;
    static constexpr int MinBuyPrice = 2;

    float Stored(HarborGood good) const;
    void StartDemand();
    void AddBestAndWorst();

    HarborSave& save;
    const HarborCatalog& catalog;
    const HarborUnlocks& unlocks;
    const HarborWorldView& world;
    std::vector<std::string> news;
};

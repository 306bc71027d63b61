/*
 * Sets the prices of the ship trade from a good's base price, its drifting factor and a temporary
 * demand. Both live in the save, which the constructor repairs before any price is read. Each
 * visit clears the news, moves the factors, counts the demand down or rolls for a new one, and
 * then reports notable prices. That order matters, because the first piece of news is the one
 * announced when the ship docks.
 */
#include "harbor/economy/harbor_market.h"

#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_text.h"
#include "harbor/world/harbor_unlocks.h"
#include "harbor/world/harbor_world_view.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

HarborMarket::HarborMarket(HarborSave& s, const HarborCatalog& c, const HarborUnlocks& u, const HarborWorldView& w)
    : save(s), catalog(c), unlocks(u), world(w) {
    if (save.market.size() != static_cast<std::size_t>(HarborGoodCount)) save.market.assign(HarborGoodCount, 1.0f);
    // The finite test has to come first, since std::clamp would let a NaN through.
    for (float& factor : save.market)
        factor = std::isfinite(factor) ? std::clamp(factor, catalog.marketMin, catalog.marketMax) : 1.0f;
    if (!std::isfinite(save.hotMult) || save.hotMult <= 0) save.hotMult = HarborSave{}.hotMult;
    // -1 matches no good's index, so nothing is in demand.
    if (!IsHarborGood(save.hotGood)) save.hotGood = -1;
    save.hotShips = std::max(0, save.hotShips);
}

float HarborMarket::Stored(HarborGood good) const {
    return save.market[static_cast<std::size_t>(good)];
}

float HarborMarket::Factor(HarborGood good) const {
    // The demand multiplier is applied on reading and never stored, so the plain factor keeps
    // drifting underneath and the price falls back by itself when the demand ends.
    return IsHot(good) ? Stored(good) * save.hotMult : Stored(good);
}

bool HarborMarket::IsHot(HarborGood good) const {
    return save.hotGood == GoodIndex(good) && save.hotShips > 0;
}

std::optional<HarborGood> HarborMarket::Hot() const {
    if (save.hotShips > 0 && IsHarborGood(save.hotGood)) return static_cast<HarborGood>(save.hotGood);
    return std::nullopt;
}

int HarborMarket::SellPrice(HarborGood good) const {
    float price = static_cast<float>(HarborGoods::BasePrice(good)) * Factor(good);
    if (unlocks.HasTech("haggle")) price *= HaggleBonus;
    if (world.HasBuilt("clocktower")) price *= ClocktowerBonus;
    // Both bonuses multiply: base 10 at factor 1.1 with haggling and a clocktower gives 10 × 1.1 ×
    // 1.2 × 1.1 = 14.52, rounded to 15.
    return std::max(MinSellPrice, Numbers::RoundToEven(price));
}

int HarborMarket::BuyPrice(HarborGood good) const {
    const float price = static_cast<float>(HarborGoods::BasePrice(good)) * Factor(good) * catalog.importMarkup;
    // One gold is added after rounding: base 10 at factor 1 and a markup of 1.5 costs 16.
    return std::max(MinBuyPrice, Numbers::AddSaturating(Numbers::RoundToEven(price), 1));
}

std::string HarborMarket::Trend(HarborGood good) const {
    if (IsHot(good)) return "暴涨";
    if (Stored(good) >= RisingFactor) return "↑";
    if (Stored(good) <= FallingFactor) return "↓";
    return {};
}

void HarborMarket::OnShipArrived() {
    news.clear();
    for (float& factor : save.market) {
        const float step = Random::Range(-catalog.marketVolatility, catalog.marketVolatility);
        float moved = factor + step;
        // Pulls the factor 15% of the way back to 1, so it does not linger at the limits: 1.4
        // becomes 1.34 and 0.6 becomes 0.66.
        moved = moved + (1 - moved) * PullToOne;
        factor = std::clamp(moved, catalog.marketMin, catalog.marketMax);
    }

    // True when no demand was running or this visit used up the last one, so a new demand never
    // replaces a running one. A demand of 3 ships covers the visit that starts it and the next
    // two.
    bool ended = true;
    if (save.hotShips > 0) {
        --save.hotShips;
        ended = save.hotShips == 0;
    }
    const float demandRoll = ended ? Random::Value() : 1.0f;
    if (ended && demandRoll < catalog.hotChance) {
        StartDemand();
    } else if (const auto hot = Hot()) {
        news.push_back(fmt::format("{}还在暴涨（还剩 {} 趟船）", HarborGoods::Name(*hot), save.hotShips));
    }
    AddBestAndWorst();
}

void HarborMarket::StartDemand() {
    std::vector<HarborGood> candidates;
    // Only goods the player can make or already holds qualify, so a demand can be served.
    for (HarborGood good : HarborGoods::All())
        if (unlocks.CanProduce(good) || save.Goods(good) >= 1) candidates.push_back(good);
    if (candidates.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(candidates.size()));
    const HarborGood good = candidates[static_cast<std::size_t>(pick)];
    const float multiplier = Random::Range(catalog.hotMultiplier.x, catalog.hotMultiplier.y);
    save.hotGood = GoodIndex(good);
    save.hotMult = multiplier;
    save.hotShips = catalog.hotShips;
    news.push_back(fmt::format("大陆急缺{}！收购价 ×{}（{} 趟船内有效）", HarborGoods::Name(good),
                               HarborText::Fixed(multiplier, 1), save.hotShips));
}

void HarborMarket::AddBestAndWorst() {
    std::optional<HarborGood> best;
    std::optional<HarborGood> worst;
    for (HarborGood good : HarborGoods::All()) {
        if (!unlocks.CanProduce(good)) continue;
        // Strict comparisons keep the earlier good on a tie. Both are set by the first candidate,
        // so testing best alone covers worst as well.
        if (!best || Stored(good) > Stored(*best)) best = good;
        if (!worst || Stored(good) < Stored(*worst)) worst = good;
    }
    if (!best) return;
    if (Stored(*best) >= GoodTimesFactor)
        news.push_back(fmt::format("{}行情不错（×{}）", HarborGoods::Name(*best), HarborText::Fixed(Stored(*best), 2)));
    if (Stored(*worst) <= FallingFactor)
        news.push_back(
            fmt::format("{}跌价了（×{}），先囤着？", HarborGoods::Name(*worst), HarborText::Fixed(Stored(*worst), 2)));
}

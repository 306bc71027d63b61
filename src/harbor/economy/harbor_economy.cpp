/*
 * Runs the harbor's labour and money: it works out which buildings are connected and staffed,
 * ticks production, collects tax for meals and trades with the visiting ship. Gold, dock stock,
 * the filter lists and the ship's timer are changed in the save; quests are told of deliveries and
 * trades, and the outbox receives texts, sounds and events. UpdateShip has to run for Sell and Buy
 * to work, since it records the ship state both of them check. Its first docked frame starts the
 * visit: new prices first, then the automatic exports at those prices.
 */
#include "harbor/economy/harbor_economy.h"

#include "engine/core/numbers.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/economy/harbor_market.h"
#include "harbor/save/harbor_save.h"
#include "harbor/story/harbor_quests.h"
#include "harbor/story/harbor_story.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_outbox.h"
#include "harbor/world/harbor_unlocks.h"
#include "harbor/world/harbor_world_view.h"

#include <fmt/core.h>

#include <algorithm>
#include <vector>

namespace {

constexpr Color GoldText{1, 0.85f, 0.4f, 1};
constexpr float TaxTextScale = 0.8f;
constexpr float AutoExportTextScale = 1.1f;
constexpr float HotSaleTextScale = 1.3f;
constexpr float SellSoundVolume = 0.35f;
constexpr float BuySoundVolume = 0.3f;
constexpr float TradeSoundPitch = 0.15f;

// The save keeps goods as plain integers, so the good is compared by its index.
bool Contains(const std::vector<int>& list, HarborGood good) {
    return std::ranges::find(list, GoodIndex(good)) != list.end();
}

}  // namespace

HarborEconomy::HarborEconomy(HarborSave& s, const HarborCatalog& c, const HarborUnlocks& u, HarborMarket& m,
                             HarborQuests& q, HarborStory& st, const HarborWorldView& w, HarborOutbox& o)
    : save(s), catalog(c), unlocks(u), market(m), quests(q), story(st), world(w), outbox(o) {}

// Works in two passes, because the number of residents is only final once every building's
// connection is known, and staffing then hands out workers from that total.
void HarborEconomy::RecomputeNetwork() {
    // Cleared before the work, so a mark set while the pass runs is not lost.
    networkDirty = false;
    residents = static_cast<int>(save.residents.size());
    for (HarborBuildingState* building : world.Buildings()) {
        // Fixed buildings count as connected even without touching a road.
        building->connected = building->Def().fixedBuilding || world.TouchesNetwork(building->Coord());
        if (building->connected) residents = Numbers::AddSaturating(residents, building->Def().housing);
    }

    workersUsed = 0;
    workersNeeded = 0;
    int free = residents;
    std::vector<HarborBuildingState*> staffing;
    // Kinds that need no workers are left out, so this pass never writes their staffed flag.
    for (HarborBuildingState* building : world.Buildings())
        if (building->Def().workers > 0) staffing.push_back(building);
    // Porters first: without them nothing else gets its goods.
    std::ranges::stable_sort(staffing, [](const HarborBuildingState* a, const HarborBuildingState* b) {
        return a->Def().carriers > b->Def().carriers;
    });
    for (HarborBuildingState* building : staffing) {
        const int workers = building->Def().workers;
        workersNeeded = Numbers::AddSaturating(workersNeeded, workers);
        // A building gets its full crew or nobody. One that is too large does not block those
        // after it: with 5 free, a need of 6 is skipped and a following need of 3 is met, leaving
        // 2.
        building->staffed = building->connected && free >= workers;
        if (building->staffed) {
            // Plain addition is enough here, since the sum never exceeds the residents;
            // workersNeeded has no such bound and saturates.
            workersUsed += workers;
            free -= workers;
        }
    }
}

void HarborEconomy::TickProduction(float dt) {
    // Looked up once per call; the faster rate applies to any kind whose output is Fish.
    const bool smoking = unlocks.HasTech("smoking");
    for (HarborBuildingState* building : world.Buildings()) {
        const bool smoked = smoking && building->Def().output == HarborGood::Fish;
        building->Tick(dt, catalog, smoked ? SmokedFishMultiplier : 1.0f);
    }
}

void HarborEconomy::UpdateCycle(float dt) {
    cycleTimer += dt;
    if (cycleTimer < catalog.cycleSeconds) return;
    // Time beyond the threshold is dropped, so one long frame runs a single round, not several.
    cycleTimer = 0;
    Cycle();
}

// Connected houses eat first and pay for what they ate. A house without a meal pays nothing and is
// counted as hungry, while an unconnected house neither eats nor counts.
void HarborEconomy::Cycle() {
    hungryHouses = 0;
    const auto buildings = world.Buildings();
    for (HarborBuildingState* house : buildings) {
        if (!house->Def().foodConsumer || !house->connected) continue;
        const std::optional<HarborGood> meal = house->Eat();
        if (!meal) {
            ++hungryHouses;
            continue;
        }
        // One connected garden within 2 hexes is enough; further gardens add nothing to the bonus.
        const bool nearGarden = std::ranges::any_of(buildings, [&](const HarborBuildingState* other) {
            return other->Def().id == "garden" && other->connected &&
                   HexCoord::Distance(other->Coord(), house->Coord()) <= GardenReach;
        });
        const float factor = nearGarden ? 1 + catalog.gardenBonus : 1.0f;
        // With a garden bonus of 0.25, a bread meal pays 9 × 1.25 = 11.25, rounded to 11 gold.
        const int tax = Numbers::RoundToEven(static_cast<float>(HarborGoods::FoodTax(*meal)) * factor);
        save.gold = Numbers::AddSaturating(save.gold, tax);
        outbox.Float(
            {fmt::format("+{}", tax), HarborFloatingText::Anchor::Building, house->Coord(), GoldText, TaxTextScale});
    }
    if (hungryHouses > 0)
        outbox.Toast(fmt::format("{} 座小屋没饭吃，不交税（多建渔屋，或让码头收鱼）", hungryHouses), HarborTone::Coral);
}

// The save lists the rejected goods, so a good that was never touched is accepted. AutoExport
// works the other way round: its list names the goods that are switched on.
bool HarborEconomy::DockAccepts(HarborGood good) const {
    return !Contains(save.dockReject, good);
}

// Switching off adds the good only when it is not listed yet, and switching on removes all its
// entries, so repeated calls are harmless.
void HarborEconomy::SetDockAccept(HarborGood good, bool on) {
    if (on)
        std::erase(save.dockReject, GoodIndex(good));
    else if (!Contains(save.dockReject, good))
        save.dockReject.push_back(GoodIndex(good));
    quests.OnFilterChanged();
}

bool HarborEconomy::AutoExport(HarborGood good) const {
    return Contains(save.autoExport, good);
}

void HarborEconomy::SetAutoExport(HarborGood good, bool on) {
    if (!on)
        std::erase(save.autoExport, GoodIndex(good));
    else if (!Contains(save.autoExport, good))
        save.autoExport.push_back(GoodIndex(good));
}

void HarborEconomy::OnDockReceived(HarborGood good, int n) {
    quests.OnDelivered(good, n);
}

int HarborEconomy::SellPrice(HarborGood good) const {
    return market.SellPrice(good);
}
int HarborEconomy::BuyPrice(HarborGood good) const {
    return market.BuyPrice(good);
}

// Shared by manual and automatic sales. The caller must have limited n to the dock's stock and
// checked for the ship. The price is passed in so that the total the caller reports matches the
// gold booked here.
void HarborEconomy::SellUnchecked(HarborGood good, int n, int unitPrice) {
    save.AddGoods(good, -n);
    save.gold = Numbers::AddSaturating(save.gold, Numbers::MultiplySaturating(unitPrice, n));
    int& sold = save.exported[static_cast<std::size_t>(good)];
    sold = Numbers::AddSaturating(sold, n);
    // Quests are told last, when stock, gold and the export count already include the sale.
    quests.OnExported(good, n);
}

bool HarborEconomy::Sell(HarborGood good, int n) {
    if (!ShipDocked()) return false;
    // A request beyond the stock is cut down, not refused: asking for 10 with 4 in the dock sells
    // 4. Zero or negative amounts end at the next check.
    n = std::min(n, save.Goods(good));
    if (n <= 0) return false;
    const int unitPrice = SellPrice(good);
    const int total = Numbers::MultiplySaturating(unitPrice, n);
    const bool hot = market.IsHot(good);
    SellUnchecked(good, n, unitPrice);
    outbox.Event({"harbor_trade",
                  {{"kind", std::string("export")},
                   {"good", std::string(HarborGoods::MemberName(good))},
                   {"amount", n},
                   {"gold", total},
                   {"hot", hot}}});
    outbox.Float(
        {fmt::format("+{} 金", total), HarborFloatingText::Anchor::Ship, {}, GoldText, hot ? HotSaleTextScale : 1.0f});
    outbox.Sound(HarborSound::Collect, SellSoundVolume, TradeSoundPitch);
    return true;
}

bool HarborEconomy::Buy(HarborGood good, int n) {
    if (!ShipDocked() || n <= 0) return false;
    // Saturating, so a huge order cannot wrap to a small or negative cost and slip past the gold
    // check.
    const int cost = Numbers::MultiplySaturating(BuyPrice(good), n);
    if (save.gold < cost) {
        outbox.Toast("金币不够", HarborTone::Coral);
        return false;
    }
    save.gold -= cost;
    save.AddGoods(good, n);
    quests.OnImported(good, n);
    outbox.Event({"harbor_trade",
                  {{"kind", std::string("import")},
                   {"good", std::string(HarborGoods::MemberName(good))},
                   {"amount", n},
                   {"gold", -cost},
                   {"hot", market.IsHot(good)}}});
    outbox.Sound(HarborSound::Collect, BuySoundVolume, TradeSoundPitch);
    return true;
}

// Records the ship's state, advances the timer that belongs to it and returns orders for the
// caller to carry out. The ship itself is not moved here, so an arrival is ordered again on every
// frame until its state changes.
HarborEconomy::ShipOrders HarborEconomy::UpdateShip(float dt, std::optional<ShipState> state, bool tradeOpen,
                                                    bool storyActive) {
    ShipOrders orders;
    ship = state;
    if (!state) return orders;
    // Once the ship reads as anything but docked, the next docking counts as a new visit.
    if (*state != ShipState::Docked) leaveOrdered = false;
    switch (*state) {
    case ShipState::Docked:
        // The ship may still read as docked on the frame after it was told to leave; that is no new visit.
        if (leaveOrdered) break;
        // captainShown marks a visit as already started, so prices move and automatic exports run
        // once per visit.
        if (!captainShown) DockedShip(orders);
        // The stay is paused while the trade panel is open or a story plays, so the ship does not
        // leave in the middle of either.
        if (!storyActive && !tradeOpen) stayTimer -= dt;
        if (stayTimer <= 0) {
            orders.leave = true;
            orders.hideCaptain = true;
            leaveOrdered = true;
            captainShown = false;
            // The next wait is fixed at departure but only counts down in the Away state, so the
            // time spent leaving and arriving comes on top.
            save.shipTimer = unlocks.HasTech("trade") ? catalog.shipIntervalWithTrade : catalog.shipInterval;
        }
        break;
    case ShipState::Away:
        save.shipTimer -= dt;
        if (save.shipTimer <= 0) orders.arrive = true;
        break;
    case ShipState::Arriving:
    case ShipState::Leaving: break;
    }
    return orders;
}

float HarborEconomy::ShipCountdown() const {
    return ShipDocked() ? stayTimer : save.shipTimer;
}

// Opens a visit. The market has to move before anything is sold, because the automatic exports and
// the news in the toast both depend on the new prices.
void HarborEconomy::DockedShip(ShipOrders& orders) {
    stayTimer = world.HasBuilt("clocktower") ? catalog.shipStay * ClocktowerStay : catalog.shipStay;
    market.OnShipArrived();
    captainShown = true;
    orders.showCaptain = true;
    const auto& news = market.News();
    outbox.Toast(news.empty() ? "「海鸥号」靠岸了！去码头找莫船长交易" : "「海鸥号」靠岸了！" + news.front(),
                 HarborTone::Accent);

    int earned = 0;
    // A copy, so the loop stays valid even if the list changes while quests react to a sale.
    const std::vector<int> marked = save.autoExport;
    for (int value : marked) {
        // The list comes from the save and may hold numbers that name no good; those are skipped
        // before the cast.
        if (!IsHarborGood(value)) continue;
        const auto good = static_cast<HarborGood>(value);
        // Only the surplus goes: with 34 in the dock and 10 to keep, 24 are sold.
        const int excess = save.Goods(good) - catalog.autoExportKeep;
        if (excess <= 0) continue;
        const int unitPrice = SellPrice(good);
        SellUnchecked(good, excess, unitPrice);
        earned = Numbers::AddSaturating(earned, Numbers::MultiplySaturating(unitPrice, excess));
    }
    if (earned > 0)
        outbox.Float({fmt::format("自动出口 +{} 金", earned),
                      HarborFloatingText::Anchor::Ship,
                      {},
                      GoldText,
                      AutoExportTextScale});
    if (story.Seen("return1") && !story.Seen("ship1")) story.PlayStory("ship1");
}

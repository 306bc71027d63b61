/*
 * Applies one building's rules from its definition and the catalogue: whether it works, what it
 * asks porters for and what it makes. Goods enter through Deliver and leave through PickUp;
 * between them Tick turns stock into output and Eat uses up food. Store and Restore carry the
 * lasting counts to and from a save, while the timer, the reservations and the flags stay out of
 * it.
 */
#include "harbor/world/harbor_building_state.h"

#include "engine/core/numbers.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_stored_building.h"

#include <algorithm>

HarborBuildingState::HarborBuildingState(const HarborBuildingDef& kind, HexCoord at) : def(&kind), coord(at) {}

bool HarborBuildingState::Working() const {
    return def->fixedBuilding || (connected && (def->workers == 0 || staffed));
}

bool HarborBuildingState::Blocked() const {
    return def->produces && output >= cap;
}

bool HarborBuildingState::Busy() const {
    if (!def->produces) return true;
    return Working() && output < cap && !starved;
}

float HarborBuildingState::Progress01() const {
    if (!def->produces) return 0;
    return std::clamp(timer / std::max(def->interval, MinInterval), 0.0f, 1.0f);
}

int HarborBuildingState::FoodStock() const {
    int sum = 0;
    for (HarborGood food : HarborGoods::Foods) sum = Numbers::AddSaturating(sum, Stock(food));
    return sum;
}

// The order of the checks is the priority: with neither road nor workers, the road is named. Since
// starved changes only in Tick, inputs delivered after it make the loop find nothing, and the cap
// check still runs.
std::optional<std::string> HarborBuildingState::Problem() const {
    if (def->fixedBuilding) return std::nullopt;
    if (!connected) return "未通路";
    if (def->workers > 0 && !staffed) return "缺工人";
    if (def->foodConsumer && FoodStock() == 0) return "没饭吃";
    if (starved)
        for (const GoodAmount& input : def->inputs)
            if (Stock(input.good) < input.amount) return "缺" + std::string(HarborGoods::Name(input.good));
    if (def->produces && output >= cap) return "堆满了";
    return std::nullopt;
}

int HarborBuildingState::Needs(HarborGood good, const HarborCatalog& catalog) const {
    if (!connected || def->fixedBuilding) return 0;
    const auto index = static_cast<std::size_t>(good);
    if (def->foodConsumer) {
        if (!HarborGoods::IsFood(good)) return 0;
        // All foods share one cap, loads on their way included: with a houseFoodCap of 10, 4 held
        // and 3 reserved leave room for 3.
        int held = 0;
        for (HarborGood food : HarborGoods::Foods) {
            const auto f = static_cast<std::size_t>(food);
            held = Numbers::AddSaturating(held, Numbers::AddSaturating(stock[f], reservedIn[f]));
        }
        return std::max(0, catalog.houseFoodCap - held);
    }
    if (!def->Uses(good) || !Working()) return 0;
    return std::max(0, catalog.inputCap - stock[index] - reservedIn[index]);
}

void HarborBuildingState::Deliver(HarborGood good, int count) {
    const auto index = static_cast<std::size_t>(good);
    reservedIn[index] = std::max(0, reservedIn[index] - count);
    stock[index] = std::max(0, Numbers::AddSaturating(stock[index], count));
}

// Lowers both counts together, so a claimed load leaves Available unchanged: 5 with 2 reserved is
// 3 free, and so is 3 with none reserved.
void HarborBuildingState::PickUp(int count) {
    output = std::max(0, output - count);
    reservedOut = std::max(0, reservedOut - count);
}

int HarborBuildingState::Tick(float dt, const HarborCatalog& catalog, float multiplier) {
    // Refreshed before the early returns, so Blocked and Problem see the catalogue's cap even
    // while the building stands idle.
    cap = catalog.outputCap;
    if (!def->produces || !Working() || output >= cap) return 0;
    for (const GoodAmount& input : def->inputs)
        if (Stock(input.good) < input.amount) {
            starved = true;
            return 0;
        }
    starved = false;
    timer += dt * (resident.empty() ? 1.0f : catalog.residentBonus);
    if (timer < def->interval) return 0;
    // The overshoot is dropped, so one call makes at most one batch. Inputs are used here, when
    // the batch is done, not when it begins.
    timer = 0;
    for (const GoodAmount& input : def->inputs) stock[static_cast<std::size_t>(input.good)] -= input.amount;
    // A batch holds at least one item: 1 at a multiplier of 0.4 rounds to 0 and is raised to 1.
    const int made = std::max(1, Numbers::RoundToEven(static_cast<float>(def->outputAmount) * multiplier));
    output = std::min(cap, Numbers::AddSaturating(output, made));
    return made;
}

std::optional<HarborGood> HarborBuildingState::Eat() {
    for (auto it = HarborGoods::Foods.rbegin(); it != HarborGoods::Foods.rend(); ++it) {
        int& held = stock[static_cast<std::size_t>(*it)];
        if (held > 0) {
            --held;
            return *it;
        }
    }
    return std::nullopt;
}

HarborStoredBuilding HarborBuildingState::Store() const {
    HarborStoredBuilding stored;
    stored.id = def->id;
    stored.q = coord.q;
    stored.r = coord.r;
    stored.output = output;
    stored.stock.assign(stock.begin(), stock.end());
    stored.resident = resident;
    return stored;
}

void HarborBuildingState::Restore(const HarborStoredBuilding& stored, const HarborCatalog& catalog) {
    cap = catalog.outputCap;
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    output = std::clamp(stored.output, 0, std::max(0, cap));
    stock.fill(0);
    const std::size_t n = std::min(stored.stock.size(), stock.size());
    for (std::size_t i = 0; i < n; ++i) stock[i] = std::max(0, stored.stock[i]);
    resident = stored.resident;
}

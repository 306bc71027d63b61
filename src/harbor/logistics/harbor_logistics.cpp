/*
 * Runs the porters' errands from choice to unloading. Sync creates and removes porters; Update
 * walks them, lets Arrived settle finished walks and at intervals has TryAssign rank the
 * candidates, book one and start the walk. The bookings in reservedOut, reservedIn and
 * reservedDock tie these steps together: Book raises them by the job's amount, and whichever step
 * ends or shrinks the job has to take the same amount off again. Changes to roads or buildings
 * enter through OnRoadsChanged and OnBuildingRemoved, which re-plan or cancel running jobs.
 */
#include "harbor/logistics/harbor_logistics.h"

#include "engine/core/numbers.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_catalog.h"
#include "harbor/catalog/harbor_goods.h"
#include "harbor/save/harbor_save.h"
#include "harbor/world/harbor_building_state.h"
#include "harbor/world/harbor_layout.h"
#include "harbor/world/harbor_rules.h"
#include "island/terrain/island_map.h"

#include <algorithm>

namespace {
int& Slot(GoodArray<int>& counts, HarborGood good) {
    return counts[static_cast<std::size_t>(good)];
}
// Stops at zero, so releasing more than is booked cannot leave a negative booking that would look
// like extra stock: 2 lowered by 5 gives 0.
void Lower(int& count, int by) {
    count = std::max(0, count - by);
}
}  // namespace

HarborLogistics::HarborLogistics(HarborRules& r, HarborLayout& l, const IslandMap& m)
    : rules(r), layout(l), map(m), paths(l, m) {}

HarborLogistics::~HarborLogistics() = default;

// A porter walking home counts as busy here, although Update may still give it an errand.
int HarborLogistics::Busy() const {
    return static_cast<int>(
        std::ranges::count_if(porters, [](const auto& p) { return p->Current() != HarborPorter::State::Idle; }));
}

// The wagon is tested first, so it decides the capacity even when the cart is researched as well.
int HarborLogistics::Capacity() const {
    if (rules.unlocks.HasTech("wagon")) return rules.catalog.wagonCapacity;
    if (rules.unlocks.HasTech("cart")) return rules.catalog.cartCapacity;
    return rules.catalog.carrierCapacity;
}

bool HarborLogistics::DockAccepts(HarborGood good) const {
    return rules.economy.DockAccepts(good);
}

HexCoord HarborLogistics::CoordOf(const HarborBuildingState* building) const {
    return building != nullptr ? building->Coord() : layout.DockCoord();
}

Vec3 HarborLogistics::Stand(HexCoord at) const {
    const IslandTile* tile = map.Find(at);
    return at.ToWorld(map.HexSize()) + Vec3(0, tile != nullptr ? tile->topHeight : 0, 0);
}

// Walks are settled before dispatch, so a porter that unloads in this call can get its next errand
// at once. The timer is set afresh instead of being added to, so a very long frame still runs one
// round.
void HarborLogistics::Update(float dt) {
    for (const auto& porter : porters)
        if (porter->Step(dt, map)) Arrived(*porter);
    dispatchTimer -= dt;
    if (dispatchTimer > 0) return;
    dispatchTimer = DispatchSeconds;
    // Porters are served one after another, and each booking is in place before the next porter's
    // candidates are computed.
    for (const auto& porter : porters) {
        const HarborPorter::State state = porter->Current();
        const bool free = state == HarborPorter::State::Idle || state == HarborPorter::State::Returning;
        if (free && TryAssign(*porter)) continue;
        if (porter->Current() == HarborPorter::State::Idle && porter->idleTime > IdleHomeSeconds &&
            porter->home != nullptr && porter->at != porter->home->Coord())
            SendHome(*porter);
    }
}

// Without a road home the porter stays idle with its idle time still growing, so each later round
// tries again.
void HarborLogistics::SendHome(HarborPorter& porter) {
    const HexCoord home = porter.home->Coord();
    if (auto path = paths.FindPath(porter.at, home)) porter.Walk(*path, home, map, HarborPorter::State::Returning);
}

// Lists pickups at buildings first, then deliveries from the dock, and sorts them by score, lowest
// first. Distances come from HexCoord::Distance and not from a road search, so detours do not
// count. With 3 tiles to the building, 4 onward and 2 units available, a pickup scores 7 - 1.5 * 2
// = 4.
std::vector<HarborLogistics::Candidate> HarborLogistics::Candidates(const HarborPorter& porter) const {
    std::vector<Candidate> found;
    const int cap = Capacity();
    const HexCoord dock = layout.DockCoord();
    for (HarborBuildingState* b : layout.Buildings()) {
        if (!b->Def().produces || b->Available() <= 0 || !b->connected) continue;
        const HarborGood good = b->Def().output;
        int amount = std::min(b->Available(), cap);
        HarborBuildingState* to = nullptr;
        // Goods the dock refuses need a building that takes them; without one the pile stays where
        // it is. The load is also cut to that building's need.
        if (!DockAccepts(good)) {
            int need = 0;
            to = NearestNeeding(good, b->Coord(), need);
            if (to == nullptr) continue;
            amount = std::min(amount, need);
        }
        if (amount <= 0) continue;
        const float score = static_cast<float>(HexCoord::Distance(porter.at, b->Coord()) +
                                               HexCoord::Distance(b->Coord(), CoordOf(to))) -
                            PilePull * static_cast<float>(b->Available());
        found.push_back({b, to, good, amount, score});
    }
    for (HarborBuildingState* b : layout.Buildings()) {
        if (!b->connected || b->Def().fixedBuilding) continue;
        for (HarborGood good : Wants(*b)) {
            // Stock already promised to other porters is left out: 10 in the dock with 7 booked
            // leaves 3 for this one.
            int amount = rules.save.Goods(good) - reservedDock[static_cast<std::size_t>(good)];
            amount = std::min({amount, cap, b->Needs(good, rules.catalog)});
            if (amount <= 0) continue;
            const float score =
                static_cast<float>(HexCoord::Distance(porter.at, dock) + HexCoord::Distance(dock, b->Coord())) +
                DockDeliveryCost;
            found.push_back({nullptr, b, good, amount, score});
            // The walk is the same for every good of this building, so only its first wish competes.
            break;
        }
    }
    // Ties keep the earlier candidate, so a pickup wins over a delivery of the same score.
    std::ranges::stable_sort(found, {}, &Candidate::score);
    return found;
}

bool HarborLogistics::TryAssign(HarborPorter& porter) {
    // An errand the roads cannot carry (a building right beside the dock needs no road to count as
    // connected) is passed over for the next best, or porters would try it for ever. Which errands the
    // roads join is read from their pieces, so only the chosen one is searched.
    const HarborRoadPaths::Pieces pieces = paths.FindPieces();
    for (const Candidate& candidate : Candidates(porter)) {
        const HexCoord source = CoordOf(candidate.from);
        // Both legs must be joinable before anything is booked, or the porter could pick up goods
        // and then find no way onward.
        if (!paths.Joined(pieces, porter.at, source) || !paths.Joined(pieces, source, CoordOf(candidate.to))) continue;
        std::optional<std::vector<HexCoord>> toSource = paths.FindPath(porter.at, source);
        if (!toSource) continue;
        Book(porter, candidate, *toSource);
        return true;
    }
    return false;
}

// Books both ends before the walk starts. A null source books dock stock, while a null destination
// books nothing, as the dock keeps no count of incoming goods. The job stores the same amount,
// which Arrived, Drop and Release later subtract.
void HarborLogistics::Book(HarborPorter& porter, const Candidate& c, const std::vector<HexCoord>& toSource) {
    if (c.from != nullptr)
        c.from->reservedOut = Numbers::AddSaturating(c.from->reservedOut, c.amount);
    else
        Slot(reservedDock, c.good) = Numbers::AddSaturating(Slot(reservedDock, c.good), c.amount);
    if (c.to != nullptr)
        Slot(c.to->reservedIn, c.good) = Numbers::AddSaturating(Slot(c.to->reservedIn, c.good), c.amount);
    porter.job = HarborJob{c.from, c.to, c.good, c.amount, false};
    porter.Walk(toSource, CoordOf(c.from), map, HarborPorter::State::ToPickup);
}

HarborBuildingState* HarborLogistics::NearestNeeding(HarborGood good, HexCoord from, int& need) const {
    HarborBuildingState* best = nullptr;
    int bestDistance = 0;
    need = 0;
    for (HarborBuildingState* b : layout.Buildings()) {
        const int wants = b->Needs(good, rules.catalog);
        if (wants <= 0) continue;
        const int distance = HexCoord::Distance(from, b->Coord());
        // The need is stored together with the building, so it always belongs to the one returned.
        // The strict comparison keeps the earlier building on equal distance.
        if (best == nullptr || distance < bestDistance) {
            best = b;
            bestDistance = distance;
            need = wants;
        }
    }
    return best;
}

std::vector<HarborGood> HarborLogistics::Wants(const HarborBuildingState& building) const {
    std::vector<HarborGood> goods;
    if (building.Def().foodConsumer) {
        // The food list is read backwards to put the best first. The order matters to Candidates,
        // which offers only the first good it can supply.
        goods.assign(HarborGoods::Foods.rbegin(), HarborGoods::Foods.rend());
        return goods;
    }
    for (const GoodAmount& input : building.Def().inputs) goods.push_back(input.good);
    return goods;
}

// Handles three endings: a walk without an errand just ends, a walk to the destination unloads,
// and a walk to the source loads and continues. Loading shrinks the job to what was really there,
// so later steps can rely on its amount.
void HarborLogistics::Arrived(HarborPorter& porter) {
    if (!porter.job || porter.Current() == HarborPorter::State::Returning) {
        porter.job.reset();
        porter.SetIdle();
        return;
    }
    HarborJob& job = *porter.job;
    if (porter.Current() != HarborPorter::State::ToPickup) {
        Drop(porter, job.to == nullptr);
        return;
    }
    int taken = 0;
    if (job.from != nullptr) {
        // With 5 booked and 3 left in output, 3 are taken. The missing 2 come off reservedOut here
        // and off the destination's reservedIn below.
        taken = std::min(job.amount, job.from->output);
        // The whole booking is released: what is missing will never come.
        Lower(job.from->reservedOut, job.amount - taken);
        job.from->PickUp(taken);
    } else {
        // The dock booking ends in full here, whatever is taken. The stock may have shrunk since
        // the booking, so the clamp keeps the load between zero and the booked amount.
        Lower(Slot(reservedDock, job.good), job.amount);
        taken = std::clamp(rules.save.Goods(job.good), 0, job.amount);
        rules.save.AddGoods(job.good, -taken);
    }
    // The destination counts only what is really on its way.
    if (job.to != nullptr) Lower(Slot(job.to->reservedIn, job.good), job.amount - taken);
    job.amount = taken;
    job.picked = true;
    const HexCoord destination = CoordOf(job.to);
    std::optional<std::vector<HexCoord>> onward = paths.FindPath(porter.at, destination);
    // With no road onward, the load goes into the dock stock at once, without a walk. With nothing
    // taken, Drop moves no goods and only frees the porter.
    if (onward && taken > 0)
        porter.Walk(*onward, destination, map, HarborPorter::State::ToDrop);
    else
        Drop(porter, true);
}

void HarborLogistics::Drop(HarborPorter& porter, bool toDock) {
    if (porter.job && porter.job->picked && porter.job->amount > 0) {
        const HarborJob& job = *porter.job;
        if (toDock || job.to == nullptr) {
            // Goods that end in the dock will not reach the building they were booked for, so its
            // expectation is lowered and it can be supplied again.
            if (job.to != nullptr) Lower(Slot(job.to->reservedIn, job.good), job.amount);
            rules.save.AddGoods(job.good, job.amount);
            rules.economy.OnDockReceived(job.good, job.amount);
            // Calling an empty std::function throws, so the listener is optional only through this
            // test.
            if (onDockReceived) onDockReceived(job.good, job.amount);
        } else {
            job.to->Deliver(job.good, job.amount);
        }
    }
    // The job is cleared last because the reference above points into it.
    porter.job.reset();
    porter.SetIdle();
}

// Undoes exactly what is still open. After pickup the source booking is already settled, so the
// goods return to the save and just the destination's booking remains; before pickup both ends are
// released. Unlike Drop, this tells neither the economy nor onDockReceived.
void HarborLogistics::Release(const HarborJob& job) {
    if (job.picked)
        rules.save.AddGoods(job.good, job.amount);
    else if (job.from != nullptr)
        Lower(job.from->reservedOut, job.amount);
    else
        Lower(Slot(reservedDock, job.good), job.amount);
    if (job.to != nullptr) Lower(Slot(job.to->reservedIn, job.good), job.amount);
}

void HarborLogistics::Cancel(HarborPorter& porter) {
    // Without a job nothing happens at all, not even a stop, so Reroute calls SetIdle itself for a
    // porter that is only walking home.
    if (!porter.job) return;
    Release(*porter.job);
    porter.job.reset();
    porter.SetIdle();
}

void HarborLogistics::OnBuildingRemoved(HarborBuildingState& building) {
    for (const auto& p : porters) {
        HarborPorter& porter = *p;
        // A porter without a home matches no place in Sync, which removes it once it has no errand
        // under way.
        if (porter.home == &building) porter.home = nullptr;
        if (!porter.job || (porter.job->from != &building && porter.job->to != &building)) continue;
        HarborJob& job = *porter.job;
        // Cleared before a possible Cancel, so that Release does not touch the bookings of the
        // building that is going.
        if (job.to == &building) job.to = nullptr;
        if (!job.picked) {
            Cancel(porter);
            continue;
        }
        // The goods are already on the cart; the source no longer matters to the errand.
        if (job.from == &building) job.from = nullptr;
        const HexCoord dock = layout.DockCoord();
        if (auto path = paths.FindPath(porter.at, dock))
            porter.Walk(*path, dock, map, HarborPorter::State::ToDrop);
        else
            Cancel(porter);
    }
}

// Plans again from the last tile reached, not from the exact position, so a porter between two
// tiles may turn back first. The state is kept, which lets Arrived treat the new walk like the old
// one. With no path, an errand is cancelled and a walk home simply stops.
void HarborLogistics::Reroute(HarborPorter& porter) {
    HexCoord target = layout.DockCoord();
    switch (porter.Current()) {
    case HarborPorter::State::ToPickup: target = CoordOf(porter.job ? porter.job->from : nullptr); break;
    case HarborPorter::State::ToDrop: target = CoordOf(porter.job ? porter.job->to : nullptr); break;
    case HarborPorter::State::Returning:
        if (porter.home != nullptr) target = porter.home->Coord();
        break;
    case HarborPorter::State::Idle: return;
    }
    if (auto path = paths.FindPath(porter.at, target)) {
        porter.Walk(*path, target, map, porter.Current());
    } else if (porter.job) {
        Cancel(porter);
    } else {
        porter.SetIdle();
    }
}

void HarborLogistics::OnRoadsChanged() {
    for (const auto& porter : porters) Reroute(*porter);
}

void HarborLogistics::Sync() {
    std::vector<std::pair<HarborBuildingState*, int>> places;
    for (HarborBuildingState* b : layout.Buildings())
        if (b->Working() && b->Def().carriers > 0) places.emplace_back(b, b->Def().carriers);
    auto freePlace = [&places](const HarborBuildingState* home) -> int* {
        for (auto& [building, free] : places)
            if (building == home && free > 0) return &free;
        return nullptr;
    };
    // Running backwards keeps the remaining indices valid when a porter is erased.
    for (std::size_t i = porters.size(); i-- > 0;) {
        HarborPorter& porter = *porters[i];
        if (int* free = freePlace(porter.home)) {
            --*free;
            continue;
        }
        // This porter holds no place, so its former place may be filled below while it finishes.
        // The total can exceed the number of places for that time.
        if (porter.job && porter.Current() != HarborPorter::State::Idle) continue;
        Cancel(porter);
        porters.erase(porters.begin() + static_cast<std::ptrdiff_t>(i));
    }
    const float speed = rules.catalog.carrierSpeed;
    // Only places left over get a new porter: with 2 places and 1 porter kept, free is down to 1
    // and one is made.
    for (auto& [building, free] : places)
        for (; free > 0; --free)
            porters.push_back(
                std::make_unique<HarborPorter>(nextId++, building, building->Coord(), Stand(building->Coord()), speed));
    const bool wagon = rules.unlocks.HasTech("wagon");
    // Runs after the additions, so new and old porters alike get the current cart and speed.
    for (const auto& porter : porters) {
        porter->wagon = wagon;
        porter->speed = speed;
    }
}

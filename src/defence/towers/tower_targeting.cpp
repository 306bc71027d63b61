// Whom a tower may aim at, and the two orders its attacks pick from: nearest the island centre, and the
// densest cluster.
#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/towers/live_monster.h"
#include "defence/towers/tower.h"
#include "engine/core/scene_object.h"
#include "island/buildings/building_definition.h"

#include <algorithm>
#include <utility>

namespace {

/// DensestOf tries about this many centres among many candidates.
constexpr int CentreSamples = 24;

// Squared distance on the ground plane; height is ignored, and callers compare with squared radii
// to avoid a square root.
float Flat2(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

// Applies the tests that hold at any hour first, then the night's sight rules. The day range is
// the outer limit at night too.
bool Tower::CanTarget(const Enemy* e) const {
    if (def == nullptr || !LiveMonster(e)) return false;
    if (def->groundOnly && e->Definition() != nullptr && e->Definition()->flies) return false;
    const float d2 = Flat2(e->Owner().Position(), Position());
    const float day = DayRange();
    if (d2 > day * day) return false;
    // A monster exactly at the minimum range may still be hit.
    if (def->minRange > 0 && d2 < def->minRange * def->minRange) return false;
    if (IsDay()) return true;
    switch (def->tower) {
    case TowerType::Lens: return e->IsIlluminated();
    case TowerType::Flare: return true;
    default: {
        const float night = NightRange();
        // With a day range of 5 and a night range of 3, a monster at 4 is a target at night only
        // while illuminated.
        return d2 <= night * night || e->IsIlluminated();
    }
    }
}

// Sorts by squared distance from the world origin. An empty extra filter accepts everyone, and a
// set one sees only monsters that passed CanTarget. The stable sort keeps ties in the order of the
// active list.
std::vector<Enemy*> Tower::TargetsByCore(const std::function<bool(const Enemy&)>& extra) const {
    std::vector<std::pair<float, Enemy*>> keyed;
    for (Enemy* e : Enemy::Active()) {
        if (!CanTarget(e) || (extra && !extra(*e))) continue;
        const Vec3 p = e->Owner().Position();
        keyed.emplace_back(p.x * p.x + p.z * p.z, e);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Enemy*> list;
    list.reserve(keyed.size());
    for (const auto& [key, e] : keyed) list.push_back(e);
    return list;
}

Enemy* Tower::DensestOf(const std::vector<Enemy*>& candidates, float radius) {
    if (candidates.empty()) return nullptr;
    const int n = static_cast<int>(candidates.size());
    // 100 candidates give a step of 4 and 25 centres; below 48 the step is 1 and each one is
    // tried. Neighbours are still counted among all candidates.
    const int step = std::max(1, n / CentreSamples);
    const float r2 = radius * radius;
    Enemy* best = nullptr;
    int bestCount = -1;
    for (int i = 0; i < n; i += step) {
        const Vec3 centre = candidates[static_cast<std::size_t>(i)]->Owner().Position();
        int count = 0;
        for (const Enemy* other : candidates)
            if (Flat2(other->Owner().Position(), centre) <= r2) ++count;
        // The strict comparison lets the earlier candidate win a tie.
        if (count > bestCount) {
            bestCount = count;
            best = candidates[static_cast<std::size_t>(i)];
        }
    }
    return best;
}

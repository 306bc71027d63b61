#include "island/run/resource_bank.h"

#include "engine/core/numbers.h"
#include "engine/core/time.h"

#include <algorithm>

void ResourceBank::Add(ResourceType type, int amount) {
    if (amount == 0) return;
    const int slot = ResourceIndex(type);
    amounts[slot] = std::max(0, Numbers::AddSaturating(amounts[slot], amount));
    lastChange[slot] = Time::UnscaledNow();
    Changed.Emit(type, amount);
}

bool ResourceBank::CanAfford(std::span<const ResourceAmount> cost) const {
    return std::all_of(cost.begin(), cost.end(),
                       [this](const ResourceAmount& entry) { return Get(entry.type) >= entry.amount; });
}

bool ResourceBank::TrySpend(std::span<const ResourceAmount> cost) {
    if (!CanAfford(cost)) return false;
    for (const ResourceAmount& entry : cost) Add(entry.type, Numbers::Saturate(-static_cast<long long>(entry.amount)));
    return true;
}

void ResourceBank::SetAll(std::span<const ResourceAmount> start) {
    amounts.fill(0);
    for (const ResourceAmount& entry : start) {
        const int slot = ResourceIndex(entry.type);
        amounts[slot] = Numbers::AddSaturating(amounts[slot], entry.amount);
    }
}

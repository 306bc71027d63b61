/*
 * Holds the run's stock in fixed slots indexed by resource type. TrySpend checks the whole price
 * through CanAfford and then pays it entry by entry through Add, so each entry paid raises its own
 * Changed. SetAll writes the slots directly and bypasses Add.
 */
#include "island/run/resource_bank.h"

#include "engine/core/log.h"
#include "engine/core/numbers.h"
#include "engine/core/time.h"

#include <algorithm>

int ResourceBank::Get(ResourceType type) const {
    return IsResource(type) ? amounts[ResourceIndex(type)] : 0;
}

float ResourceBank::LastChangeTime(ResourceType type) const {
    return IsResource(type) ? lastChange[ResourceIndex(type)] : 0.0f;
}

void ResourceBank::Add(ResourceType type, int amount) {
    if (amount == 0) return;
    if (!IsResource(type)) {
        Log::Error("The resource bank was asked to change resource {}, which does not exist", ResourceIndex(type));
        return;
    }
    const int slot = ResourceIndex(type);
    // With 5 in stock, adding -8 leaves 0, while Changed still reports -8. Stock and time are
    // stored before the signal, so handlers read the new values.
    amounts[slot] = std::max(0, Numbers::AddSaturating(amounts[slot], amount));
    lastChange[slot] = Time::UnscaledNow();
    Changed.Emit(type, amount);
}

bool ResourceBank::CanAfford(std::span<const ResourceAmount> cost) const {
    return std::all_of(cost.begin(), cost.end(), [this](const ResourceAmount& entry) {
        return IsResource(entry.type) && Get(entry.type) >= entry.amount;
    });
}

bool ResourceBank::TrySpend(std::span<const ResourceAmount> cost) {
    if (!CanAfford(cost)) return false;
    // Widened before negating, because the lowest int has no positive counterpart.
    for (const ResourceAmount& entry : cost) Add(entry.type, Numbers::Saturate(-static_cast<long long>(entry.amount)));
    return true;
}

void ResourceBank::SetAll(std::span<const ResourceAmount> start) {
    amounts.fill(0);
    for (const ResourceAmount& entry : start) {
        if (!IsResource(entry.type)) {
            Log::Error("A stock entry of resource {} was skipped: no such resource", ResourceIndex(entry.type));
            continue;
        }
        const int slot = ResourceIndex(entry.type);
        amounts[slot] = Numbers::AddSaturating(amounts[slot], entry.amount);
    }
}

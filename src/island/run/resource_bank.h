#pragma once

#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "island/run/resource_amount.h"

#include <array>
#include <span>

/// The run's stock of the four resources. Spending is all or nothing: a price is paid with TrySpend, never
/// with separate Adds, so a purchase happens whole or not at all. A type that is not one of the four (as a
/// damaged save could hold) is logged as an error and changes nothing: it reads as 0 and is never affordable.
class ResourceBank : public Component {
public:
    int Get(ResourceType type) const;
    /// Unscaled time of the last Add that changed the resource; 0 before the first.
    float LastChangeTime(ResourceType type) const;

    /// Adds (or, when negative, spends) an amount. The stock never falls below 0: a spend larger than the
    /// stock empties it. Changed reports the amount asked for, even when the stock was clamped. Adding 0
    /// does nothing at all. The sum saturates instead of overflowing.
    void Add(ResourceType type, int amount);

    /// Each entry on its own is covered by the stock of its type; entries of one type are not summed. An
    /// empty price is affordable.
    bool CanAfford(std::span<const ResourceAmount> cost) const;
    /// Pays the price when CanAfford holds and returns true; otherwise changes nothing and returns false.
    bool TrySpend(std::span<const ResourceAmount> cost);

    /// Sets the stock outright, for a run's start and a checkpoint restore: everything becomes 0, then each
    /// entry is added to its type. No clamping, no time stamp and no Changed.
    void SetAll(std::span<const ResourceAmount> start);

    /// Raised by Add with the type and the amount asked for; handlers run inside Add.
    Signal<ResourceType, int> Changed;

private:
    std::array<int, ResourceCount> amounts{};
    std::array<float, ResourceCount> lastChange{};
};

#pragma once

#include "island/run/resource_type.h"

/// A resource with a whole amount: a cost, a refund, a grant, a starting stock or a saved stock entry.
struct ResourceAmount {
    ResourceType type = ResourceType::Wood;
    int amount = 0;

    constexpr ResourceAmount() = default;
    constexpr ResourceAmount(ResourceType resource, int value) : type(resource), amount(value) {}

    /// Written as {"type": <the resource's number>, "amount": ..}.
    template <typename Fields>
    void Describe(Fields& f) {
        f("type", type);
        f("amount", amount);
    }

    friend constexpr bool operator==(const ResourceAmount&, const ResourceAmount&) = default;
};

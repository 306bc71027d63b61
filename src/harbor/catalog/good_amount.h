#pragma once

#include "harbor/catalog/harbor_good.h"

/// A good and a count: the element of every cost, input and refit price.
struct GoodAmount {
    HarborGood good = HarborGood::Wood;
    int amount = 0;

    GoodAmount() = default;
    GoodAmount(HarborGood g, int n) : good(g), amount(n) {}

    template <typename Fields>
    void Describe(Fields& f) {
        f("good", good);
        f("amount", amount);
    }
    friend bool operator==(const GoodAmount&, const GoodAmount&) = default;
};

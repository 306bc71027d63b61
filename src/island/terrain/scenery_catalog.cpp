/*
 * Draws a random prop for a slot in two passes over the same list: Pick first sums the weights of
 * the usable props, then walks them again until a roll is used up. Usable and Weight serve both
 * passes, so both see the same candidates. The used counts are only read, so the caller must count
 * what it places.
 */
#include "island/terrain/scenery_catalog.h"

#include "engine/core/random.h"

#include <algorithm>

bool SceneryCatalog::Has(ScenerySlot slot) const {
    return std::any_of(props.begin(), props.end(), [&](const SceneryProp& p) { return p.slot == slot && p.model; });
}

bool SceneryCatalog::Usable(std::size_t prop, ScenerySlot slot, const Used& used) const {
    if (prop >= props.size()) return false;
    const SceneryProp& p = props[prop];
    if (p.slot != slot || !p.model) return false;
    if (p.maxPerIsland <= 0) return true;
    // A prop absent from the map has no copies yet.
    auto found = used.find(prop);
    return found == used.end() || found->second < p.maxPerIsland;
}

float SceneryCatalog::Weight(std::size_t prop, bool coastal) const {
    const SceneryProp& p = props[prop];
    return std::max(p.weight, 0.0f) * (coastal ? 1.0f + p.coastalBias : 1.0f);
}

int SceneryCatalog::Pick(ScenerySlot slot, SeededRandom& rng, bool coastal, const Used& used) const {
    float total = 0;
    for (std::size_t i = 0; i < props.size(); ++i)
        if (Usable(i, slot, used)) total += Weight(i, coastal);
    if (total <= 0) return -1;
    float roll = total * rng.NextFloat();
    for (std::size_t i = 0; i < props.size(); ++i) {
        if (!Usable(i, slot, used)) continue;
        roll -= Weight(i, coastal);
        // With weights 3, 3 and 1.5 and a roll of 4, the remainders are 1 and -2, so the second
        // prop wins.
        if (roll <= 0) return static_cast<int>(i);
    }
    return -1;
}

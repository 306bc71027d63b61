/*
 * Answers from a list of traits how much one effect adds up to and whether it is present at all.
 */
#include "island/survivors/trait_definition.h"

#include <algorithm>

float SumTraits(std::span<const TraitDefinition> traits, TraitEffect effect, std::optional<ResourceType> output) {
    float sum = 0;
    // With +1 for wood only and +2 for anything, wood gives 3, another resource 2, and no output
    // 3.
    for (const TraitDefinition& trait : traits)
        if (trait.effect == effect && (!output || trait.AppliesTo(*output))) sum += trait.value;
    return sum;
}

bool HasTrait(std::span<const TraitDefinition> traits, TraitEffect effect) {
    return std::any_of(traits.begin(), traits.end(), [effect](const TraitDefinition& t) { return t.effect == effect; });
}

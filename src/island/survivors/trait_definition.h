#pragma once

#include "island/run/resource_type.h"
#include "island/survivors/trait_effect.h"

#include <optional>
#include <span>
#include <string>

/// One trait a survivor can carry: a boon or a flaw with one effect. Saves and the heir record keep its id.
struct TraitDefinition {
    std::string id;
    /// Short, for cards and the roster.
    std::string displayName;
    std::string description;
    /// A boon; arrivals roll boons and flaws apart, and the HUD colours by it.
    bool positive = true;
    TraitEffect effect = TraitEffect::ProductionPercent;
    float value = 0;
    /// Counts only for buildings producing resource.
    bool limitToResource = false;
    ResourceType resource = ResourceType::Wood;

    bool AppliesTo(ResourceType output) const { return !limitToResource || output == resource; }

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "survivor_traits");
        f("displayName", displayName);
        f("description", description);
        f("positive", positive);
        f("effect", effect);
        f("value", value);
        f("limitToResource", limitToResource);
        f("resource", resource);
    }
};

/// The summed value of the traits with that effect; with an output, only those that apply to it. 0 when
/// none has the effect.
float SumTraits(std::span<const TraitDefinition> traits, TraitEffect effect,
                std::optional<ResourceType> output = std::nullopt);
/// Some trait has the effect.
bool HasTrait(std::span<const TraitDefinition> traits, TraitEffect effect);

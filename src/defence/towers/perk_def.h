#pragma once

#include "defence/towers/perk_category.h"
#include "defence/towers/perk_effect.h"
#include "island/buildings/tower_type.h"

#include <array>
#include <string>

/// One perk a tower upgrade may offer. Read once from the perk data and never changed. Its name is unique
/// within its tower kind (the same name may serve several kinds), so saves find it by kind and name.
struct PerkDef {
    std::string name;
    PerkCategory category = PerkCategory::Stats;
    TowerType tower = TowerType::None;
    PerkEffect effect = PerkEffect::Damage;
    /// Silver, gold and rainbow.
    std::array<float, 3> values{0, 0, 0};
    /// The card text, with {0} where the value goes.
    std::string text;
    /// The value is a fraction shown as a percentage.
    bool percent = false;

    template <typename Fields>
    void Describe(Fields& f) {
        f("tower", tower);
        f("category", category);
        f("effect", effect);
        f("name", name);
        f("text", text);
        f("percent", percent);
        f("values", values);
    }
};

#pragma once

#include "defence/monsters/enemy_motion.h"
#include "defence/monsters/enemy_shape.h"
#include "defence/monsters/enemy_targeting.h"

#include <array>
#include <string>

/// One kind of fog monster: its numbers, its codex texts and its look. Read once from the monster data and
/// never changed; the wave plans, the monsters and the codex all point at the same record. A field the data
/// leaves out keeps the default here, which makes a grey wisp of 30 hit points that walks to the beacon.
struct EnemyDefinition {
    static constexpr int BigThreatCost = 3;

    std::string id;
    std::string displayName;
    /// Hit points on night 1; later nights scale them.
    float maxHealth = 30;
    /// World units per second.
    float moveSpeed = 1.2f;
    float attackDamage = 5;
    /// Seconds between blows.
    float attackInterval = 1;
    /// Reach beyond the target's hit radius, in world units.
    float attackRange = 0.4f;
    EnemyTargeting targeting = EnemyTargeting::Corvane;
    /// Damage factor while lit.
    float lightVulnerability = 1;
    /// Share of non-heavy damage taken away, 0..1.
    float armor = 0;
    bool flies = false;
    float flyHeight = 1.1f;
    /// Share of damage taken away while not lit, 0..1.
    float darkResist = 0;
    /// After its first death the monster stands up again with this share of its hit points; 0: never.
    float reviveHealth = 0;
    float darkSpeed = 1;
    float litSpeed = 1;
    /// The first time health falls below this share the monster withdraws into its shell; 0: never.
    float shellAt = 0;
    float shellDuration = 3;
    float shellReduction = 0.85f;
    /// Share of every push that is ignored, 0..1.
    float knockbackResist = 0;
    /// Two or three characters naming the trait, for the codex, with what it does, how to beat the kind and
    /// one line of background.
    std::string traitName;
    std::string traitText;
    std::string counterText;
    std::string lore;
    /// Weight class: 1-2 is fodder, BigThreatCost or more is big.
    int threatCost = 1;
    /// First night on which the kind can be planned.
    int unlockNight = 1;
    /// Oil its soul carries to the bank.
    int oilReward = 1;
    /// Resource path of an imported model; empty: the code-built model of graybox.
    std::string model;
    EnemyShape graybox = EnemyShape::Wisp;
    std::array<float, 4> color{0.5f, 0.5f, 0.5f, 1};
    /// Size of the model, hit radius and health-bar height.
    float scale = 1;
    EnemyMotion motion = EnemyMotion::Auto;

    /// The motion with Auto replaced by the style of the shape.
    EnemyMotion ResolvedMotion() const;
    /// Fodder is planned and scaled differently from the big kinds.
    bool IsBigKind() const { return threatCost >= BigThreatCost; }

    template <typename Fields>
    void Describe(Fields& f) {
        f.Id("id", id, "monsters");
        f("displayName", displayName);
        f("maxHealth", maxHealth);
        f("moveSpeed", moveSpeed);
        f("attackDamage", attackDamage);
        f("attackInterval", attackInterval);
        f("attackRange", attackRange);
        f("targeting", targeting);
        f("lightVulnerability", lightVulnerability);
        f("armor", armor);
        f("flies", flies);
        f("flyHeight", flyHeight);
        f("darkResist", darkResist);
        f("reviveHealth", reviveHealth);
        f("darkSpeed", darkSpeed);
        f("litSpeed", litSpeed);
        f("shellAt", shellAt);
        f("shellDuration", shellDuration);
        f("shellReduction", shellReduction);
        f("knockbackResist", knockbackResist);
        f("traitName", traitName);
        f("traitText", traitText);
        f("counterText", counterText);
        f("lore", lore);
        f("threatCost", threatCost);
        f("unlockNight", unlockNight);
        f("oilReward", oilReward);
        f("model", model);
        f("graybox", graybox);
        f("color", color);
        f("scale", scale);
        f("motion", motion);
    }
};

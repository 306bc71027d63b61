#pragma once

#include "engine/core/math.h"

/// What one shot carries, copied into the shot when it is fired: its damage with the tower's multipliers
/// already applied, what it does on arrival, and its look. Every field starts at zero or false.
struct BoltSpec {
    /// Of a direct hit, or of each monster an area impact reaches.
    float damage = 0;
    /// Larger visuals, a damage number on the monster, and 1.5 times the push.
    bool crit = false;
    /// How many more monsters a bolt may go on to after its target.
    int pierce = 0;
    /// Damage of the explosion on a hit, as a share of damage.
    float explosion = 0;
    /// Share of speed taken away on a hit, for 1.5 s.
    float frost = 0;
    /// Lightning jumps after a hit.
    int chain = 0;
    bool fireball = false;
    /// A lobbed shot: a boulder, or a flare shell when flare is also set.
    bool lob = false;
    bool flare = false;
    /// Ignores armour and shell.
    bool heavy = false;
    float knockback = 0;
    /// Impact radius of a lobbed shot; 0 means the default.
    float splash = 0;
    /// Chance to stun each monster a lobbed impact reaches, for 1 s.
    float stunChance = 0;
    /// Burn damage per second set on the monsters hit, or the flare pool's damage per second.
    float igniteDps = 0;
    /// The shot passed a brazier and carries its fire.
    bool enchanted = false;
    /// Radius of the burning area an enchanted direct hit leaves.
    float enchantSplash = 0;
    /// Factor on the area radii of an enchanted shot.
    float areaMultiplier = 0;
    /// How long the burning area of an enchanted shot burns.
    float burnSeconds = 0;
    /// Extra damage share against big monsters.
    float bigBonus = 0;
    Color color{0, 0, 0, 0};
    float size = 0;
    /// The colour runs through every hue.
    bool rainbow = false;

    /// The factor on area radii: the brazier's when enchanted, else 1.
    float AreaScale() const { return enchanted ? areaMultiplier : 1.0f; }
    /// Fireballs and lobbed shots fly an arc; everything else is a straight, homing bolt.
    bool Arcs() const { return fireball || lob; }
};

#pragma once

#include <optional>
#include <string>
#include <vector>

/// What a tower gains from where it stands, with a short label for each rule that applies, in rule order.
struct TowerBonus {
    /// Added fractions of attack speed, range and damage.
    float speed = 0;
    float range = 0;
    float damage = 0;
    /// Burn damage per second that the tower's hits set.
    float burnDps = 0;
    bool highGround = false;
    std::vector<std::string> labels;

    bool Any() const { return !labels.empty(); }
    /// The labels joined with " · "; nothing without labels.
    std::optional<std::string> Text() const;
};

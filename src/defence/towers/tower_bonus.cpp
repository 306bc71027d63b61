/*
 * Joins the labels of a tower's placement bonuses into one text for display.
 */
#include "defence/towers/tower_bonus.h"

std::optional<std::string> TowerBonus::Text() const {
    if (labels.empty()) return std::nullopt;
    std::string text = labels.front();
    for (std::size_t i = 1; i < labels.size(); ++i) text += " · " + labels[i];
    return text;
}

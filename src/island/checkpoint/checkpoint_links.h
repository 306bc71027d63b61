#pragma once

#include "engine/core/math.h"
#include "island/checkpoint/run_save.h"
#include "island/survivors/trait_definition.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Building;
class SceneObject;
struct PerkPick;

/// What the checkpoint asks of the run's towers, survivors and first-run guide, which it may not reach
/// itself. The run scene fills these; each one left empty is taken as that part being absent, with the
/// outcome written beside it. None of them is ever answered with a made-up value.
struct CheckpointLinks {
    /// The perks a tower took, in the order taken. Empty: no towers, so every building saves no perks.
    std::function<std::vector<PerkPick>(const Building&)> towerPerks;
    /// Gives the tower on the building a saved perk. Empty: a saved perk cannot go back, so a record that
    /// has one fails to restore rather than losing it.
    std::function<void(Building&, const PerkPick&)> addPerk;

    /// A survivor arrival waits for the player. Empty: never.
    std::function<bool()> survivorChoosing;
    /// The day of the last survivor arrival. Empty or nothing: no survivor manager, saved as -1.
    std::function<std::optional<int>()> lastArrivalDay;
    /// Every survivor, in the manager's order. Empty: no survivor manager, none saved.
    std::function<std::vector<RunResidentSave>()> residents;
    /// Sets the manager's last arrival day before the survivors come back. Empty: no survivor manager, so
    /// neither the day nor any resident is restored.
    std::function<void(int)> setLastArrivalDay;
    /// Brings one saved survivor back at the point with its traits, hunger and hungry days, at work in the
    /// building when one is given. Empty: no survivor manager (see setLastArrivalDay).
    std::function<void(const RunResidentSave&, std::vector<TraitDefinition>, Vec3, Building*)> spawnResident;

    /// The first-run guide's current step by name; empty when no guide runs. Empty link: there is no guide.
    std::function<std::string()> tutorialStep;
    /// Adds the guide to the object, going on from the named step. Empty: there is no guide, so a tutorial
    /// record resumes without one.
    std::function<void(SceneObject&, const std::string&)> resumeTutorial;
};

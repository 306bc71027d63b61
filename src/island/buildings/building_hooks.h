#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class Building;
class BuildingWorker;
class Material;
struct BuildingDefinition;

/// Everything the run's buildings and build mode ask of game parts that are wired by the run scene: the
/// session, the survivor manager, the tower and the construction effects, the modal choices and the HUD's
/// build bar. Each one left empty is taken as its collaborator being absent, with the outcome written beside
/// it; nothing here is ever guessed.
struct BuildingHooks {
    /// A session exists and is not being played (paused for a menu, won, lost). Empty: no session.
    std::function<bool()> sessionNotPlaying;
    /// The session is an endless run, where building is allowed at night. Empty: a normal run.
    std::function<bool()> endlessRun;
    /// Counts a placement for the session's statistics. Empty: not counted.
    std::function<void()> recordBuild;
    /// A modal choice is open: the dawn chest, a survivor arrival or assignment, an upgrade choice. Empty: none.
    std::function<bool()> choiceOpen;
    /// The codex is open, so the keys belong to it. Empty: never.
    std::function<bool()> codexOpen;
    /// The build bar's card under a screen point. Empty: there is no build bar to carry from.
    std::function<const BuildingDefinition*(Vec2 screen)> buildSlotAt;
    /// A key that a choice screen of the HUD already used in this frame, such as a digit that picked a perk,
    /// which the hot keys then leave alone. Empty: no key is ever taken.
    std::function<bool(std::string_view key)> keyTaken;
    /// Whether a non-tower kind has been unlocked by a blueprint. Empty: every non-tower is offered.
    std::function<bool(const BuildingDefinition&)> blueprintUnlocked;

    /// Adds and starts the tower behaviour of a tower building. Empty: the tower stands but never shoots.
    std::function<void(Building&, const std::shared_ptr<Material>& projectile, const std::shared_ptr<Material>& dust)>
        addTower;
    /// Plays the construction effect once the building is set up. Empty: none plays.
    std::function<void(Building&)> construct;
    /// Plays the destruction effect. Empty: only the dust cloud shows.
    std::function<void(Building&)> destroyed;
    /// Ends the job link of the building's worker, on both ends. Empty: no survivor manager, the link is
    /// simply dropped on the building's side.
    std::function<void(Building&)> unassignWorker;
    /// The survivor catalog's manned work speed. Empty: no catalog, 1.5.
    std::function<float()> mannedSpeed;

    /// The scene's hooks; the run scene fills them before it starts and clears them when it unloads.
    static BuildingHooks& Scene();
};

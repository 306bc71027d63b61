#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "harbor/catalog/harbor_good.h"

#include <optional>
#include <vector>

class HarborAnimator;
class HarborPorter;
class SceneObject;
class SurvivorWalk;
struct SurvivorCatalog;

/// A porter as the player sees it: a small person pushing a hand cart, or leading a horse cart once wagons
/// are researched, with a crate on the cart in the colour of what it carries. It follows its porter's walk,
/// which the harbor root hands it each frame; it never decides anything itself.
class HarborCarrier : public Component {
public:
    /// The imported cart's wheels, in world units.
    static constexpr float WheelRadius = 0.114f;
    /// Degrees the code-built wheels turn per world unit of walking speed and second.
    static constexpr float WheelSpin = 400;
    static constexpr float PersonScale = 0.85f;

    /// Builds a random person and its cart. The catalogue gives the person's model; null for the primitive one.
    void Init(int porterId, const SurvivorCatalog* people, bool wagon);
    int PorterId() const { return porterId; }
    /// Poses the model after the porter's frame of dt seconds.
    void Follow(const HarborPorter& porter, float dt);
    /// A hand cart or a horse cart; nothing when it already has that one.
    void SetWagon(bool on);
    /// Shows the crate in the good's colour, or hides it.
    void ShowCargo(std::optional<HarborGood> good);
    bool Wagon() const { return wagon; }
    bool CargoShown() const;

private:
    static constexpr float TurnEase = 10;
    static constexpr float MinTurn = 0.0001f;
    static constexpr float HorseFade = 0.2f;
    static constexpr float HorseBaseSpeed = 1.3f;
    static constexpr float HorseMaxPlayback = 2.2f;

    int porterId = 0;
    bool wagon = false;
    bool horseWalking = false;
    bool hasCart = false;
    Handle<SceneObject> person;
    Handle<SceneObject> cart;
    Handle<SceneObject> cargo;
    /// The person's walk; empty for the primitive person.
    Handle<SurvivorWalk> animator;
    Handle<HarborAnimator> horse;
    std::vector<Handle<SceneObject>> wheels;
    // The code-built cart's wheels, which turn about the cart's own up axis.
    std::vector<Handle<SceneObject>> builtWheels;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class BuildingAnimator;
class BuildingPartAnimator;
class SceneObject;

/// Works a tower on the model sheet the way the tower code does in play: it sweeps its "Head" across the
/// field, throws the catapult's "Arm", spins the windmill's "Blades", rings the bell, and pulses the model
/// on every shot.
class SheetTurret : public Component {
public:
    float phase = 0;
    Handle<BuildingAnimator> animator;

private:
    void OnStart() override;
    void OnUpdate() override;

    Handle<SceneObject> head;
    Handle<SceneObject> arm;
    Handle<SceneObject> blades;
    Handle<BuildingPartAnimator> bell;
    float shotClock = 0;
    float bladeAngle = 0;
};

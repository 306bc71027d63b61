/*
 * Registers a scene with one object that carries the FaultOnKey component.
 */
#include "scene/driver_check_scene.h"

#include "engine/core/world.h"
#include "scene/fault_on_key.h"

void DriverCheckScene::Register() {
    World::RegisterScene(Name, [] { World::CreateObject("Fault").AddComponent<FaultOnKey>(); });
}

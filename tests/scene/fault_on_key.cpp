/*
 * Polls the key each update and logs through Log::Error.
 */
#include "scene/fault_on_key.h"

#include "engine/core/log.h"
#include "engine/input/input.h"

void FaultOnKey::OnUpdate() {
    if (Input::KeyDown("E")) Log::Error("The E key was pressed in the driver's check scene");
}

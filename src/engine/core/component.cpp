/*
 * Passes changes of a component's enabled flag on to the world.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Here only the flag changes.
    if (owner == nullptr || IsDestroying()) return;
    if (!enabled) {
        World::Disable(*this);
    } else if (owner->ActiveInHierarchy()) {
        // Creation comes before the first enable, and happens once.
        if (!created) World::Create(*this);
        World::Enable(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && owner != nullptr && owner->ActiveInHierarchy();
}

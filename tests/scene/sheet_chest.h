#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class SceneObject;

/// The chest on the model sheet, opening and closing its lid on its hinge.
class SheetChest : public Component {
public:
    Handle<SceneObject> lid;

private:
    void OnUpdate() override;
};

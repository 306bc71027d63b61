#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <optional>
#include <string>
#include <vector>

class SceneObject;
struct Ray;

/// Picks the nearest named object under a click or a tap with a ray from the main camera, and rings the
/// picked one in a gold outline. Presses inside `blocked` (screen pixels from the bottom left, where the
/// board's panel lies) are the GUI's and pick nothing.
class RenderTestPicker : public Component {
public:
    struct Pickable {
        Handle<SceneObject> object;
        std::string name;
    };

    std::vector<Pickable> pickables;
    Vec4 blocked{0};

    /// The name of the picked object, or nothing.
    const std::string& PickedName() const { return picked; }
    /// The named object that the ray meets first, with every mesh renderer under it tested against its
    /// box; null when it meets none.
    const Pickable* Cast(const Ray& ray) const;
    void Pick(Vec2 screen);

private:
    void OnUpdate() override;
    void Highlight(SceneObject* object, bool on);

    std::string picked;
    Handle<SceneObject> pickedObject;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>
#include <string>
#include <vector>

class Camera;
class Light;
class SceneObject;

/// The model sheet's lighting and captions: day, or night with a low blue sun and deep blue fog (the key N
/// switches), a name over every model, and a title.
class ModelSheetBoard : public Component {
public:
    struct Caption {
        Handle<SceneObject> anchor;
        std::string text;
        float height = 1;
    };
    std::vector<Caption> captions;
    Handle<Camera> camera;
    Handle<Light> sun;
    std::vector<Handle<Light>> nightLights;
    bool night = false;
    /// Places the models, once the first frame has told the screen's size.
    std::function<void()> layout;

    void ApplyLighting();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
};

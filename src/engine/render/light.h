#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <vector>

/// A light at its object's pose, shining along the object's forward axis. The sun is the directional light
/// of the render settings (or the first enabled one); it alone casts shadows. One spot light and the
/// strongest few point lights near the view are drawn each frame.
class Light : public Component {
public:
    enum class Type { Directional, Spot, Point };

    Light() = default;
    explicit Light(Type lightType) : type(lightType) {}
    ~Light() override;

    Type type = Type::Point;
    Color color{1};
    float intensity = 1;
    /// Reach of spot and point lights in world units; nothing lights beyond it.
    float range = 10;
    /// Full angle of the spot's cone in degrees, and of its fully lit core.
    float spotAngle = 30;
    float innerSpotAngle = 20;
    /// Only the sun's shadows are drawn.
    bool castShadows = true;

    /// Every enabled light on an active object, in the order they became enabled.
    static const std::vector<Light*>& Active();

private:
    void OnEnable() override;
    void OnDisable() override;
};

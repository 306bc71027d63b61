#pragma once

#include "engine/core/math.h"
#include "engine/render/render_settings.h"

class Camera;
class Light;

/// How a sheet scene is lit by day or by night: the sky behind it, the ambient light, the sun and the fog.
/// Each sheet tunes its own pair for what it shows; this is the one place that puts a look in force.
struct SheetLook {
    Color sky{1};
    Color ambient{1};
    Color sun{1};
    float sunIntensity = 1;
    FogMode fog = FogMode::Off;
    Color fogColor{0, 0, 0, 1};
    float fogDensity = 0;

    /// Sets the render settings, and the camera's background and the sun where they are given.
    void Apply(Camera* camera, Light* sunLight) const;
};

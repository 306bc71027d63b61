#pragma once

#include "engine/core/math.h"

/// What the day/night clock asks of the scene each frame: the sun, the ambient light, the fog, the sea's
/// shading values and the camera's background. Whoever applies it skips the sun when the scene has none,
/// and the background when there is no camera.
struct SceneLighting {
    Quat sunRotation{1, 0, 0, 0};
    Color sunColor{1};
    float sunIntensity = 1;
    Color ambient{1};
    /// Exponential-squared fog; the camera's background takes the fog colour.
    Color fogColor{1};
    float fogDensity = 0;
    /// The shader globals "_SeaFadeColor", "_SeaLevel" and "_SeaFadeHeight".
    Color seaColor{1};
    float seaLevel = 0;
    float seaFadeHeight = 0;
};

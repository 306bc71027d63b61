#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

class Light;

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

/// The scene's lighting and the pipeline's quality: what the day and night clock and the graphics tier set.
struct RenderSettings {
    Color ambient{0.42f, 0.44f, 0.5f, 1};
    FogMode fogMode = FogMode::Off;
    Color fogColor{0.6f, 0.7f, 0.8f, 1};
    float fogStart = 30;
    float fogEnd = 120;
    float fogDensity = 0.01f;
    /// The shadow-casting directional light; empty takes the first enabled directional light.
    Handle<Light> sun;

    /// World units from the camera within which shadows are drawn.
    float shadowDistance = 50;
    /// 1 to 4 cascades; more keeps near shadows sharp over the same distance.
    int shadowCascades = 4;
    /// Softness of shadow edges in shadow-map texels.
    float shadowSoftness = 1.5f;
    /// Scales every screen camera's world drawing on top of its own render scale (the graphics tier).
    float renderScale = 1;

    static RenderSettings& Current();
    /// Back to the defaults (between tests and scenes).
    static void Reset();
};

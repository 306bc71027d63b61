/*
 * Puts one look in force by overwriting the shared render settings.
 */
#include "scene/sheet_look.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"

void SheetLook::Apply(Camera* camera, Light* sunLight) const {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambient = ambient;
    settings.fogMode = fog;
    settings.fogColor = fogColor;
    // The fog's start and end distances are not set here, so linear fog keeps the earlier ones.
    settings.fogDensity = fogDensity;
    if (sunLight != nullptr) {
        sunLight->color = sun;
        sunLight->intensity = sunIntensity;
    }
    if (camera != nullptr) camera->backgroundColor = sky;
}

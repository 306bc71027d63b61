#include "scene/render_test_mood.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"

#include <cmath>

namespace {

const Color DaySky = Math::Rgb(184, 218, 240);
const Color NightSky = Math::Rgb(18, 28, 60);
// The preview's sky is a warm dawn by day, so its frame stands out from the main view.
const Color DayPreviewSky = Math::Rgb(255, 226, 200);
const Color NightPreviewSky = Math::Rgb(40, 36, 80);
const Color DayAmbient = Math::Rgb(128, 130, 150);
const Color NightAmbient = Math::Rgb(44, 54, 96);
const Color DaySun = Math::Rgb(255, 240, 220);
const Color Moon = Math::Rgb(150, 170, 255);
const Color LampGlow(2.2f, 1.3f, 0.5f, 1);
constexpr float DaySunIntensity = 0.9f;
constexpr float MoonIntensity = 0.2f;
constexpr float DayPointIntensity = 0.6f;
constexpr float NightPointIntensity = 1.8f;
constexpr float DaySpotIntensity = 0.8f;
constexpr float NightSpotIntensity = 2.6f;
// By day a light haze softens the far sea; at night the deep blue fog leaves only what lamps light.
constexpr float DayFogStart = 22;
constexpr float DayFogEnd = 70;
constexpr float NightFogDensity = 0.05f;
constexpr float HalfScale = 0.5f;
// The boat goes round the island once in this many seconds, this far from its middle.
constexpr float BoatLap = 24;
constexpr float BoatRadius = 6.8f;
constexpr float BoatBob = 0.05f;

}  // namespace

void RenderTestMood::SetNight(bool value) {
    night = value;
    Apply();
}

void RenderTestMood::OnStart() {
    Apply();
}

void RenderTestMood::OnUpdate() {
    if (Input::KeyDown("N")) SetNight(!night);
    // Switches are cheap to apply, and the board may have flipped any of them this frame.
    Apply();
    if (SceneObject* b = boat.Get()) {
        const float angle = Time::Now() / BoatLap * 2 * Math::Pi;
        b->SetPosition(Vec3(std::cos(angle) * BoatRadius, BoatBob * std::sin(angle * 7), std::sin(angle) * BoatRadius));
        // The bow points along the way round, which is a quarter turn ahead of the radius.
        b->SetEuler(Vec3(0, -angle * Math::Rad2Deg, 0));
    }
}

void RenderTestMood::Apply() {
    RenderSettings& settings = RenderSettings::Current();
    settings.ambient = night ? NightAmbient : DayAmbient;
    settings.fogColor = night ? NightSky : DaySky;
    settings.fogMode = !fog ? FogMode::Off : night ? FogMode::ExponentialSquared : FogMode::Linear;
    settings.fogStart = DayFogStart;
    settings.fogEnd = DayFogEnd;
    settings.fogDensity = NightFogDensity;
    if (Light* s = sun.Get()) {
        s->color = night ? Moon : DaySun;
        s->intensity = night ? MoonIntensity : DaySunIntensity;
    }
    if (Light* s = spot.Get()) s->intensity = night ? NightSpotIntensity : DaySpotIntensity;
    for (const Handle<Light>& light : pointLights)
        if (Light* l = light.Get()) l->intensity = night ? NightPointIntensity : DayPointIntensity;
    for (const Handle<MeshRenderer>& lamp : lamps)
        if (MeshRenderer* r = lamp.Get()) r->SetColor("_EmissionColor", night ? LampGlow : Color(0, 0, 0, 1));
    for (const Handle<SceneObject>& object : nightOnly)
        if (SceneObject* o = object.Get()) o->SetActive(night);
    if (Camera* camera = mainCamera.Get()) {
        camera->backgroundColor = night ? NightSky : DaySky;
        camera->depthOfField.enabled = depthOfField;
        camera->renderScale = halfScale ? HalfScale : 1;
        camera->viewport = worldViewport;
    }
    if (Camera* camera = backdrop.Get()) {
        camera->backgroundColor = night ? NightSky : DaySky;
        const bool beside = worldViewport.x + worldViewport.z < 1;
        camera->viewport = beside ? Vec4(worldViewport.x + worldViewport.z, 0, 1 - worldViewport.x - worldViewport.z, 1)
                                  : Vec4(0, 0, 1, worldViewport.y);
    }
    if (Camera* camera = previewCamera.Get()) camera->backgroundColor = night ? NightPreviewSky : DayPreviewSky;
}

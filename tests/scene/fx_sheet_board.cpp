/*
 * Lays effects out on a grid of pedestals and replays them under a day or night look. Layout picks
 * the column count from the camera's aspect, places the cells and backs the camera off; OnUpdate
 * repeats it when the aspect changes. Looping effects are created once and then moved, while the
 * others are fired again by Volley.
 */
#include "scene/fx_sheet_board.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "scene/sheet_look.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float VolleyPeriod = 0.7f;
constexpr float Spacing = 3.2f;
constexpr float EffectHeight = 1.1f;
constexpr float CameraPitch = 52;
constexpr float FieldOfView = 30;
constexpr float FitMargin = 1.14f;
constexpr int LandscapeColumns = 8;
constexpr int PortraitColumns = 4;

// Day: a soft pastel sky and a warm sun. Night: deep blue fog in which the glows stand out.
const SheetLook Day{.sky = {0.74f, 0.86f, 0.95f, 1},
                    .ambient = {0.44f, 0.45f, 0.52f, 1},
                    .sun = {1, 0.95f, 0.86f, 1},
                    .sunIntensity = 0.62f};
// The night's sky is its fog, so the pedestals fade into it.
const SheetLook Night{.sky = {0.05f, 0.09f, 0.22f, 1},
                      .ambient = {0.13f, 0.17f, 0.34f, 1},
                      .sun = {0.42f, 0.52f, 0.9f, 1},
                      .sunIntensity = 0.3f,
                      .fog = FogMode::ExponentialSquared,
                      .fogColor = {0.05f, 0.09f, 0.22f, 1},
                      .fogDensity = 0.018f};

}  // namespace

void FxSheetBoard::OnStart() {
    ApplyLook();
    Layout();
}

void FxSheetBoard::OnUpdate() {
    if (Input::KeyDown("N")) {
        night = !night;
        ApplyLook();
    }
    const float aspect = camera ? camera->Aspect() : 1;
    if (std::abs(aspect - lastAspect) > 0.01f) Layout();
    // F fires at once and also restarts the period, since Volley sets nextVolley. Unscaled time
    // keeps the volleys coming at any game speed.
    if (Input::KeyDown("F") || Time::UnscaledNow() >= nextVolley) Volley();
}

// Centres the grid on the origin, with row 0 at the largest z. With 10 cells in 8 columns there
// are 2 rows, and index 9 gives x = (1 - 3.5) * 3.2 = -8 and z = (0.5 - 1) * 3.2 = -1.6. It relies
// on columns, so Layout has to run first.
Vec3 FxSheetBoard::CellCentre(int index) const {
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    const float x = (static_cast<float>(index % columns) - static_cast<float>(columns - 1) * 0.5f) * Spacing;
    const float z = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(index / columns)) * Spacing;
    return {x, 0, z};
}

void FxSheetBoard::Layout() {
    Camera* cam = camera.Get();
    if (cam == nullptr) return;
    lastAspect = cam->Aspect();
    columns = lastAspect >= 1 ? LandscapeColumns : PortraitColumns;
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        Cell& cell = cells[static_cast<std::size_t>(i)];
        const Vec3 centre = CellCentre(i);
        if (SceneObject* pedestal = cell.pedestal.Get()) pedestal->SetPosition(centre);
        if (cell.loop) {
            // A loop that still exists is moved; otherwise it is created here, so a repeated
            // layout doesn't stack up copies.
            if (SceneObject* looped = cell.looped.Get())
                looped->SetPosition(centre + Vec3(0, EffectHeight, 0));
            else
                cell.looped = cell.loop(centre + Vec3(0, EffectHeight, 0));
        }
    }
    // Back the camera off until the whole grid fits both across and down the view.
    const float width = static_cast<float>(columns) * Spacing * FitMargin;
    const float depth = static_cast<float>(rows) * Spacing * FitMargin;
    const float halfTan = std::tan(FieldOfView * 0.5f * Math::Deg2Rad);
    const float pitchSin = std::sin(CameraPitch * Math::Deg2Rad);
    // The larger need wins. With 8 columns, 2 rows and an aspect of 1.5, the width asks for about
    // 36.3 and the depth, foreshortened by the pitch, for about 10.7, so the camera stands 36.3
    // away.
    const float distance = std::max(width * 0.5f / (halfTan * lastAspect), depth * pitchSin * 0.5f / halfTan);
    cam->fieldOfView = FieldOfView;
    const Quat rotation = Math::Euler(CameraPitch, 0, 0);
    cam->Owner().SetRotation(rotation);
    cam->Owner().SetPosition(Vec3(0, EffectHeight * 0.5f, 0) - Math::Forward(rotation) * distance);
}

void FxSheetBoard::Volley() {
    nextVolley = Time::UnscaledNow() + VolleyPeriod;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        const Cell& cell = cells[static_cast<std::size_t>(i)];
        if (cell.fire) cell.fire(CellCentre(i) + Vec3(0, EffectHeight, 0));
    }
}

void FxSheetBoard::ApplyLook() {
    (night ? Night : Day).Apply(camera.Get(), sun.Get());
}

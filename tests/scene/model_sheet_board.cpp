/*
 * Lights the model sheet for day or night and writes the title and the captions over the models.
 * After the first frame OnUpdate runs the layout callback, which places the models and fills the
 * captions and the night lights. Lighting is then applied again, because those lights did not
 * exist when OnStart applied it. The night flag drives both the lighting and the colours and
 * wording in OnGui.
 */
#include "scene/model_sheet_board.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "scene/sheet_building.h"
#include "scene/sheet_look.h"

namespace {

constexpr float CaptionWidth = 160;
constexpr float CaptionHeight = 26;
constexpr float CaptionSize = 17;
constexpr float TitleSize = 26;
constexpr float Margin = 16;
constexpr float CaptionLift = 0.18f;

const SheetLook Day{.sky = {0.6f, 0.76f, 0.86f, 1},
                    .ambient = {0.46f, 0.48f, 0.54f, 1},
                    .sun = {1, 0.95f, 0.86f, 1},
                    .sunIntensity = 0.95f};
const SheetLook Night{.sky = {0.05f, 0.09f, 0.18f, 1},
                      .ambient = {0.17f, 0.21f, 0.36f, 1},
                      .sun = {0.46f, 0.56f, 0.88f, 1},
                      .sunIntensity = 0.45f,
                      .fog = FogMode::ExponentialSquared,
                      .fogColor = {0.09f, 0.15f, 0.3f, 1},
                      .fogDensity = 0.018f};

}  // namespace

void ModelSheetBoard::OnStart() {
    ApplyLighting();
}

void ModelSheetBoard::OnUpdate() {
    // The first frame has drawn once by the second update, which tells the camera the screen's size.
    if (layout && Time::FrameCount() > 1) {
        // Moved out and cleared before the call, so the layout runs a single time and the models
        // are not placed twice.
        const std::function<void()> once = std::move(layout);
        layout = nullptr;
        once();
        ApplyLighting();
    }
    if (Input::KeyDown("N")) {
        night = !night;
        ApplyLighting();
    }
}

void ModelSheetBoard::ApplyLighting() {
    (night ? Night : Day).Apply(camera.Get(), sun.Get());
    if (Light* s = sun.Get()) {
        // A low moon-like sun at night, so the lit windows and the flames are what stands out.
        s->Owner().SetEuler(night ? Vec3(16, 150, 0) : Vec3(50, -35, 0));
        RenderSettings::Current().sun = s;
    }
    // Lamps shine at night alone; handles whose light is gone are skipped.
    for (const Handle<Light>& l : nightLights)
        if (Light* light = l.Get()) light->SetEnabled(night);
    // A static value, so one assignment reaches the sheet's buildings together.
    SheetBuilding::night = night ? 1.0f : 0.0f;
}

void ModelSheetBoard::OnGui() {
    const Camera* c = camera.Get();
    if (c == nullptr) return;
    const float unit = Gui::PixelsPerUnit();
    const float pixelHeight = static_cast<float>(c->PixelHeight());

    GuiStyle title = Gui::Skin().label;
    title.fontSize = TitleSize;
    title.normal.textColor = night ? Color(0.92f, 0.94f, 1, 1) : Color(0.2f, 0.22f, 0.28f, 1);
    Gui::Label(Rect(Margin, Margin, Gui::ScreenWidth() - 2 * Margin, TitleSize * 1.6f),
               GuiContent(night ? "模型总览 · 夜" : "模型总览 · 昼"), title);

    GuiStyle style = title;
    style.fontSize = CaptionSize;
    style.alignment = TextAnchor::MiddleCenter;
    for (const Caption& caption : captions) {
        const SceneObject* anchor = caption.anchor.Get();
        if (anchor == nullptr) continue;
        const Vec3 screen = c->WorldToScreenPoint(anchor->Position() + Vec3(0, caption.height + CaptionLift, 0));
        // A point behind the camera has no sensible place on the screen, so its caption is left
        // out.
        if (screen.z <= 0) continue;
        const float x = screen.x / unit;
        // Screen points count pixels upwards and the GUI counts units downwards. With 1080 pixels
        // and 2 pixels per unit, a point at 800 lands at y = 140.
        const float y = (pixelHeight - screen.y) / unit;
        Gui::Label(Rect(x - CaptionWidth / 2, y - CaptionHeight, CaptionWidth, CaptionHeight), GuiContent(caption.text),
                   style);
    }
}

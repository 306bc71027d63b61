/*
 * Keeps a short list of world-anchored texts, ages them each update and projects them to the
 * screen in the paint pass. Spawn appends, OnUpdate drops what has outlived its lifetime, and
 * OnGui works out size, height and alpha from the age alone. Nothing but the age changes in an
 * item after it is spawned.
 */
#include "ui/kit/floating_text.h"

#include "engine/core/numbers.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "ui/state/game_hud.h"

#include <algorithm>

namespace {

constexpr float PopTime = 0.12f;
constexpr float PopExtra = 0.5f;
constexpr float LineHeight = 1.8f;
constexpr float HalfWidth = 220;
constexpr float ShadowOffset = 1.5f;
constexpr float ShadowAlpha = 0.7f;
constexpr float MinPixelsPerUnit = 0.01f;

}  // namespace

void FloatingText::Spawn(Vec3 position, std::string text, Color color, float scale) {
    // New items go to the back, so the front one is the oldest.
    if (static_cast<int>(items.size()) >= MaxItems) items.erase(items.begin());
    items.push_back(Item{position, std::move(text), color, 0, scale});
}

// Falls in a straight line: at 0.06 s the factor is 1 + 0.5 * 0.5 = 1.25.
float FloatingText::PopFactor(float age) {
    return age < PopTime ? 1 + PopExtra * (1 - age / PopTime) : 1;
}

// Fades slowly at first: halfway through its life a popup still has an alpha of 0.75.
float FloatingText::Fade(float a) {
    return 1 - a * a;
}

float FloatingText::RiseAt(float a) const {
    return rise * (1 - (1 - a) * (1 - a));
}

float FloatingText::UiScaleNow() const {
    // The lower bound keeps the division from hitting zero.
    if (uiScale) return uiScale();
    // The HUD's scale is in screen pixels; the GUI may count more than one pixel to its unit.
    return GameHUD::UiScale() / std::max(Gui::PixelsPerUnit(), MinPixelsPerUnit);
}

void FloatingText::OnStart() {
    // The camera is taken once; a scene that changes its main camera later keeps the first.
    if (!camTaken) {
        cam = Camera::Main();
        camTaken = true;
    }
}

void FloatingText::OnUpdate() {
    const float dt = Time::UnscaledDelta();
    // Runs backwards, so erasing an item does not shift one that is still to be visited.
    for (auto i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
        items[static_cast<std::size_t>(i)].age += dt;
        if (items[static_cast<std::size_t>(i)].age >= lifetime) items.erase(items.begin() + i);
    }
}

void FloatingText::OnGui() {
    if (Gui::CurrentPass() == GuiPass::Layout) Gui::SetDepth(Depth);
    if (Gui::CurrentPass() != GuiPass::Paint || cam == nullptr || items.empty()) return;
    // Copied from the skin once; size and colour are set again for every popup below.
    if (!style) {
        style = Gui::Skin().label;
        style->fontSize = static_cast<float>(fontSize);
        style->fontStyle = FontStyle::Bold;
        style->alignment = TextAnchor::MiddleCenter;
        style->wordWrap = false;
    }
    const float u = UiScaleNow();
    const float ppu = Gui::PixelsPerUnit();
    for (const Item& item : items) {
        const float a = item.age / lifetime;
        const Vec3 screen = cam->WorldToScreenPoint(item.position + Vec3(0, 1, 0) * RiseAt(a));
        // A point behind the camera would otherwise project to a misleading place on the screen.
        if (screen.z < 0) continue;
        // Rounded to a whole font size: at scale 1 and 0.06 s, 1.25 * 13 = 16.25 becomes 16.
        const float size = static_cast<float>(
            Numbers::RoundToEven(u * PopFactor(item.age) * item.scale * static_cast<float>(fontSize)));
        const float h = size * LineHeight;
        // The camera answers in pixels from the bottom left; the GUI works in units from the top left.
        const float x = screen.x / ppu;
        const float y = Gui::ScreenHeight() - screen.y / ppu;
        const Rect r(x - HalfWidth * u, y - h / 2, 2 * HalfWidth * u, h);
        style->fontSize = size;
        const float fade = Fade(a);
        style->normal.textColor = Color(0, 0, 0, ShadowAlpha * fade);
        // The shadow repeats the same text, so recording is off while it is drawn and each popup
        // is recorded once.
        const bool recording = Gui::recordTexts;
        Gui::recordTexts = false;
        Gui::Label(Rect(r.x + ShadowOffset * u, r.y + ShadowOffset * u, r.width, r.height), GuiContent(item.text),
                   *style);
        Gui::recordTexts = recording;
        style->normal.textColor = Color(Vec3(item.color), fade);
        Gui::Label(r, GuiContent(item.text), *style);
    }
}

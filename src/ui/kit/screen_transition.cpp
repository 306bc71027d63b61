/*
 * Runs a timed curtain whose whole look follows from the seconds since its start. Play creates the
 * surviving object on first use and stores the action, caption and start time. OnUpdate fires the
 * action once the bands have closed, while OnGui paints bands, edges, seam and caption from Cover.
 * Both read the unscaled clock, so a paused game does not hold the curtain.
 */
#include "ui/kit/screen_transition.h"

#include "engine/core/numbers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float SoundVolume = 0.25f;
constexpr float SoundPitchVariance = 0.02f;
constexpr int PlainCurtain = 0xDCE6EC;
constexpr float EdgeAlpha = 0.9f;
constexpr float MinEdge = 2;
constexpr float EdgeFraction = 0.003f;
constexpr float ClosedCover = 0.98f;
constexpr float SeamBase = 0.25f;
constexpr float SeamPulse = 0.25f;
constexpr float SeamSpeed = 10;
constexpr float CaptionCover = 0.6f;
constexpr float CaptionSize = 34;
constexpr float ReferenceSide = 720;
constexpr float CaptionRise = 120;
constexpr float CaptionHeight = 80;

float Elapsed(float start) {
    return Time::UnscaledNow() - start;
}

}  // namespace

// The check comes before anything is stored, so a refused call leaves the running action and
// caption as they are.
void ScreenTransition::Play(std::function<void()> action, std::string text) {
    if (Busy()) return;
    if (instance == nullptr) {
        SceneObject& object = World::CreateObject("ScreenTransition");
        World::KeepAcrossScenes(object);
        instance = &object.AddComponent<ScreenTransition>();
    }
    instance->midpoint = std::move(action);
    instance->caption = std::move(text);
    instance->start = Time::UnscaledNow();
    instance->firedMidpoint = false;
    Sfx::Play(SfxId::WaveStart, SoundVolume, SoundPitchVariance);
}

bool ScreenTransition::Busy() {
    return instance != nullptr && Elapsed(instance->start) < TotalTime;
}

// Closing speeds up and opening slows down: at 0.21 s the cover is 0.5 cubed = 0.125, it is 1 from
// 0.42 to 0.70 s, and at 0.975 s it is back to 0.125.
float ScreenTransition::Cover(float x) {
    if (x < CloseTime) return UiAnim::InCubic(x / CloseTime);
    if (x < CloseTime + HoldTime) return 1;
    return 1 - UiAnim::OutCubic((x - CloseTime - HoldTime) / OpenTime);
}

void ScreenTransition::OnUpdate() {
    if (firedMidpoint || Elapsed(start) < CloseTime) return;
    // Set before the action runs, so the action cannot be fired a second time.
    firedMidpoint = true;
    // Taken before it runs, so an action that starts another transition is not cleared with it.
    auto action = std::move(midpoint);
    midpoint = nullptr;
    if (action) action();
}

void ScreenTransition::OnGui() {
    if (Gui::CurrentPass() == GuiPass::Layout) Gui::SetDepth(Depth);
    const float x = Elapsed(start);
    if (x > TotalTime || Gui::CurrentPass() != GuiPass::Paint) return;
    UiSkin::Ensure();
    const float c = Cover(x);
    const float w = Gui::ScreenWidth();
    const float h = Gui::ScreenHeight();
    // Each band takes half of the covered height, so at a cover of 1 they meet in the middle.
    const float b = c * h / 2;

    const Color saved = Gui::color;
    const Texture* curtain = UiSkin::Icon("ui_curtain");
    // The icon is drawn untinted; without it a white texture takes the plain colour.
    Gui::color = curtain != nullptr ? Color(1) : UiSkin::Hex(PlainCurtain);
    const Texture* bands = curtain != nullptr ? curtain : UiSkin::White.get();
    const ScaleMode mode = curtain != nullptr ? ScaleMode::ScaleAndCrop : ScaleMode::StretchToFill;
    Gui::DrawTexture(Rect(0, 0, w, b), bands, mode);
    Gui::DrawTexture(Rect(0, h - b, w, b), bands, mode);

    // Scales with the screen but stays visible: a height of 1080 gives 3.24 units, 600 would give
    // 1.8 and is raised to 2.
    const float t = std::max(MinEdge, EdgeFraction * h);
    Gui::color = Color(Vec3(UiSkin::Pencil), EdgeAlpha);
    // Both lines lie inside their bands, along the edges that meet.
    Gui::DrawTexture(Rect(0, b - t, w, t), UiSkin::White.get());
    Gui::DrawTexture(Rect(0, h - b, w, t), UiSkin::White.get());
    if (c > ClosedCover) {
        // The sine is mapped to 0..1, so the seam's alpha swings between 0.25 and 0.5.
        const float pulse = 0.5f + 0.5f * std::sin(SeamSpeed * Time::UnscaledNow());
        Gui::color = Color(Vec3(UiSkin::Accent), SeamBase + SeamPulse * pulse);
        Gui::DrawTexture(Rect(0, h / 2 - 4 * t, w, 8 * t), UiSkin::White.get());
    }
    Gui::color = Color(1);
    if (!caption.empty() && c > CaptionCover) {
        // The shorter side sets the scale: 1920 by 1080 gives 1.5 and a caption size of 51.
        const float m = std::min(w, h) / ReferenceSide;
        GuiStyle big = UiSkin::Big;
        big.fontSize = static_cast<float>(Numbers::RoundToEven(CaptionSize * m));
        // The alpha starts at 0 where the caption first appears, so it does not pop in: a cover of
        // 0.8 gives 0.5.
        big.normal.textColor = Color(Vec3(UiSkin::Accent), (c - CaptionCover) / (1 - CaptionCover));
        Gui::Label(Rect(0, h / 2 - CaptionRise * m, w, CaptionHeight * m), GuiContent(caption), big);
    }
    Gui::color = saved;
}

void ScreenTransition::OnDestroy() {
    // Clears the shared pointer, so the next Play builds a new curtain and does not touch a
    // destroyed one.
    if (instance == this) instance = nullptr;
}

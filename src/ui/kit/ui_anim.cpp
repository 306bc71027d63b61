/*
 * Supplies the easing curves, keyed animation states and animated buttons of an immediate-mode
 * interface, where widgets keep nothing between passes. Toggle and SinceOpened share one table of
 * open states, and Roll has its own for numbers. Button feeds its hover into Toggle, scales the
 * GUI matrix by the result, and takes its click from the mouse or from UiTap in touch mode. All
 * timing is unscaled.
 */
#include "ui/kit/ui_anim.h"

#include "engine/core/numbers.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <fmt/format.h>

#include <cmath>

namespace {

// Large enough for a closed entry to read as opened long ago.
constexpr float ClosedSince = 999;
constexpr float RollJump = 5000;
constexpr float RollSnap = 0.5f;
constexpr float HoverTime = 0.12f;
constexpr float HoverVisible = 0.01f;
constexpr float HoverGrowX = 10;
constexpr float HoverGrowY = 8;
constexpr Color HoverGlow{1, 0.82f, 0.45f, 0.28f};
constexpr float HoverScale = 0.035f;
constexpr float PressScale = 0.94f;
constexpr float ScaleEpsilon = 0.001f;
constexpr float ClickVolume = 0.15f;
constexpr float ClickPitchVariance = 0.1f;

// The button's enabling, kept while it draws and put back afterwards.
class EnabledScope {
public:
    // The matrix is saved too, so the hover and press scaling of one button does not reach what is
    // drawn after it.
    EnabledScope() : saved(Gui::enabled), matrix(Gui::matrix) {
        enabled = Gui::enabled && !UiAnim::InputSuppressed;
        Gui::enabled = enabled;
    }
    ~EnabledScope() {
        Gui::enabled = saved;
        Gui::matrix = matrix;
    }
    EnabledScope(const EnabledScope&) = delete;
    EnabledScope& operator=(const EnabledScope&) = delete;
    bool enabled;

private:
    bool saved;
    Mat4 matrix;
};

}  // namespace

float UiAnim::Now() {
    return Time::UnscaledNow();
}

// Fast at first, then slowing: 0.5 gives 0.875.
float UiAnim::OutCubic(float t) {
    t = Math::Clamp01(t);
    return 1 - (1 - t) * (1 - t) * (1 - t);
}

float UiAnim::InCubic(float t) {
    t = Math::Clamp01(t);
    return t * t * t;
}

// Runs from 0 to 1 but overshoots on the way: with s = 2, halfway gives 1 - 0.375 + 0.5 = 1.125.
float UiAnim::OutBack(float t, float s) {
    const float u = Math::Clamp01(t) - 1;
    return 1 + (s + 1) * u * u * u + s * u * u;
}

// Moves linearly from the value held at the last flip: opening from 0.4, half the duration later
// it is 0.7. A duration of 0 or less jumps to the end.
float UiAnim::Progress(const State& s, float duration) {
    const float a = duration <= 0 ? 1 : Math::Clamp01((Now() - s.since) / duration);
    return s.from + ((s.open ? 1.0f : 0.0f) - s.from) * a;
}

float UiAnim::Toggle(std::string_view key, bool open, float duration) {
    auto found = states.find(std::string(key));
    if (found == states.end())
        found = states.emplace(std::string(key), State{open, Now() - duration, open ? 1.0f : 0.0f}).first;
    State& s = found->second;
    if (s.open != open) {
        // Taken before the time and direction change, so a flip halfway continues from the value
        // on screen.
        s.from = Progress(s, duration);
        s.since = Now();
        s.open = open;
    }
    return Progress(s, duration);
}

float UiAnim::SinceOpened(std::string_view key, bool open) {
    // Makes sure the entry exists and notes a flip before its time is read.
    Toggle(key, open, 0);
    const State& s = states[std::string(key)];
    return s.open ? Now() - s.since : ClosedSince;
}

// Eases a shown number toward its target: at speed 10, a step of 0.1 s takes 0 to about 63 of 100.
// A new key starts at the target.
int UiAnim::Roll(std::string_view key, int target, float speed) {
    const auto goal = static_cast<float>(target);
    auto found = tweens.find(std::string(key));
    float value = found == tweens.end() ? goal : found->second;
    // A gap above 5000 is skipped, not rolled through.
    if (std::fabs(value - goal) > RollJump) value = goal;
    value += (goal - value) * Math::Clamp01(1 - std::exp(-speed * Time::UnscaledDelta()));
    // The easing only approaches the goal, so the last half unit is snapped.
    if (std::fabs(value - goal) < RollSnap) value = goal;
    tweens[std::string(key)] = value;
    return Numbers::RoundToEven(value);
}

bool UiAnim::Pressed(const Rect& r) {
    return Gui::PointerHeld() && r.Contains(Gui::MousePosition());
}

// The key is the corner in whole units, so a button that moves to another unit starts a fresh
// hover state.
std::string UiAnim::HoverKey(const Rect& r) {
    return fmt::format("hover{}_{}", static_cast<int>(r.x), static_cast<int>(r.y));
}

bool UiAnim::Button(const Rect& r, const GuiContent& content, const GuiStyle& style) {
    bool clicked = false;
    {
        // The scope closes before the sound plays, so enabling and matrix are back by then on both
        // paths.
        EnabledScope scope;
        const bool touch = UiTap::TouchMode();
        if (!touch) {
            const bool hover = scope.enabled && r.Contains(Gui::MousePosition());
            const float h = Toggle(HoverKey(r), hover, HoverTime);
            if (h > HoverVisible) {
                Color glow = HoverGlow;
                glow.a *= h;
                UiSkin::DrawGlow(
                    Rect(r.x - HoverGrowX, r.y - HoverGrowY, r.width + 2 * HoverGrowX, r.height + 2 * HoverGrowY),
                    glow);
                Gui::matrix = Gui::matrix * Gui::ScaleAbout(1 + HoverScale * h, r.Center());
            }
        }
        const bool pressed = scope.enabled && Pressed(r);
        // Multiplies with the hover scale: fully hovered and pressed gives 1.035 * 0.94, about
        // 0.973.
        if (pressed) Gui::matrix = Gui::matrix * Gui::ScaleAbout(PressScale, r.Center());
        UiSkin::PaintButton(r, style, pressed);
        if (touch) {
            if (Gui::CurrentPass() == GuiPass::Paint)
                Gui::DrawStyle(r, content, style, false, Pressed(r), false, false);
            // Tested on every pass, while the drawing above happens only in the paint pass.
            clicked = scope.enabled && UiTap::Consume(r);
        } else {
            clicked = Gui::Button(r, content, style);
        }
    }
    if (clicked) Sfx::Play(SfxId::Build, ClickVolume, ClickPitchVariance);
    return clicked;
}

bool UiAnim::Button(const Rect& r, std::string_view text, const GuiStyle& style) {
    return Button(r, GuiContent(std::string(text)), style);
}

bool UiAnim::Button(const Rect& r, const char* text, const GuiStyle& style) {
    return Button(r, GuiContent(text), style);
}

// A bare click area: it honours the input suppression but has no look, hover or sound.
bool UiAnim::Click(const Rect& r) {
    EnabledScope scope;
    if (UiTap::TouchMode()) return scope.enabled && UiTap::Consume(r);
    return Gui::Button(r, GuiContent(), GuiStyle::None());
}

bool UiAnim::LayoutButton(std::string_view text, const GuiStyle& style, GuiLayoutOptions options) {
    const GuiContent content{std::string(text)};
    // The layout hands out the space first; drawing and clicking then work as for a fixed rect.
    const Rect r = GuiLayout::GetRect(content, style, options);
    return Button(r, content, style);
}

// The caller must put the returned matrix back; it is valid even when a scale close to 1 changes
// nothing.
Mat4 UiAnim::PushScale(float scale, Vec2 pivot) {
    const Mat4 previous = Gui::matrix;
    if (std::fabs(scale - 1) > ScaleEpsilon) Gui::matrix = Gui::matrix * Gui::ScaleAbout(scale, pivot);
    return previous;
}

void UiAnim::ResetForTests() {
    states.clear();
    tweens.clear();
    InputSuppressed = false;
}

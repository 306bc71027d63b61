/*
 * Turns pointer, wheel and touch input into a scroll position and speed, then moves the list on
 * its own once nothing holds it. Mouse events are handled as they arrive, while touches and motion
 * run once a frame in the paint pass. Both kinds of drag go through Drag, which also measures the
 * speed a release leaves for Motion to coast on.
 */
#include "ui/kit/scroller.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/input.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap.h"

#include <algorithm>
#include <cmath>

namespace {

// A press on a list coasting faster than this stops it and counts as a drag.
constexpr float FastCoast = 120;
// A release later than this after the last movement does not fling.
constexpr float FlingWindow = 0.08f;
constexpr float WheelStep = 28;
// Caps the step after a long frame, so a hitch does not throw the list far.
constexpr float MaxStep = 0.05f;
constexpr float SpringRate = 14;
constexpr float SnapDistance = 0.5f;
constexpr float StillSpeed = 1;
constexpr float CoastDecay = 3.2f;
constexpr float OvershootCut = 0.3f;
constexpr float StopSpeed = 12;
constexpr float MinDrag = 0.01f;
constexpr float DragThreshold = 8;
constexpr float RubberBand = 0.45f;
constexpr float RubberFalloff = 60;
constexpr float MinFrameTime = 0.008f;
constexpr float VelocitySmoothing = 0.4f;
constexpr float MinThumb = 30;
constexpr float BarInset = 4;
constexpr float BarWidth = 3;
constexpr float ActiveBarAlpha = 0.55f;
constexpr float IdleBarAlpha = 0.25f;

// Content shorter than the view gives 0, so there is nowhere to scroll to.
float MaxOf(const Rect& view, float contentH) {
    return std::max(0.0f, contentH - view.height);
}

}  // namespace

void Scroller::Reset() {
    Pos = 0;
    vel = 0;
    finger = -1;
    mouseDown = false;
    moved = false;
}

void Scroller::Update(const Rect& view, float contentH) {
    const float max = MaxOf(view, contentH);
    GuiEvent& e = Gui::CurrentEvent();
    if (!UiTap::TouchMode()) {
        if (e.type == GuiEventType::PointerDown && view.Contains(Gui::MousePosition())) {
            travel = 0;
            mouseDown = true;
            moved = std::fabs(vel) > FastCoast;
            vel = 0;
        } else if (e.type == GuiEventType::PointerDrag && mouseDown) {
            Drag(Gui::MouseDelta().y, max);
            e.Use();
        } else if (e.rawType == GuiEventType::PointerUp && mouseDown) {
            // Read by the raw type, so a release that another control took still ends the drag.
            mouseDown = false;
            // A pointer held still leaves the last speed in place, so the time since the last
            // movement decides whether the release flings.
            if (Time::UnscaledNow() - lastMoveTime > FlingWindow) vel = 0;
        } else if (e.type == GuiEventType::Wheel && view.Contains(Gui::MousePosition())) {
            // The wheel ends any coasting and is clamped at once, so it does not stretch past the
            // ends as a drag does.
            vel = 0;
            Pos = std::clamp(Pos + e.delta.y * WheelStep, 0.0f, max);
            e.Use();
        }
    }
    // The frame number guards against a second paint pass moving the list twice in one frame.
    if (Gui::CurrentPass() != GuiPass::Paint || frame == Time::FrameCount()) return;
    frame = Time::FrameCount();
    if (UiTap::TouchMode()) Touches(view, max);
    // The spring and the coasting wait while the list is held, or they would pull against the
    // pointer.
    if (Dragging()) return;
    Motion(max, std::min(Time::UnscaledDelta(), MaxStep));
}

void Scroller::Motion(float max, float dt) {
    if (Pos < 0 || Pos > max) {
        vel = 0;
        const float target = Pos < 0 ? 0 : max;
        // The exponential makes the spring independent of the frame rate: a step of 0.016 s closes
        // about 20% of the gap.
        Pos += (target - Pos) * Math::Clamp01(1 - std::exp(-SpringRate * dt));
        if (std::fabs(Pos - target) < SnapDistance) Pos = target;
        return;
    }
    if (std::fabs(vel) <= StillSpeed) return;
    Pos += vel * dt;
    // After one second of coasting about 4% of the speed would be left; below 12 units a second it
    // stops.
    vel *= std::exp(-CoastDecay * dt);
    if (Pos < 0 || Pos > max) vel *= OvershootCut;
    if (std::fabs(vel) < StopSpeed) vel = 0;
}

void Scroller::Touches(const Rect& view, float max) {
    const float framebufferHeight = Gui::ScreenHeight() * Gui::PixelsPerUnit();
    const float unitY = Gui::ToPixels(Vec2(0, 1)).y - Gui::ToPixels(Vec2(0, 0)).y;
    for (const Touch& t : Input::Touches()) {
        // Touches count pixels from the bottom, so the height is flipped before converting to GUI
        // units.
        const Vec2 gui = Gui::FromPixels(Vec2(t.position.x, framebufferHeight - t.position.y));
        // The first finger to land in the view owns the scroll until it lifts; others are ignored.
        if (finger < 0 && t.phase == TouchPhase::Began && view.Contains(gui)) {
            finger = t.id;
            travel = 0;
            moved = std::fabs(vel) > FastCoast;
            vel = 0;
        }
        if (t.id != finger) continue;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            finger = -1;
            if (Time::UnscaledNow() - lastMoveTime > FlingWindow) vel = 0;
        } else if (t.phase == TouchPhase::Moved) {
            // An upward touch movement is positive, while Drag expects downward, hence the sign.
            Drag(-t.delta.y / std::max(MinDrag, unitY), max);
        }
    }
}

void Scroller::Drag(float dy, float max) {
    // Tiny movements do not renew the time of the last move, so they do not keep a fling alive.
    if (std::fabs(dy) < MinDrag) return;
    travel += std::fabs(dy);
    if (travel > DragThreshold) moved = true;
    const float over = Pos < 0 ? -Pos : (Pos > max ? Pos - max : 0);
    // Dragging down lowers Pos. Past an end the pull weakens with distance: 60 units out, each
    // unit dragged moves the list 0.225.
    Pos -= dy * (over > 0 ? RubberBand / (1 + over / RubberFalloff) : 1);
    // Blends 40% of the newest speed in, to smooth out jitter: from rest, 8 units upward in 0.016
    // s is 500 a second and gives 200.
    vel += (-dy / std::max(Time::UnscaledDelta(), MinFrameTime) - vel) * VelocitySmoothing;
    lastMoveTime = Time::UnscaledNow();
}

Rect Scroller::Thumb(const Rect& view, float contentH) const {
    const float range = contentH - view.height;
    const float t = range > 0 ? Math::Clamp01(Pos / range) : 0;
    // A view of 300 over content of 900 gives a thumb of 100; at Pos 300 of 600 it lies in the
    // middle. The clamp above holds it at the end while the list is overstretched.
    const float length = std::max(MinThumb, view.height * view.height / contentH);
    return Rect(view.XMax() - BarInset, view.y + BarInset + (view.height - 2 * BarInset - length) * t, BarWidth,
                length);
}

void Scroller::DrawBar(const Rect& view, float contentH) const {
    // Also keeps Thumb from dividing by an empty content height.
    if (contentH - view.height <= 0) return;
    const Color saved = Gui::color;
    const bool active = Dragging() || std::fabs(vel) > StillSpeed;
    Gui::color = Color(Vec3(UiSkin::Pencil), saved.a * (active ? ActiveBarAlpha : IdleBarAlpha));
    Gui::DrawTexture(Thumb(view, contentH), UiSkin::White.get());
    Gui::color = saved;
}

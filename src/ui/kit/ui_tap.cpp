/*
 * Keeps one tap in static state, stamped with the frame it belongs to, so an unclaimed tap lapses
 * by itself when the frame count moves on. Push stores it, and the first Consume or ConsumeOutside
 * to accept it sets consumed, which ends it for later callers. Consume also records near misses in
 * best and bestDist; Advance must run before the next frame's painting, to turn the recorded one
 * into a re-issued tap and clear both for new misses.
 */
#include "ui/kit/ui_tap.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/input/device_info.h"
#include "ui/kit/ui_anim.h"

#include <algorithm>
#include <limits>

namespace {

float FramebufferHeight() {
    return Gui::ScreenHeight() * Gui::PixelsPerUnit();
}

// A rectangle of the caller's coordinates in framebuffer pixels, which stay the same whatever matrix
// each button sets.
Rect ToScreen(const Rect& r) {
    const Vec2 a = Gui::ToPixels(r.Position());
    const Vec2 b = Gui::ToPixels(Vec2(r.XMax(), r.YMax()));
    return Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

// The GUI's pointer events, which a finger raises as well as the mouse.
bool IsMouse(const GuiEvent& e) {
    return e.IsPointer();
}

}  // namespace

bool UiTap::TouchMode() {
    // Asks the device once, and only if SetTouchMode has not already chosen.
    if (!touchMode) touchMode = DeviceInfo::Current().phone;
    return *touchMode;
}

void UiTap::SetTouchMode(bool on) {
    touchMode = on;
}

bool UiTap::Pending() {
    return frame == Time::FrameCount() && !consumed;
}

void UiTap::Push(Vec2 screen) {
    screenPos = screen;
    frame = Time::FrameCount();
    consumed = false;
    retarget = false;
    best.reset();
}

void UiTap::Advance() {
    const long long now = Time::FrameCount();
    // The tap must be exactly one frame old and not itself a re-issue, so a miss gets one second
    // chance and no more.
    if (!retarget && frame + 1 == now && !consumed && best) {
        frame = now;
        retarget = true;
        target = *best;
    } else if (retarget && frame != now) {
        retarget = false;
    }
    best.reset();
    bestDist = std::numeric_limits<float>::max();
}

Vec2 UiTap::GuiPosition() {
    return Gui::FromPixels(Vec2(screenPos.x, FramebufferHeight() - screenPos.y));
}

Rect UiTap::HitRect(const Rect& r) {
    // A 30 x 80 button at x 100 gets a 52 x 80 area from x 89 to 141.
    const float w = std::max(r.width, MinHit);
    const float h = std::max(r.height, MinHit);
    const Vec2 c = r.Center();
    return Rect(c.x - w / 2, c.y - h / 2, w, h);
}

bool UiTap::Consume(const Rect& r) {
    if (UiAnim::InputSuppressed || !Pending() || Gui::CurrentPass() != GuiPass::Paint) return false;
    const Vec2 p = GuiPosition();
    if (retarget) {
        const Rect s = ToScreen(r);
        // The height is left out: a button that grew or shrank in height is still the same button.
        if (std::fabs(s.x - target.x) <= RetargetSlack && std::fabs(s.y - target.y) <= RetargetSlack &&
            std::fabs(s.width - target.width) <= RetargetSlack) {
            consumed = true;
            return true;
        }
        return false;
    }
    if (r.Contains(p)) {
        consumed = true;
        return true;
    }
    // A near miss leaves the tap pending, since a button painted later may still hold it exactly.
    if (HitRect(r).Contains(p)) {
        const Rect s = ToScreen(r);
        const Vec2 ps(screenPos.x, FramebufferHeight() - screenPos.y);
        // Zero between the edges, else the gap to the nearer one: for a button from 100 to 140, x
        // 90 gives 10 and x 120 gives 0.
        const float dx = std::max({s.x - ps.x, 0.0f, ps.x - s.XMax()});
        const float dy = std::max({s.y - ps.y, 0.0f, ps.y - s.YMax()});
        const float d = dx * dx + dy * dy;
        if (d < bestDist) {
            bestDist = d;
            best = s;
        }
    }
    return false;
}

bool UiTap::ConsumeOutside(const Rect& r) {
    if (!Pending() || Gui::CurrentPass() != GuiPass::Paint) return false;
    if (r.Contains(GuiPosition())) return false;
    consumed = true;
    return true;
}

bool UiTap::IsInputPass(const GuiEvent& e) {
    if (IsMouse(e)) return true;
    return e.rawType == GuiEventType::Paint && Pending();
}

Vec2 UiTap::InputPosition(const GuiEvent& e) {
    return IsMouse(e) ? Gui::MousePosition() : GuiPosition();
}

void UiTap::ResetForTests() {
    touchMode.reset();
    screenPos = Vec2(0);
    // Far enough back that neither Pending nor Advance's last-frame test matches at frame 0.
    frame = -10;
    consumed = false;
    best.reset();
    bestDist = 0;
    retarget = false;
    target = Rect();
}

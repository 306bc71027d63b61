/*
 * Turns raw touches and mouse state into one static snapshot per frame. Refresh clears the
 * per-frame results, settles on touch or mouse mode, then runs RefreshPrimary for the one leading
 * finger and RefreshPair for the first two active ones. That order matters, because RefreshPair
 * reads the primaryOverUI that RefreshPrimary may just have set. Between frames the private
 * statics carry the gesture: the primary's id and start, what it has done so far, and the pair's
 * last ids and positions.
 */
#include "island/input/pointer_input.h"

#include "engine/core/time.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "ui/state/game_hud.h"
#include "ui/state/harbor_hud.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {
// Below this product of squared lengths the angle between two vectors means nothing.
constexpr float TinyAngleProduct = 1e-30f;
}  // namespace

float PointerInput::MoveThreshold(int screenHeight) {
    // The pixel floor wins up to a height of 1000; at 2000 pixels the fraction gives 24.
    return std::max(MoveThresholdPixels, MoveThresholdOfHeight * static_cast<float>(screenHeight));
}

bool PointerInput::Carrying() {
    // BeginCarry sets the flag without looking for a finger, so the id is tested too.
    return carry && primaryId >= 0;
}

void PointerInput::BeginCarry() {
    carry = true;
}

float PointerInput::SignedAngle(Vec2 from, Vec2 to) {
    const float lengths = glm::dot(from, from) * glm::dot(to, to);
    if (lengths < TinyAngleProduct) return 0;
    // Rounding can push the quotient slightly past 1, where acos would give NaN.
    const float cosine = std::clamp(glm::dot(from, to) / std::sqrt(lengths), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * Math::Rad2Deg;
    // acos has no sign, so the cross product supplies it: (1,0) to (0,1) gives +1 and 90 degrees,
    // the reverse gives -90. An exact half turn has a cross product of 0 and stays +180.
    return from.x * to.y - from.y * to.x < 0 ? -degrees : degrees;
}

bool PointerInput::OverEitherHud(Vec2 screen) {
    return GameHUD::IsPointerOverUI(screen) || HarborHUD::IsPointerOverUI(screen);
}

void PointerInput::Refresh() {
    // A second pass in the same frame would lose the gesture: primaryLast already equals the
    // position, so DragDelta would be zero, and a release has already cleared primaryId.
    if (frame == Time::FrameCount()) return;
    frame = Time::FrameCount();

    // PressStill, PressDuration, FingerPosition and TwoFingerCenter are not cleared here and keep
    // old values while nothing updates them, so read them together with FingerDown or TwoFinger.
    FingerDown = Pressing = ReleaseMoved = Released = Began = TwoFinger = Dragging = ReleasedOnMap = Tapped = false;
    TwoFingerDelta = DragDelta = Vec2(0);
    ZoomFactor = 1;
    TwistDegrees = 0;

    TouchCount = Input::TouchCount();
    if (TouchCount > 0) {
        TouchMode = true;
    } else if (Input::MousePresent()) {
        const Vec2 moved = Input::MouseDelta();
        // Touch mode outlasts the last finger until the mouse really acts: a move of (1,0) is
        // enough, one of (0.5,0.5) is not.
        if (glm::dot(moved, moved) > MouseWakeSquared || Input::ButtonDown(MouseButton::Left)) TouchMode = false;
    }

    if (!TouchMode) {
        HasPosition = Input::MousePresent();
        if (HasPosition) Position = Input::MousePosition();
        return;
    }
    RefreshPrimary(static_cast<float>(DeviceInfo::Current().screenHeight));
    RefreshPair();
}

void PointerInput::RefreshPrimary(float screenHeight) {
    const float threshold = MoveThreshold(static_cast<int>(screenHeight));
    const float now = Time::UnscaledNow();
    int activeCount = 0;
    const Touch* primary = nullptr;
    for (const Touch& touch : Input::Touches()) {
        if (touch.Active()) ++activeCount;
        // A finger that has lifted is not counted as active but still matches by id, which is how
        // its release is noticed below.
        if (touch.id == primaryId) primary = &touch;
    }
    if (primary == nullptr) {
        // Only a finger that has just touched down becomes the primary; those already down never do.
        for (const Touch& touch : Input::Touches()) {
            if (touch.phase != TouchPhase::Began) continue;
            primary = &touch;
            primaryId = touch.id;
            primaryStart = primaryLast = touch.position;
            StartPosition = touch.position;
            primaryStartTime = now;
            primaryMoved = false;
            // Judged once at touch-down and kept, so a finger sliding off a HUD still cannot drag
            // the map.
            primaryOverUI = OverEitherHud(touch.position);
            gestureMulti = false;
            carry = false;
            Began = true;
            break;
        }
    }
    // Stays set after the second finger lifts, so the one left neither drags nor taps. It must
    // follow the reset above, or two fingers landing together would be missed.
    if (activeCount >= 2) gestureMulti = true;
    if (primary == nullptr) {
        HasPosition = false;
        return;
    }

    const Vec2 p = primary->position;
    // Once set this lasts for the gesture; coming back to the start does not make it a tap again.
    if (glm::distance(primaryStart, p) > threshold) primaryMoved = true;
    const bool ended = !primary->Active();
    const Vec2 last = primaryLast;
    primaryLast = p;

    if (activeCount == 1 && !gestureMulti && primaryMoved && !primaryOverUI && !ended) {
        Dragging = true;
        // Only this frame's step: with a start at 100, the last position at 110 and now 115, the
        // drag is 5, not 15.
        DragDelta = p - last;
    }

    bool pressing = false;
    if (ended) {
        Released = true;
        ReleaseMoved = primaryMoved;
        // From a HUD, only a moved, one-finger carry that ends off both HUDs lands on the map. A
        // one-finger gesture begun on the map always does, even if it ends over a HUD.
        if (primaryOverUI || gestureMulti) {
            ReleasedOnMap = carry && !gestureMulti && primaryMoved && !OverEitherHud(p);
        } else {
            ReleasedOnMap = true;
            Tapped = !primaryMoved && now - primaryStartTime < TapSeconds;
        }
        // Carrying() is already false in the frame of the release, so a drop must be read from
        // ReleasedOnMap.
        primaryId = -1;
        carry = false;
    } else {
        pressing = !gestureMulti && activeCount == 1 && !primaryOverUI;
    }

    Pressing = pressing;
    FingerDown = !ended;
    FingerPosition = p;
    PressStill = !primaryMoved;
    PressDuration = now - primaryStartTime;
    HasPosition = !gestureMulti;
    Position = PlacementActive ? p + Vec2(0, PlacementLift * screenHeight) : p;
}

void PointerInput::RefreshPair() {
    const Touch* a = nullptr;
    const Touch* b = nullptr;
    for (const Touch& touch : Input::Touches()) {
        if (!touch.Active()) continue;
        if (a == nullptr) {
            a = &touch;
        } else {
            b = &touch;
            break;
        }
    }
    // Forgetting the pair makes the next one start afresh instead of being compared with stale
    // positions.
    if (b == nullptr || primaryOverUI) {
        hadTwo = false;
        return;
    }

    Vec2 pa = a->position;
    Vec2 pb = b->position;
    // Fingers may swap places in the list; keeping last frame's order keeps the twist from jumping half a turn.
    const bool swapped = hadTwo && a->id == prevIdB && b->id == prevIdA;
    if (swapped) std::swap(pa, pb);
    const bool samePair = swapped || (a->id == prevIdA && b->id == prevIdB);
    // The first frame of a pair only records it; zoom, twist and pan need a previous frame of the
    // same two fingers.
    if (hadTwo && samePair) {
        const float before = glm::distance(prevA, prevB);
        const float after = glm::distance(pa, pb);
        if (before > MinPinchSpacing && after > MinPinchSpacing) ZoomFactor = before / after;
        TwistDegrees = SignedAngle(prevB - prevA, pb - pa);
        const Vec2 center = (pa + pb) * 0.5f;
        TwoFingerDelta = center - (prevA + prevB) * 0.5f;
        TwoFingerCenter = center;
        TwoFinger = true;
    }
    prevA = pa;
    prevB = pb;
    // After a swap pa and pb are back in the old order, so the stored ids still match them.
    if (!swapped) {
        prevIdA = a->id;
        prevIdB = b->id;
    }
    hadTwo = true;
}

void PointerInput::Reset() {
    TouchMode = HasPosition = Tapped = ReleasedOnMap = Began = Released = ReleaseMoved = Dragging = false;
    TwoFinger = FingerDown = PlacementActive = Pressing = PressStill = false;
    TouchCount = 0;
    Position = StartPosition = DragDelta = TwoFingerDelta = TwoFingerCenter = FingerPosition = Vec2(0);
    ZoomFactor = 1;
    TwistDegrees = PressDuration = 0;
    // No real frame has this number, so the next Refresh does its work even within the same frame.
    frame = -1;
    primaryId = prevIdA = prevIdB = -1;
    primaryStart = primaryLast = prevA = prevB = Vec2(0);
    primaryStartTime = 0;
    primaryMoved = primaryOverUI = gestureMulti = carry = hadTwo = false;
}

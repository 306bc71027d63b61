#pragma once

#include "engine/core/math.h"

class CorvaneTower;

/// Where the ground is under a screen point, as the light control sees it.
struct GroundHit {
    bool hit = false;
    Vec3 point{0};
    /// The beacon's own centre tile or a tile with a living building: a tap there selects, it does not light.
    bool onBuilding = false;
};

/// The player's hand on the beacon's beam at night: a tap on open ground places the light point the beam
/// follows, holding still there focuses the beam (narrower, brighter, lit monsters take more damage) for
/// lamp oil, and eight seconds without either hand the beam back to its own aim. Manual lighting only; the
/// automatic mode, a pause, a modal screen, placing a building or assigning a survivor hold it back. Focus
/// ramps on game time and fades on real time; oil is taken a whole unit at a time, the fraction carried
/// over. A bank without oil blocks focusing until the press ends and never goes below 0.
class BeaconLightControl {
public:
    bool hasPoint = false;
    Vec3 point{0};
    /// Unscaled time of the last tap or focus.
    float lastLightInput = -100;
    float focus = 0;
    /// Progress of the current hold toward the tower's focusHoldTime.
    float holdCharge = 0;
    /// Oil burnt by focusing and not yet taken from the bank.
    float oilDebt = 0;
    /// Where the current hold is, in screen pixels; the HUD draws the focus ring there.
    Vec2 focusScreen{0};
    bool mouseDown = false;
    Vec2 mouseDownPos{0};
    float mouseDownTime = 0;
    /// The current hold ran out of oil: no focus until it ends.
    bool focusBlocked = false;
    /// Last frame was night, for the hint at nightfall.
    bool wasNight = false;
    /// The scene was searched for a build tool.
    bool placerSought = false;

    /// The preference that counts how often the light hint was shown; it is shown while at most LastHint.
    static constexpr const char* HintKey = "corvane_light_hint";
    static constexpr int LastHint = 2;
    /// Above this night blend the light answers the pointer (and the beam marks monsters); below it the
    /// point is dropped.
    static constexpr float NightInput = 0.3f;
    /// A mouse press that stays within this many pixels is still; shorter than TapSeconds it is a tap.
    static constexpr float StillPixels = 10;
    static constexpr float TapSeconds = 0.4f;

    /// One frame of light input with the night blend; the tower's beam pass calls it.
    void Update(CorvaneTower& tower, float night);
    /// The ground under a screen point: the picked tile's top, else the plane at the beam's floor height.
    static GroundHit GroundAt(CorvaneTower& tower, Vec2 screen);

private:
    struct Pointer {
        Vec2 position{0};
        bool pressing = false;
        bool still = false;
        bool tap = false;
        float held = 0;
    };

    static bool InputAllowed(CorvaneTower& tower);
    void ShowHint(const CorvaneTower& tower) const;
    /// False when there is no pointer to read this frame (mouse mode without a mouse).
    bool ReadPointer(Pointer& p, float now);
    void Tap(CorvaneTower& tower, const Pointer& p, float now);
    /// True when the hold focused this frame, which skips the decay.
    bool Hold(CorvaneTower& tower, const Pointer& p, float now);
    void DropIdlePoint(const CorvaneTower& tower, float now);
    void Decay();
};

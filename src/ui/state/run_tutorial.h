#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "ui/state/tutorial_step.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Component;

/// What the first-run guide lets the player do, answered without it. The guide's component attaches itself
/// here, writes its step and the step's allowance; build mode, the build bar, the HUD, the upgrades and the
/// beacon's light ask before taking input, and the checkpoint reads the step's name. Without a guide, or
/// while it is not forcing a step, everything is allowed and there is no step.
class RunTutorial {
public:
    /// The live guide, or null; it stays set after the guide is done, until its scene goes.
    static const Component* Current() { return instance.Get(); }
    static bool Present() { return instance.IsLive(); }
    /// The step of the live guide; Done without one.
    static TutorialStep Step() { return Present() ? step : TutorialStep::Done; }
    /// The step's name for the checkpoint; empty without a guide.
    static std::string_view StepName() { return Present() ? TutorialStepName(step) : std::string_view(); }

    /// A step before the light's is under way: only its building may be built, only its button pressed.
    static bool Forcing() { return forcing; }
    /// True unless a forcing step is under way and the building's id is not one that step allows.
    static bool AllowsBuilding(std::string_view buildingId);
    /// Whether a tap at this point (GUI units of the run HUD) may reach the HUD's widgets; true without a
    /// guide.
    static bool AllowsHud(Vec2 point) { return !Forcing() || !hudFilter || hudFilter(point); }

    // Written by the guide.
    static void Attach(const Component& guide);
    /// Lets go when the guide is the attached one; a newer guide stays.
    static void Detach(const Component& guide);
    static void SetStep(TutorialStep value) { step = value; }
    /// The guide's screen sets what a forcing step lets through to the HUD, and clears it (empty) when it goes.
    static void SetHudFilter(std::function<bool(Vec2)> filter) { hudFilter = std::move(filter); }
    /// A forcing step begins: only these ids may be built (none at all for an empty list).
    static void Force(std::vector<std::string> allowedIds);
    /// The guide lets go, or is gone.
    static void Release();

    /// No guide, no step, nothing forced: between tests.
    static void Reset();

private:
    static inline Handle<const Component> instance;
    static inline TutorialStep step = TutorialStep::Done;
    static inline bool forcing = false;
    static inline std::vector<std::string> allowed;
    static inline std::function<bool(Vec2)> hudFilter;
};

/*
 * Holds the guide's step and its limits in static state, and maps steps to names and back through
 * one table. Force and Release switch the building limit; the HUD filter is kept through both, as
 * it only counts while a step is forcing.
 */
#include "ui/state/run_tutorial.h"

#include "engine/core/component.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the enum's value, so both must keep the same order; a name too few would leave an
// empty entry that an empty name would match.
constexpr std::array<std::string_view, static_cast<std::size_t>(TutorialStep::Done) + 1> StepNames{
    "Intro", "CamPan", "CamZoom", "CamRotate", "Lumber", "Tower",    "Tower2",  "Synergy", "NightRules",
    "Skip",  "Light",  "Focus",   "Flash",     "Fight",  "WaitDay2", "Upgrade", "Finish",  "Done",
};

}  // namespace

std::string_view TutorialStepName(TutorialStep step) {
    const auto index = static_cast<std::size_t>(step);
    return index < StepNames.size() ? StepNames[index] : std::string_view();
}

std::optional<TutorialStep> TutorialStepNamed(std::string_view name) {
    for (std::size_t i = 0; i < StepNames.size(); ++i)
        if (StepNames[i] == name) return static_cast<TutorialStep>(i);
    return std::nullopt;
}

bool RunTutorial::AllowsBuilding(std::string_view buildingId) {
    if (!forcing) return true;
    return std::find(allowed.begin(), allowed.end(), buildingId) != allowed.end();
}

void RunTutorial::Attach(const Component& guide) {
    instance = Handle<const Component>(guide);
}

void RunTutorial::Detach(const Component& guide) {
    // A guide destroyed after a newer one attached must not undo the newer one's state.
    if (instance.Get() != &guide) return;
    instance = {};
    Release();
    hudFilter = nullptr;
}

void RunTutorial::Force(std::vector<std::string> allowedIds) {
    forcing = true;
    allowed = std::move(allowedIds);
}

void RunTutorial::Release() {
    forcing = false;
    allowed.clear();
}

void RunTutorial::Reset() {
    instance = {};
    step = TutorialStep::Done;
    hudFilter = nullptr;
    Release();
}

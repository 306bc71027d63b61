#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The first-run guide's steps, in the order it walks them. The run checkpoint keeps a step by its name, so
/// the names never change; the numbers are what analytics reports (plus one).
enum class TutorialStep : std::int32_t {
    Intro,
    CamPan,
    CamZoom,
    CamRotate,
    Lumber,
    Tower,
    Tower2,
    Synergy,
    NightRules,
    Skip,
    Light,
    Focus,
    Flash,
    Fight,
    WaitDay2,
    Upgrade,
    Finish,
    Done,
};

/// The step's name as the checkpoint stores it, for example "Lumber".
std::string_view TutorialStepName(TutorialStep step);
/// The step of that name; nothing for a name that is no step's.
std::optional<TutorialStep> TutorialStepNamed(std::string_view name);

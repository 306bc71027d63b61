#pragma once

#include "ui/state/tutorial_step.h"

#include <string>
#include <string_view>

/// What the first-run guide says at each step. The numbers in them are the run's own: the starting stock
/// pays for a lumber mill and two crossbows, and the first expedition holds five nights.
struct TutorialTexts {
    /// The step's instruction (the card's title for a card step); the camera steps differ by touch and mouse.
    static std::string_view Text(TutorialStep step, bool touch);
    /// The second line under a banner, or a card's body; empty for none.
    static std::string Sub(TutorialStep step);
    /// The card's button; empty for a step that shows no card.
    static std::string_view Button(TutorialStep step);
    /// The synergy card's body, with the bell's and the windmill's bonuses written as whole percentages.
    static std::string SynergyBody(float bellSpeed, float windRange);

    static constexpr float BellSpeed = 0.15f;
    static constexpr float WindRange = 0.12f;

    static constexpr std::string_view Skip = "跳过";
    static constexpr std::string_view UpgradeSelected = "点底部面板的「升级」";
    static constexpr std::string_view UpgradeFind = "第二天：点一下你的弩塔";
};

#pragma once

#include <string_view>

/// The player's choice between steering the beacon's beam by hand (the default: tap the ground at night to
/// place a light point, hold to focus) and letting it aim by itself. It is one device-wide preference that
/// lasts across runs; nothing caches it, so a change made in the harbor holds in the next run. A failed
/// write of the preferences keeps the choice in memory for this session.
class LightingMode {
public:
    static constexpr std::string_view PreferenceKey = "corvane_auto_lighting";

    /// The stored value is 1; anything else (2 included) is manual.
    static bool Auto();
    /// Writes 1 or 0 and saves the preferences at once.
    static void SetAuto(bool on);
    static std::string_view ButtonText();
    /// What the current mode does, for the line under the settings button.
    static std::string_view Note();
    /// One row of a settings panel inside the current automatic layout: the toggle button of that height,
    /// then the note in soft small text. A click flips the mode; the note below already shows the new one.
    static void DrawSettingButton(float height);
};

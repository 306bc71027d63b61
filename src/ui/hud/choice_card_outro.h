#pragma once

#include <functional>
#include <string>
#include <string_view>

/// The exit of a choice screen after a pick: the chosen card swells for OutroTime while the others fade,
/// and only then does the pick's action run. One exit at a time; while it runs, every button of the
/// screens is disabled and their keys wait, so a pick can never land on the choice that opens after it.
/// Runs on unscaled time. Main thread only.
class ChoiceCardOutro {
public:
    static constexpr float OutroTime = 0.3f;
    static constexpr float SoundVolume = 0.4f;
    static constexpr float SoundPitchVariance = 0.05f;

    /// Starts the exit of the screen under key for the picked card (-1: the whole set leaves) and plays
    /// the pick's sound; false, and nothing changes, while another exit runs.
    bool Begin(std::string key, int index, std::function<void()> action);
    bool Running() const { return !key.empty(); }
    /// 0 unless key is the running exit's; else how far it has gone, 0..1.
    float K(std::string_view key) const;
    /// The running exit's key (empty for none) and picked card.
    const std::string& Key() const { return key; }
    int Index() const { return index; }
    /// Once a frame: when the exit has run its time, clears it and then runs its action once.
    void Tick();
    /// Drops a running exit without its action, as when its screen's owner is gone.
    void Clear();

private:
    std::string key;
    int index = -1;
    float start = 0;
    std::function<void()> action;
};

#pragma once

class DayNightCycle;

/// Holds the day clock while the player reads: the codex, the tower ledger or the settings panel. The
/// pause is the HUD's own, so closing the last panel gives the time back only when that pause is still the
/// HUD's to give: no choice is open (it holds the time itself until it is answered) and the run is playing.
/// A pause the player made before opening a panel is left alone. A halted clock (the tutorial's steps, an
/// open choice) is no reason to keep the time stopped: halting already stops the clock, and the time scale
/// must come back for the rest of the run.
class ReadingPause {
public:
    /// Every frame, and whenever a panel opens or closes. Without a clock nothing happens.
    void Update(DayNightCycle* clock, bool panelOpen, bool choiceOpen, bool playing);
    /// The time stands still because of an open panel.
    bool Holding() const { return holding; }

private:
    bool holding = false;
};

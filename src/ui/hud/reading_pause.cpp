#include "ui/hud/reading_pause.h"

#include "island/run/day_night_cycle.h"

void ReadingPause::Update(DayNightCycle* clock, bool panelOpen, bool choiceOpen, bool playing) {
    if (clock == nullptr) return;
    if (panelOpen) {
        // Also after a choice answered under the panel gave the time back: the panel still holds it.
        if (!DayNightCycle::IsPaused()) {
            clock->SetPaused(true);
            holding = true;
        }
        return;
    }
    if (!holding) return;
    if (!choiceOpen && playing) clock->SetPaused(false);
    holding = false;
}

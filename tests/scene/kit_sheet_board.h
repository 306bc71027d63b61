#pragma once

#include "engine/core/component.h"

/// Draws the kit sheet: the same page twice, once in the day palette and once at full night.
class KitSheetBoard : public Component {
public:
    /// Clicks and taps on the sheet's buttons, shown on it, so scripts can check that input arrives.
    int clicks = 0;

private:
    void OnGui() override;
    void DrawPage(float night);
};

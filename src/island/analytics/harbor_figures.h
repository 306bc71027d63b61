#pragma once

/// What analytics reads of the harbor's save. The harbor lives a floor above, so the scene hands these
/// figures down instead of the save itself.
struct HarborFigures {
    int chapter = 1;
    int expeditions = 0;
    int bestNights = 0;
    int bestEndless = 0;
    int gold = 0;
    /// 0 when the save has no list of residents.
    int residents = 0;
    /// 0 when the save has no list of researched techs.
    int techs = 0;
};

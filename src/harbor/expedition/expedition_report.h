#pragma once

#include "harbor/save/harbor_resident.h"

#include <optional>
#include <string>

/// What a finished run hands back to the harbor.
struct ExpeditionReport {
    int nights = 0;
    bool victory = false;
    int kills = 0;
    /// Left in the run's bank at the end.
    int wood = 0;
    int stone = 0;
    int oil = 0;
    std::string destination;
    /// The person coming home; none when nobody was left.
    std::optional<HarborResident> recruit;
    bool endless = false;
    bool tutorial = false;
};

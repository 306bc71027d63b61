#include "ui/state/run_tutorial.h"

#include <algorithm>

bool RunTutorial::AllowsBuilding(std::string_view buildingId) {
    if (!forcing) return true;
    return std::find(allowed.begin(), allowed.end(), buildingId) != allowed.end();
}

void RunTutorial::Force(std::vector<std::string> allowedIds) {
    forcing = true;
    allowed = std::move(allowedIds);
}

void RunTutorial::Release() {
    forcing = false;
    allowed.clear();
}

#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What the first-run guide lets the player build. The guide's screen writes the step's allowance; build
/// mode and the build bar ask before taking a card. Without a guide, or while it is not forcing a step,
/// everything may be built.
class RunTutorial {
public:
    /// True unless a forcing step is under way and the building's id is not one that step allows.
    static bool AllowsBuilding(std::string_view buildingId);
    static bool Forcing() { return forcing; }

    /// A forcing step begins: only these ids may be built (none at all for an empty list).
    static void Force(std::vector<std::string> allowedIds);
    /// The guide lets go, or is gone.
    static void Release();

private:
    static inline bool forcing = false;
    static inline std::vector<std::string> allowed;
};

#pragma once

/// The sheet of every model made in code: the twelve buildings with their piles, the beacon, the chest and
/// the five monsters plain, as elites and as bosses, all moving as in play. Linked into the play-test
/// driver only and loaded with `--scene ModelSheet`; the key N switches between day and night.
class ModelSheetScene {
public:
    static constexpr const char* Name = "ModelSheet";
    static void Register();
};

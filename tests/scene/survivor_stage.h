#pragma once

/// The run scene as the game builds it, staged to show its people: the island lit around the centre as the
/// beacon lights it, the beacon's model there, the lumber mill, quarry, fishery and a house placed, and six
/// survivors of the catalogue, four of them at work (one a night owl) and one hungry, with the first day's
/// boat already come. Linked into the play-test driver only and loaded with `--scene SurvivorStage`; the key
/// N brings the night, when all but the night owl go into the beacon.
class SurvivorStage {
public:
    static constexpr const char* Name = "SurvivorStage";
    static void Register();
};

#pragma once

/// Puts the towers into the run: a tower building gets its Tower as it is set up, and the monsters learn
/// whether a flare lights them and how much extra damage its mark adds. The run scene calls this when it
/// is built, after any whole assignment of the building hooks or the monster links; calling it again wires
/// the same answers.
class TowerWiring {
public:
    static void Wire();
};

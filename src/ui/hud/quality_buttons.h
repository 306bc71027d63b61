#pragma once

/// The row of graphics tiers that every settings panel shows (the run's, the camp's and the harbor's): one
/// button per tier sharing the width of the current automatic layout, the tier in force highlighted, a
/// click applying its tier at once.
class QualityButtons {
public:
    static void Draw(float height);
};

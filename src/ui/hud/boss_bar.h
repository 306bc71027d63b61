#pragma once

struct BossReadout;
class HudFrame;

/// The boss's name and health while one walks the island.
class BossBar {
public:
    static void Draw(const HudFrame& frame, const BossReadout& boss);
};

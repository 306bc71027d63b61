#pragma once

#include <array>
#include <string_view>

/// What one graphics tier sets.
struct TierRow {
    std::string_view name;
    /// Forced level of detail before the caps for props and models.
    int lod;
    /// Phones draw at most this many pixels across their short side.
    int mobileShortSide;
    float renderScale;
    /// Caps on the project's own shadow settings; 0 keeps them.
    float shadowDistanceCap;
    int cascadeCap;
    /// The sea reflection's share of the camera's resolution, where the tier has one.
    float reflectionScale;
    std::string_view desktopNote;
    std::string_view phoneNote;
};

/// The graphics tiers' values, cheapest first, and the machine facts they are chosen by.
class QualityTierTable {
public:
    static constexpr std::string_view PropPrefix = "prp_";
    static constexpr int PropMaxLod = 3;
    static constexpr int ModelMaxLod = 1;
    /// Phones with more memory than this, or that do not say, start one tier up.
    static constexpr int PhoneLowMemoryMb = 4095;
    /// Desktop graphics memory below these starts at the lowest and the middle tier.
    static constexpr int LowGraphicsMemoryMb = 2048;
    static constexpr int MediumGraphicsMemoryMb = 4096;

    static const std::array<TierRow, 4>& Rows();

    /// Holds the host to a frame rate. The host offers no cap yet, so this only says so, once.
    static void CapFrameRate(int framesPerSecond);
};

#pragma once

/// A window size in the system's points; 0 x 0 means none.
struct ScreenSize {
    int width = 0;
    int height = 0;

    bool operator==(const ScreenSize&) const = default;
};

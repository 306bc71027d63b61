#pragma once

/// The graphics tier as the effects see it. At the lowest tier the effects kit halves its particle counts and
/// drops its light flashes. The graphics quality settings report the tier here whenever they apply it;
/// before the first apply, effects play in full.
class FxQuality {
public:
    static bool Low() { return low; }
    static void SetLow(bool value) { low = value; }

private:
    static inline bool low = false;
};

#pragma once

/// The run checkpoint's record, as far as the run's root reads it when a run resumes: the nights to hold and
/// whether the run is endless. Defaults are those of a record that never set them.
struct RunSave {
    int version = 1;
    /// Nights to hold for victory.
    int target = 0;
    bool endless = false;
};

#pragma once

/// The scene in which every effect preset plays at once, over and over, on a grid of pedestals, for
/// screenshots by day and by night. It is linked into the play-test driver only and loaded with
/// `--scene FxSheet`. Key F fires a fresh volley at once; key N switches between day and night.
class FxSheetScene {
public:
    static constexpr const char* Name = "FxSheet";
    static void Register();
};

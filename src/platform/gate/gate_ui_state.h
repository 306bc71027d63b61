#pragma once

/// The gate's one meeting point with the screens' shared state: the static query that the rest of the game
/// asks (whether the gate blocks) and the GUI scale shared with the HUDs. Everything the gate reads or
/// writes of that state goes through here, so the gate never depends on where that state is kept.
class GateUiState {
public:
    /// Tells the rest of the game whether the gate holds it back.
    static void PublishBlocking(bool blocking);
    static bool PublishedBlocking();
    /// The HUDs' GUI scale for a screen of that many pixels.
    static float UiScale(int screenWidth, int screenHeight);
};

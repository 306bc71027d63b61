#pragma once

/// Whether the start-up gate holds the game back. The gate's screen sets it; everything below the screens
/// asks it. Without a gate nothing is blocked.
class StartGate {
public:
    static bool Blocking() { return blocking; }
    /// Written by the gate while it is up, and cleared when it lets the player in.
    static void SetBlocking(bool value) { blocking = value; }

private:
    static inline bool blocking = false;
};

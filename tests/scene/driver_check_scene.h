#pragma once

/// A scene for checking the play-test driver itself: it logs an error when the key "E" goes down, so a
/// script can show that a logged error fails the run, and that keys reach the game. Driver only.
class DriverCheckScene {
public:
    static constexpr const char* Name = "DriverCheck";
    static void Register();
};

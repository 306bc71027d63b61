#pragma once

#include <string>
#include <string_view>

/// The whole game as it starts: main and the play-test driver both start it here, so a play script plays
/// the very game that players do.
class Game {
public:
    static constexpr std::string_view FirstScene = "Harbor";

    /// Registers the scenes and the start-up hooks, then starts the first scene (or the named one) on an
    /// open host. An unknown scene name starts nothing and is the reason returned; empty on success.
    static std::string Start(std::string_view scene = FirstScene);
};

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Wipes every save of the game and starts again in a fresh harbor.
class SaveReset {
public:
    static constexpr const char* Caption = "重新开始 · 雾湾港";

    /// What a wipe touches outside the harbor, handed in by the scene that offers it.
    struct Steps {
        /// The curtain is still playing another transition; a wipe then waits for the player to ask again.
        std::function<bool()> curtainBusy;
        /// Deletes the run checkpoint and its backup.
        std::function<void()> deleteRunCheckpoint;
        /// The harbor save, the meta save and any other save file; each one's ".broken" copy goes too.
        std::vector<std::filesystem::path> files;
        /// Clears the expedition hand-off, sets the time scale to 1 and reports the wipe.
        std::function<void()> clearSession;
        /// Plays the curtain into a fresh harbor.
        std::function<void()> restart;
    };

    /// A wipe is in progress: the harbor writes nothing until the next harbor root clears it.
    static bool Wiping() { return wiping; }
    static void Clear() { wiping = false; }

    /// Why a wipe cannot start now, or nothing.
    static std::optional<std::string> Block(const Steps& steps);
    /// Deletes the saves and the two first-run preferences, then restarts. True when the harbor is
    /// restarting; false when the curtain was busy or a file could not be deleted, which is logged and
    /// leaves Wiping clear so the harbor goes on saving.
    static bool WipeAndRestart(const Steps& steps);

private:
    static inline bool wiping = false;
};

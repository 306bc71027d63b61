#pragma once

#include <filesystem>
#include <string_view>

struct HarborSave;

/// Which run towers the harbor allows, in either scene. In the harbor the live save answers; elsewhere
/// the save file is read once and kept until told to drop it.
class TowerUnlocks {
public:
    static constexpr std::string_view AlwaysUnlocked = "twr_crossbow";

    /// The harbor's live save while the harbor runs, or nothing when it stops. The record must outlive
    /// the setting.
    static void SetLive(const HarborSave* save);
    /// The file read outside the harbor; the game's own save file unless a test names another.
    static void UseFile(const std::filesystem::path& path);
    /// Drops the copy read from the file.
    static void Invalidate();
    /// The live save, else the file's (a damaged or missing file counts as a fresh harbor).
    static const HarborSave& Save();
    /// For a tower id: the crossbow always, any other when the harbor unlocked it.
    static bool Unlocked(std::string_view towerId);
};

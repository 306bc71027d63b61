#pragma once

#include "harbor/save/harbor_save.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct HarborCatalog;
class HarborBuildingState;

/// The harbor's save file: reading it with its repairs, and writing it. Every failure is caught and
/// logged; nothing here throws.
class HarborSaveFile {
public:
    static constexpr std::string_view FileName = "corvane_harbor.json";
    /// A save that cannot be used is kept under its name with this added before it is overwritten.
    static constexpr std::string_view BrokenSuffix = ".broken";
    static constexpr int Indent = 2;

    /// The file in the game's data folder.
    static std::filesystem::path DefaultPath();
    static std::filesystem::path BrokenPath(const std::filesystem::path& path);

    /// The saved harbor, or a fresh one when there is no file. A file that cannot be read or parsed, or is
    /// of another version, gives a fresh record, is logged, and is first copied beside itself as
    /// ".broken" so that the start-up write does not lose it. Goods lists of the wrong length are
    /// re-made.
    static HarborSave Load(const std::filesystem::path& path);
    /// Brings counts, steps and levels that a hand-edited or damaged file holds back into range, so
    /// nothing indexes or loops with them unchecked. Logs one line naming what was repaired.
    static void Repair(HarborSave& save, const HarborCatalog& catalog);
    /// Puts back the presets (dock, records, shipyard, in that order) that the save lost, unless their
    /// tile is taken by a building or a road; logs which were missing.
    static void RepairPresets(HarborSave& save, std::span<const HarborStoredBuilding> presets);
    /// Takes the live world into the save before a write. The building list is kept as it is when the
    /// live world has no dock while the save lists one.
    static void TakeWorld(HarborSave& save, std::span<const HarborBuildingState* const> buildings,
                          std::span<const HexCoord> roads);
    /// The save as the file holds it.
    static std::string ToText(const HarborSave& save);
    /// Writes crash-safely; false, logged, when it failed (the game goes on with the record in memory).
    /// Nothing is written while a wipe is in progress.
    static bool Write(const std::filesystem::path& path, const HarborSave& save);
};

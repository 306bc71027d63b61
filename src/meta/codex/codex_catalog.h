#pragma once

#include "engine/storage/data_error.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct BuildingCatalog;
struct BuildingDefinition;
struct EnemyDefinition;
struct HarborCatalog;
struct MonsterCatalog;
struct RelicCatalog;
struct RelicDefinition;

/// Which of the game's definitions the encyclopedia shows. It points at the very records the game plays
/// with and copies none, so a page always prints what the game uses. The catalogues it points into must
/// outlive it.
struct CodexCatalog {
    /// Where the app registers it with Resources.
    static constexpr std::string_view ResourcePath = "CodexCatalog";
    static constexpr std::string_view File = "catalog.json";

    std::vector<const EnemyDefinition*> enemies;
    /// Towers and other run buildings together.
    std::vector<const BuildingDefinition*> buildings;
    std::vector<const RelicDefinition*> relics;
    /// None leaves out the harbor pages.
    const HarborCatalog* harbor = nullptr;

    /// The registered catalogue, kept once found; none while nothing is registered, and then the next call
    /// looks again.
    static std::shared_ptr<const CodexCatalog> Load();
    /// Drops the kept catalogue, so the next Load looks again: between tests and after a data reload.
    static void Forget();

    /// Reads File from the folder (the game's data/codex) strictly and resolves every id against the loaded
    /// catalogues; a harbor page set is kept only when the file asks for it and a harbor catalogue is given.
    /// Every fault is returned (file, JSON path, reason), an id that no catalogue knows among them; none
    /// means the result is ready, otherwise it must not be used.
    static std::vector<DataError> Read(const std::filesystem::path& folder, const MonsterCatalog& monsters,
                                       const BuildingCatalog& buildings, const RelicCatalog& relics,
                                       const HarborCatalog* harbor, CodexCatalog& out);

private:
    static inline std::shared_ptr<const CodexCatalog> loaded;
};

#pragma once

#include "defence/monsters/enemy_definition.h"
#include "engine/storage/data_error.h"

#include <filesystem>
#include <string_view>
#include <vector>

/// The monster kinds a run may plan, in priority order. Loaded once at start and never changed, so pointers
/// to its definitions stay valid for the life of the catalog.
struct MonsterCatalog {
    static constexpr std::string_view File = "monsters.json";

    std::vector<EnemyDefinition> monsters;

    /// The definition with that id, or null.
    const EnemyDefinition* Find(std::string_view id) const;
    /// Every definition, for the wave planner, in file order.
    std::vector<const EnemyDefinition*> Kinds() const;

    /// Reads File from the folder strictly, then checks what the reader cannot: enumeration values in range,
    /// shares within 0..1, positive health, speed, timing and size, nights from 1, and the five ids the
    /// schedule and the boss rotation name. Every fault is returned (file, JSON path, reason); none means the
    /// catalog is ready. On faults it holds what could be read and must not be used.
    static std::vector<DataError> Load(const std::filesystem::path& folder, MonsterCatalog& catalog);

    template <typename Fields>
    void Describe(Fields& f) {
        f("monsters", monsters);
    }
};

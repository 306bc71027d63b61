#pragma once

#include "source_tree.h"

#include <filesystem>

/// The game's own defence data folder, found from this file's place in the source tree.
inline std::filesystem::path DefenceDataFolder() {
    return SourceTree() / "data" / "defence";
}

#pragma once

#include <filesystem>

/// The game's own defence data folder, found from this file's place in the source tree.
inline std::filesystem::path DefenceDataFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "defence";
}

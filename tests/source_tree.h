#pragma once

#include "source_tree.h"

#include <filesystem>

/// The project's folder as the build was configured, where tests find data/ and the kept saves. A path
/// taken from __FILE__ would serve only while the compiler is handed absolute paths, which a compiler
/// cache that shares objects between checkouts does not do.
inline std::filesystem::path SourceTree() {
    return ORANTHE_SOURCE_DIR;
}

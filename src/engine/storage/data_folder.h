#pragma once

#include <filesystem>
#include <string_view>

/// The folder that holds the saves and the preferences: $XDG_DATA_HOME/oranthe, or
/// ~/.local/share/oranthe when that is not set (or not an absolute path).
class DataFolder {
public:
    /// The folder, created when missing. When it cannot be created the path is still returned and a
    /// warning is logged; writes into it then fail and say why.
    static std::filesystem::path Path();
    /// A file directly in the folder. Throws StorageError for a name that is empty, holds a separator
    /// or a NUL, or is "." or "..", so no name can reach outside the folder.
    static std::filesystem::path File(std::string_view name);
};

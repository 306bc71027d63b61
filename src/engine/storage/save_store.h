#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The steps of a crash-safe write, named so that a test can make one of them fail.
enum class SaveStep { Write, Check, Sync, Rename, SyncFolder };

/// The only way the game reads and writes its files. Paths are full paths; text is UTF-8. Each owner
/// builds its own path (DataFolder::File), makes its own text and catches the errors itself.
/// Main thread only; every call finishes before it returns.
class SaveStore {
public:
    /// Whether a regular file is there. Never throws.
    static bool Exists(const std::filesystem::path& path);
    /// The whole file. Throws StorageError when it is missing or cannot be read.
    static std::string Read(const std::filesystem::path& path);
    /// Writes the text to path + ".tmp" (any leftover is replaced), reads it back to check it, syncs it,
    /// renames it over the file and syncs the folder. A missing folder is created. Throws StorageError
    /// on any failure; up to the rename the old file stays as it was, and after it the file holds the
    /// whole new text. A path whose parts include "." or ".." as the file name, or "..", is refused.
    static void Write(const std::filesystem::path& path, std::string_view text);
    /// Deletes the file when it is there; a missing file is not an error. Throws StorageError when an
    /// existing file cannot be deleted.
    static void Delete(const std::filesystem::path& path);

    /// For tests: every following write fails at this step as a failing disk would (a failing Write step
    /// is cut off halfway), until called with nothing.
    static void FailAt(std::optional<SaveStep> step);
};

/*
 * Works out the per-user data folder from the environment, with fallbacks, and creates it on
 * request. File checks the name before it calls Path, so a refused name creates nothing. The
 * lookup is repeated on each call, not cached.
 */
#include "engine/storage/data_folder.h"

#include "engine/core/log.h"
#include "engine/storage/storage_error.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace {

constexpr std::string_view FolderName = "oranthe";

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

std::filesystem::path BaseFolder() {
    // A relative XDG_DATA_HOME would move with the working folder; the convention is to ignore it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
    return HomeFolder() / ".local" / "share";
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    std::filesystem::path folder = BaseFolder() / FolderName;
    std::error_code error;
    // The error_code form reports failure without throwing; a folder that already exists is no
    // error.
    std::filesystem::create_directories(folder, error);
    if (error) Log::Warning("Cannot create the data folder {}: {}", folder.string(), error.message());
    return folder;
}

std::filesystem::path DataFolder::File(std::string_view name) {
    // The explicit length of 3 keeps the NUL in the searched set; without it the view would end
    // before it.
    const bool plain = !name.empty() && name != "." && name != ".." &&
                       name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
    if (!plain) throw StorageError("Refused the file name \"" + std::string(name) + "\": not a plain name");
    return Path() / std::filesystem::path(name);
}

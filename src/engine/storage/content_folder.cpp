#include "engine/storage/content_folder.h"

#include <system_error>

namespace {

constexpr const char* FolderName = "data";

std::filesystem::path Find() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (const std::filesystem::path& base : {program.parent_path(), program.parent_path().parent_path()}) {
            std::filesystem::path candidate = base / FolderName;
            if (std::filesystem::is_directory(candidate, error)) return candidate;
        }
    }
    return FolderName;
}

}  // namespace

std::filesystem::path ContentFolder::Path() {
    // The program does not move while it runs, so the answer is found once.
    static const std::filesystem::path folder = Find();
    return folder;
}

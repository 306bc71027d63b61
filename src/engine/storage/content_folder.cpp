#include "engine/storage/content_folder.h"

#include <system_error>

namespace {

constexpr const char* FolderName = "data";
/// Where an installed game keeps its data, from the folder above the program's (bin/).
constexpr const char* InstalledFolder = "share/oranthe/data";

std::filesystem::path Find() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path folder = program.parent_path();
        for (const std::filesystem::path& candidate :
             {folder / FolderName, folder.parent_path() / FolderName, folder.parent_path() / InstalledFolder}) {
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

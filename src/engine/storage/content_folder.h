#pragma once

#include <filesystem>

/// The folder of the game's own definitions, catalogues and tuning (data/ in the source tree). It is found
/// beside the program, one folder up from it (the build folder sits in the source tree), or in
/// share/oranthe/ one folder up (an installed game), so the game reads the same files whatever the working
/// directory; failing all three, data/ in the working directory.
class ContentFolder {
public:
    static std::filesystem::path Path();
    /// A subfolder, as "platform" or "harbor".
    static std::filesystem::path Of(const std::filesystem::path& part) { return Path() / part; }
};

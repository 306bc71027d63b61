#include "app/game_icon.h"
#include "engine/storage/png_file.h"

#include <cstdio>
#include <string>

namespace {
/// The desktop scales it down for menus and docks; this is the largest size they commonly ask for.
constexpr int IconSize = 256;
}  // namespace

// Writes the game's icon as a PNG for the desktop entry: make_icon PATH.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon PATH\n");
        return 2;
    }
    const std::string problem = PngFile::Write(argv[1], GameIcon::Paint(IconSize), IconSize, IconSize);
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }
    return 0;
}

#include "engine/storage/png_file.h"

#include <cstdlib>
#include <filesystem>

// Never a zero-byte allocation: the writer asks for one for an empty image, which some C libraries answer
// with a null pointer that it would take for a failure.
#define STBIW_MALLOC(size) std::malloc((size) > 0 ? (size) : 1)
#define STBIW_REALLOC(pointer, size) std::realloc(pointer, (size) > 0 ? (size) : 1)
#define STBIW_FREE(pointer) std::free(pointer)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
// The writer is C; the allocation macros above expand inside it, where our C++ warnings do not apply.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

std::string PngFile::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make the folder for " + path + ": " + error.message();
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) return "cannot write " + path;
    return {};
}

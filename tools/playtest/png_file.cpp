/*
 * Saves RGBA pixels as a PNG, making the parent folder first when the path has one.
 */
#include "png_file.h"

#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

std::string PngFile::Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    const std::filesystem::path file(path);
    std::error_code error;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "cannot make the folder for " + path + ": " + error.message();
    // Rows are packed at four bytes a pixel, so rgba must hold width * height * 4 bytes.
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) return "cannot write " + path;
    return {};
}

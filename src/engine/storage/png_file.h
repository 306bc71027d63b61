#pragma once

#include <cstdint>
#include <string>
#include <vector>

class PngFile {
public:
    /// Saves RGBA pixels from the top row, creating the folder; the reason on failure, else empty.
    static std::string Write(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height);
};

// The engine's textures are the renderer's; until its implementation is linked into these tests, this
// keeps the pixels on the CPU the same way. The definitions are weak, so the renderer's own win.
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

#define WEAK __attribute__((weak))

WEAK Texture::Texture(int w, int h, std::string n) : name(std::move(n)), width(w), height(h) {
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
}

WEAK Texture::~Texture() = default;

WEAK void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    for (int i = 0; i < 4; ++i)
        pixels[at + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(std::lround(std::clamp(c[i], 0.0f, 1.0f) * 255.0f));
    ++version;
}

WEAK Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color(0);
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return Color(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0f;
}

WEAK void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    if (rgba.size() != pixels.size()) return;
    pixels = std::move(rgba);
    ++version;
}

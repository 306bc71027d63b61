/*
 * Keeps an image's bytes on the CPU and counts changes to them, so a GPU copy can be recognised as
 * stale. Methods that change pixels or size raise the version once they have done so, and a
 * refused call leaves it alone. A render target has a size but an empty pixel vector, so the pixel
 * calls test for it before they index.
 */
#include "engine/render/texture.h"

#include "engine/core/log.h"
#include "engine/render/gpu_state.h"

#include <algorithm>
#include <cmath>

namespace {
// Widens each factor before multiplying, so a large image does not overflow int. It also gives
// byte offsets: in an Rgba image 10 wide, pixel (3, 2) starts at 2*10*4 + 3*4 = 92.
std::size_t PixelBytes(int width, int height, int bytesPerPixel) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerPixel);
}

// Clamps first because the cast cannot hold values outside 0..255; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int w, int h, std::string textureName, Format pixelFormat)
    : name(std::move(textureName)), width(std::max(0, w)), height(std::max(0, h)), format(pixelFormat),
      pixels(PixelBytes(width, height, BytesPerPixel()), 0) {}

Texture::~Texture() {
    ReleaseGpu(gpu);
    gpu = nullptr;
}

std::shared_ptr<Texture> Texture::RenderTarget(int w, int h, std::string textureName) {
    // Built at 0x0 so that no pixel bytes are allocated; the real size, at least 1x1, is set
    // afterwards.
    auto texture = std::make_shared<Texture>(0, 0, std::move(textureName));
    texture->renderTarget = true;
    texture->width = std::max(1, w);
    texture->height = std::max(1, h);
    return texture;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (renderTarget || x < 0 || y < 0 || x >= width || y >= height) return;
    std::size_t at = PixelBytes(y, width, BytesPerPixel()) + PixelBytes(x, 1, BytesPerPixel());
    if (format == Format::Coverage) {
        pixels[at] = ToByte(color.a);
        ++version;
        return;
    }
    pixels[at] = ToByte(color.r);
    pixels[at + 1] = ToByte(color.g);
    pixels[at + 2] = ToByte(color.b);
    pixels[at + 3] = ToByte(color.a);
    ++version;
}

Color Texture::GetPixel(int x, int y) const {
    if (renderTarget || x < 0 || y < 0 || x >= width || y >= height) return Color(0);
    std::size_t at = PixelBytes(y, width, BytesPerPixel()) + PixelBytes(x, 1, BytesPerPixel());
    if (format == Format::Coverage) return Color(1, 1, 1, static_cast<float>(pixels[at]) / 255.0f);
    return Color(pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]) / 255.0f;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    std::size_t expected = PixelBytes(width, height, BytesPerPixel());
    if (renderTarget || rgba.size() != expected) {
        Log::Warning("Texture '{}': {} bytes of pixels for a {}x{} image; ignored", name, rgba.size(), width, height);
        return;
    }
    pixels = std::move(rgba);
    ++version;
}

void Texture::GrowRows(int newHeight) {
    if (renderTarget || newHeight <= height) return;
    height = newHeight;
    // Rows run from the top, so the new ones are the end of the pixels.
    pixels.resize(PixelBytes(width, height, BytesPerPixel()), 0);
    ++version;
}

void Texture::Resize(int newWidth, int newHeight) {
    width = std::max(renderTarget ? 1 : 0, newWidth);
    height = std::max(renderTarget ? 1 : 0, newHeight);
    if (renderTarget) {
        pixels.clear();
    } else {
        // A new width moves the start of each row, so the old bytes are cleared, not kept.
        pixels.assign(PixelBytes(width, height, BytesPerPixel()), 0);
    }
    ++version;
}

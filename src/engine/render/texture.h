#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// An image for materials, sprites and the GUI. Textures made in code keep their pixels here and the
/// renderer uploads them when first drawn and again after each change; a render target has no pixels of its
/// own and lives on the GPU only. Without a window nothing is ever uploaded, and everything else still works.
class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Clamp, Repeat };
    /// Rgba holds four bytes a pixel. Coverage holds one, and reads everywhere (GetPixel, the shaders) as
    /// white with that byte as its alpha: a glyph atlas a quarter of the size, on the CPU and on the GPU.
    enum class Format { Rgba, Coverage };

    /// A texture of width x height pixels, all transparent.
    Texture(int width, int height, std::string name = {}, Format format = Format::Rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// A render target of that size that a camera draws into; it has no CPU pixels.
    static std::shared_ptr<Texture> RenderTarget(int width, int height, std::string name = {});

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    bool IsRenderTarget() const { return renderTarget; }

    Format PixelFormat() const { return format; }
    /// 4 for Rgba, 1 for Coverage.
    int BytesPerPixel() const { return format == Format::Coverage ? 1 : 4; }
    /// Row-major from the top row, BytesPerPixel bytes a pixel. Empty for a render target.
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;
    /// Replaces the pixels; the size must match (in the texture's format), or the call is logged and ignored.
    void SetPixels(std::vector<std::uint8_t> rgba);
    /// The pixels to change in place, for a large image that changes a little at a time; nothing is uploaded
    /// again until PixelsChanged is called. Empty for a render target.
    std::vector<std::uint8_t>& EditPixels() { return pixels; }
    void PixelsChanged() { ++version; }
    /// Changes the size and clears the pixels (render targets keep no pixels).
    void Resize(int newWidth, int newHeight);
    /// Adds cleared rows at the bottom up to newHeight, keeping every pixel above where it was; a change of
    /// size, like Resize. Nothing for a render target or a height that is not larger.
    void GrowRows(int newHeight);

    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Clamp;
    bool mipmaps = false;

    /// Grows by one with every change to the pixels or size, so the renderer knows to upload again.
    std::uint64_t Version() const { return version; }

    /// The renderer's own GPU state for this texture; nothing outside the renderer touches it.
    struct Gpu;
    Gpu* gpu = nullptr;

private:
    std::string name;
    int width = 0;
    int height = 0;
    bool renderTarget = false;
    Format format = Format::Rgba;
    std::vector<std::uint8_t> pixels;
    std::uint64_t version = 1;
};

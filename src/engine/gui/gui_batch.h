#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <vector>

class Texture;

/// One GUI vertex, in framebuffer pixels from the top left, already through the GUI matrix.
struct GuiVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

/// A run of triangles with one texture (null: untextured) and one clip rectangle.
struct GuiDrawCommand {
    const Texture* texture = nullptr;
    /// x, y, width, height in framebuffer pixels from the top left; a zero width means no clipping.
    Vec4 clip{0};
    /// True for glyph textures, whose coverage sits in the alpha channel of white pixels.
    bool text = false;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

/// Everything the GUI painted in one frame, in painting order. The GUI fills it; the renderer draws it
/// over the world in as few calls as the textures and clips allow.
struct GuiBatch {
    std::vector<GuiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<GuiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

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

/// A run of quads with one texture (null: untextured) and one clip rectangle.
struct GuiDrawCommand {
    const Texture* texture = nullptr;
    /// x, y, width, height in framebuffer pixels from the top left; a zero width means no clipping.
    Vec4 clip{0};
    /// True for glyph textures, whose coverage sits in the alpha channel of white pixels.
    bool text = false;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

/// Everything the GUI painted in one frame, in painting order. The GUI fills it; the renderer draws it
/// over the world in as few calls as the textures and clips allow.
struct GuiBatch {
    /// Quad q is vertices 4q to 4q + 3, its corners in turn around it, and draws as the triangles (0, 1, 2)
    /// and (0, 2, 3) of them. Every quad's indices follow from that, so the renderer holds them once for all
    /// frames and the GUI writes none.
    static constexpr std::uint32_t VerticesPerQuad = 4;
    static constexpr std::uint32_t IndicesPerQuad = 6;

    std::vector<GuiVertex> vertices;
    std::vector<GuiDrawCommand> commands;

    void Clear() {
        vertices.clear();
        commands.clear();
    }
};

#pragma once

#include "engine/core/math.h"
#include "engine/gui/glyph_bitmap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class Texture;

/// Rasterised glyphs in one atlas texture of fixed width. The atlas starts with an eighth of its rows and
/// doubles them as shelves fill, up to a square: a desktop window's texts take a few hundred rows, and the
/// atlas is held on the CPU and again in the driver. When the square is full the glyph used least recently
/// makes room, but never one used in the current frame, whose quads are already in the batch.
/// The atlas holds one byte of coverage a pixel, which reads as white with that alpha.
class GlyphCache {
public:
    /// A tall phone draws its Chinese large and in many sizes: a smaller atlas runs out within one frame.
    static constexpr int DefaultAtlasSize = 2048;

    /// An atlas atlasSize pixels wide that grows to as many rows (at least the smallest cell).
    explicit GlyphCache(int atlasSize = DefaultAtlasSize);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    struct Glyph {
        Vec2 uvMin{0};  // Top left of the glyph in the atlas, v = 0 at the top row.
        Vec2 uvMax{0};
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
    };
    using Rasterizer = std::function<GlyphBitmap()>;

    /// The glyph under `key`, rasterised on a miss. Null when it cannot be held this frame: it is larger
    /// than the atlas, or every place it fits in holds a glyph already used in this frame.
    const Glyph* Get(std::uint64_t key, const Rasterizer& rasterize);
    /// A new frame begins; glyphs of earlier frames may be evicted from now on.
    void BeginFrame();
    /// The atlas texture. Glyphs are written into its pixels as they are added; the renderer uploads them
    /// after the next Flush.
    const std::shared_ptr<Texture>& Atlas();
    /// Marks the glyphs added since the last call as one change of the atlas's pixels.
    void Flush();

    int AtlasSize() const { return atlasSize; }
    /// The rows the atlas has now. When they grow, every glyph's v coordinates shrink by the same factor;
    /// quads made before then with the old coordinates must be scaled likewise.
    int AtlasRows() const { return rows; }
    /// Glyphs held in the atlas now.
    int Count() const;
    /// Glyphs thrown out to make room since the cache was made.
    int Evictions() const { return evictions; }

private:
    struct Entry {
        Glyph glyph;
        int shelf = -1;
        int cell = -1;
        std::uint64_t lastUse = 0;
        std::uint64_t frame = 0;
    };
    struct Shelf {
        int y = 0;
        int side = 0;
        std::vector<std::uint64_t> owners;  // The key in each cell.
        std::vector<bool> used;
    };

    bool Place(int side, int& shelf, int& cell);
    bool Evict(int side, bool sameSideOnly, int& shelf, int& cell);
    void Write(const GlyphBitmap& bitmap, int x, int y);
    void GrowRows(int needed);

    int atlasSize;
    int rows;
    bool dirty = true;
    std::shared_ptr<Texture> atlas;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::vector<Shelf> shelves;
    int nextShelfY = 0;
    std::uint64_t frame = 1;
    std::uint64_t tick = 0;
    int evictions = 0;
};

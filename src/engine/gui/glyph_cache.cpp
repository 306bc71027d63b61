#include "engine/gui/glyph_cache.h"

#include "engine/render/texture.h"

#include <algorithm>
#include <limits>

namespace {

// Cells are squares whose sides are multiples of this step: coarse enough that glyphs of nearby sizes
// share shelves, fine enough that a 33-pixel glyph does not take a 64-pixel cell.
constexpr int MinCellSide = 8;
// Clear pixels kept around each glyph so that filtering never reads a neighbour.
constexpr int CellGap = 1;
// The atlas starts with this share of its rows.
constexpr int StartRowsDivisor = 8;

int CellSide(int width, int height) {
    int needed = std::max(width, height) + 2 * CellGap;
    return std::max(MinCellSide, (needed + MinCellSide - 1) / MinCellSide * MinCellSide);
}

}  // namespace

GlyphCache::GlyphCache(int size)
    : atlasSize(std::max(size, MinCellSide)), rows(std::max(atlasSize / StartRowsDivisor, MinCellSide)) {
    // Glyphs are written straight into the atlas: a copy of the whole atlas on every flush would cost
    // milliseconds a frame on a busy night, when new damage numbers come in new sizes.
    // One byte of coverage a pixel: the atlas is the largest image the game holds, on the CPU and again in
    // the driver.
    atlas = std::make_shared<Texture>(atlasSize, rows, "GUI/glyphs", Texture::Format::Coverage);
    atlas->filter = Texture::Filter::Linear;
    atlas->wrap = Texture::Wrap::Clamp;
}

GlyphCache::~GlyphCache() = default;

void GlyphCache::BeginFrame() {
    ++frame;
}

int GlyphCache::Count() const {
    int count = 0;
    for (const auto& [key, entry] : entries)
        if (entry.cell >= 0) ++count;
    return count;
}

const GlyphCache::Glyph* GlyphCache::Get(std::uint64_t key, const Rasterizer& rasterize) {
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUse = ++tick;
        it->second.frame = frame;
        return &it->second.glyph;
    }
    GlyphBitmap bitmap = rasterize();
    Entry entry;
    entry.glyph.width = bitmap.width;
    entry.glyph.height = bitmap.height;
    entry.glyph.left = bitmap.left;
    entry.glyph.top = bitmap.top;
    entry.lastUse = ++tick;
    entry.frame = frame;
    if (bitmap.width > 0 && bitmap.height > 0) {
        int side = CellSide(bitmap.width, bitmap.height);
        if (side > atlasSize) return nullptr;
        int shelf = -1;
        int cell = -1;
        if (!Place(side, shelf, cell)) return nullptr;
        Shelf& s = shelves[static_cast<std::size_t>(shelf)];
        s.owners[static_cast<std::size_t>(cell)] = key;
        s.used[static_cast<std::size_t>(cell)] = true;
        entry.shelf = shelf;
        entry.cell = cell;
        int x = cell * s.side + CellGap;
        int y = s.y + CellGap;
        Write(bitmap, x, y);
        const float width = static_cast<float>(atlasSize);
        const float height = static_cast<float>(rows);
        entry.glyph.uvMin = Vec2(static_cast<float>(x) / width, static_cast<float>(y) / height);
        entry.glyph.uvMax =
            Vec2(static_cast<float>(x + bitmap.width) / width, static_cast<float>(y + bitmap.height) / height);
    }
    return &entries.emplace(key, entry).first->second.glyph;
}

bool GlyphCache::Place(int side, int& shelf, int& cell) {
    for (std::size_t i = 0; i < shelves.size(); ++i) {
        if (shelves[i].side != side) continue;
        auto free = std::find(shelves[i].used.begin(), shelves[i].used.end(), false);
        if (free == shelves[i].used.end()) continue;
        shelf = static_cast<int>(i);
        cell = static_cast<int>(free - shelves[i].used.begin());
        return true;
    }
    if (nextShelfY + side <= atlasSize) {
        GrowRows(nextShelfY + side);
        Shelf s;
        s.y = nextShelfY;
        s.side = side;
        std::size_t cells = static_cast<std::size_t>(atlasSize / side);
        s.owners.assign(cells, 0);
        s.used.assign(cells, false);
        shelves.push_back(std::move(s));
        nextShelfY += side;
        shelf = static_cast<int>(shelves.size()) - 1;
        cell = 0;
        return true;
    }
    // A cell of the same size is the better victim; a larger one wastes space but still holds the glyph.
    return Evict(side, true, shelf, cell) || Evict(side, false, shelf, cell);
}

bool GlyphCache::Evict(int side, bool sameSideOnly, int& shelf, int& cell) {
    std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t victim = 0;
    bool found = false;
    for (const auto& [key, entry] : entries) {
        if (entry.cell < 0 || entry.frame == frame || entry.lastUse >= oldest) continue;
        int cellSide = shelves[static_cast<std::size_t>(entry.shelf)].side;
        if (sameSideOnly ? cellSide != side : cellSide < side) continue;
        oldest = entry.lastUse;
        victim = key;
        found = true;
    }
    if (!found) return false;
    auto it = entries.find(victim);
    shelf = it->second.shelf;
    cell = it->second.cell;
    shelves[static_cast<std::size_t>(shelf)].used[static_cast<std::size_t>(cell)] = false;
    entries.erase(it);
    ++evictions;
    // The old glyph's pixels are cleared so that a smaller successor leaves no trace of it.
    const Shelf& s = shelves[static_cast<std::size_t>(shelf)];
    std::vector<std::uint8_t>& pixels = atlas->EditPixels();
    for (int y = s.y; y < s.y + s.side; ++y)
        for (int x = cell * s.side; x < (cell + 1) * s.side; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlasSize) + static_cast<std::size_t>(x)] = 0;
    dirty = true;
    return true;
}

void GlyphCache::GrowRows(int needed) {
    if (needed <= rows) return;
    while (rows < needed) rows = std::min(rows * 2, atlasSize);
    atlas->GrowRows(rows);
    const float height = static_cast<float>(rows);
    for (auto& [key, entry] : entries) {
        if (entry.cell < 0) continue;
        const int y = shelves[static_cast<std::size_t>(entry.shelf)].y + CellGap;
        entry.glyph.uvMin.y = static_cast<float>(y) / height;
        entry.glyph.uvMax.y = static_cast<float>(y + entry.glyph.height) / height;
    }
    dirty = true;
}

void GlyphCache::Write(const GlyphBitmap& bitmap, int x0, int y0) {
    std::vector<std::uint8_t>& pixels = atlas->EditPixels();
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x) {
            std::size_t at = static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(atlasSize) +
                             static_cast<std::size_t>(x0 + x);
            pixels[at] = bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                         static_cast<std::size_t>(x)];
        }
    dirty = true;
}

const std::shared_ptr<Texture>& GlyphCache::Atlas() {
    return atlas;
}

void GlyphCache::Flush() {
    if (!dirty) return;
    atlas->PixelsChanged();
    dirty = false;
}

/*
 * Checks how a glyph cache shares out the room in its square atlas texture. Each test asks for
 * glyphs by key and passes a rasterizer that the cache runs for a key it does not hold, so the
 * raster's call count tells a hit from a miss. BeginFrame decides what may be evicted: glyphs used
 * since the last call keep their cells. Get puts a glyph into the atlas, and Flush then announces
 * the new pixels through the texture's version.
 */
#include "engine/gui/glyph_cache.h"

#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A square glyph of solid coverage; counts how often it had to be drawn.
struct Raster {
    int side = 10;
    int calls = 0;
    // The returned function holds a pointer to this Raster, so the Raster must outlive it, and
    // side is read when the function runs.
    GlyphCache::Rasterizer Make() {
        return [this] {
            ++calls;
            GlyphBitmap b;
            b.width = b.height = side;
            b.coverage.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 200);
            return b;
        };
    }
};

}  // namespace

TEST(GlyphCache, EvictsTheLeastRecentlyUsedGlyphWhenFull) {
    GlyphCache cache(32);  // Four cells of 16 pixels for 10-pixel glyphs.
    Raster raster;
    for (std::uint64_t key = 1; key <= 4; ++key) ASSERT_NE(cache.Get(key, raster.Make()), nullptr);
    cache.BeginFrame();
    cache.Get(1, raster.Make());  // Glyph 2 is now the least recently used.
    // Without this second frame, glyph 1 would be spared for belonging to the current frame. Now
    // all four are old, and the order of use alone saves it.
    cache.BeginFrame();
    ASSERT_NE(cache.Get(5, raster.Make()), nullptr);
    EXPECT_EQ(cache.Count(), 4);
    EXPECT_EQ(cache.Evictions(), 1);
    EXPECT_EQ(raster.calls, 5);
    cache.Get(1, raster.Make());
    EXPECT_EQ(raster.calls, 5) << "glyph 1 was used recently and must still be held";
    cache.Get(2, raster.Make());
    EXPECT_EQ(raster.calls, 6) << "glyph 2 was evicted and must be drawn again";
}

TEST(GlyphCache, NeverEvictsAGlyphOfTheCurrentFrame) {
    GlyphCache cache(32);
    Raster raster;
    for (std::uint64_t key = 1; key <= 4; ++key) cache.Get(key, raster.Make());
    // All four cells were used in this frame, and their coordinates may already be in its draw
    // calls, so Get returns null instead of evicting.
    EXPECT_EQ(cache.Get(5, raster.Make()), nullptr);
    EXPECT_EQ(cache.Evictions(), 0);
    raster.side = 40;
    cache.BeginFrame();
    EXPECT_EQ(cache.Get(6, raster.Make()), nullptr) << "larger than the atlas";
}

TEST(GlyphCache, WritesCoverageWhereTheGlyphsCoordinatesPoint) {
    GlyphCache cache(64);
    Raster raster;
    const GlyphCache::Glyph* g = cache.Get(7, raster.Make());
    ASSERT_NE(g, nullptr);
    // Taken after Get, so whatever Get itself does to the version stays out of the count.
    const std::uint64_t version = cache.Atlas()->Version();
    cache.Flush();
    const Texture& atlas = *cache.Atlas();
    EXPECT_EQ(atlas.Version(), version + 1) << "one change of the pixels for everything added";
    cache.Flush();
    EXPECT_EQ(atlas.Version(), version + 1) << "nothing new, nothing to upload";
    int x = static_cast<int>(g->uvMin.x * 64);
    int y = static_cast<int>(g->uvMin.y * static_cast<float>(atlas.Height()));
    EXPECT_NEAR(atlas.GetPixel(x, y).a, 200.0f / 255.0f, 0.01f);
    EXPECT_EQ(atlas.GetPixel(x, y).r, 1.0f);
    EXPECT_EQ(atlas.GetPixel(x - 1, y).a, 0.0f);
    EXPECT_NEAR((g->uvMax.x - g->uvMin.x) * 64, 10.0f, 0.001f);
}

TEST(GlyphCache, GrowsItsRowsAsShelvesFillAndEveryGlyphStaysWhereItsCoordinatesPoint) {
    GlyphCache cache(64);  // Shelves of four 16-pixel cells; the atlas starts with 8 rows.
    Raster raster;
    const Texture& atlas = *cache.Atlas();
    EXPECT_EQ(atlas.Height(), 8);
    std::vector<const GlyphCache::Glyph*> glyphs;
    for (std::uint64_t key = 1; key <= 16; ++key) {
        glyphs.push_back(cache.Get(key, raster.Make()));
        ASSERT_NE(glyphs.back(), nullptr);
    }
    EXPECT_EQ(atlas.Height(), 64) << "four shelves of 16 rows";
    EXPECT_EQ(cache.AtlasRows(), 64);
    EXPECT_EQ(cache.Evictions(), 0);
    // The glyphs are read here through pointers kept since each Get: growing from 8 to 64 rows
    // must neither move the entries nor leave uvMin.y scaled to an older height.
    for (const GlyphCache::Glyph* g : glyphs) {
        const int x = static_cast<int>(g->uvMin.x * 64);
        const int y = static_cast<int>(g->uvMin.y * 64);
        EXPECT_NEAR(atlas.GetPixel(x, y).a, 200.0f / 255.0f, 0.01f);
        EXPECT_EQ(atlas.GetPixel(x, y - 1).a, 0.0f);
        EXPECT_NEAR((g->uvMax.y - g->uvMin.y) * 64, 10.0f, 0.001f);
    }
    // The square is full: a glyph of an earlier frame makes room rather than the atlas growing on.
    cache.BeginFrame();
    EXPECT_NE(cache.Get(17, raster.Make()), nullptr);
    EXPECT_EQ(atlas.Height(), 64);
    EXPECT_EQ(cache.Evictions(), 1);
}

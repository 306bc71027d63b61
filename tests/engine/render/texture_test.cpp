/*
 * Checks how a texture can drop its pixels and rebuild them from a painter callback. Each painted
 * case starts from a small fixture that sets pixels, registers the painter and counts its runs.
 * The tests then release the pixels, read or change them, and check the count, the version and
 * whether pixels are held.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

/// A 2x1 texture whose painter counts its calls and paints a red and a blue pixel.
struct PaintedTexture {
    std::shared_ptr<Texture> texture = std::make_shared<Texture>(2, 1, "Painted");
    // Shared with the painter by copying the pointer, so the painter holds no reference back to
    // this struct.
    std::shared_ptr<int> paints = std::make_shared<int>(0);

    PaintedTexture() {
        const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 255};
        // The pixels must be set before the painter is registered, because SetPixels forgets a
        // painter, as the SetPixels case below shows.
        texture->SetPixels(rgba);
        texture->PaintAgainWith([paints = paints, rgba] {
            ++*paints;
            return std::vector<std::uint8_t>(rgba);
        });
    }
};

TEST(Texture, PaintedPixelsAreLetGoAndComeBackTheSameWhenRead) {
    PaintedTexture painted;
    Texture& t = *painted.texture;
    const std::uint64_t version = t.Version();
    t.ReleasePaintedPixels();
    EXPECT_FALSE(t.HoldsPixels());
    EXPECT_EQ(*painted.paints, 0);

    EXPECT_EQ(t.GetPixel(1, 0), Color(0, 0, 1, 1));
    EXPECT_TRUE(t.HoldsPixels());
    EXPECT_EQ(t.Pixels().size(), 8u);
    EXPECT_EQ(*painted.paints, 1) << "painted once, then held until let go again";
    EXPECT_EQ(t.Version(), version) << "painting the same pixels again is no change to upload";

    // A second release shows the painter survives a repaint: reading runs it again, and the count
    // goes from 1 to 2.
    t.ReleasePaintedPixels();
    EXPECT_EQ(t.Pixels()[0], 255);
    EXPECT_EQ(*painted.paints, 2);
}

TEST(Texture, AnyChangeKeepsThePixelsAndForgetsThePainter) {
    struct Case {
        const char* change;
        void (*apply)(Texture&);
        Color left;  // the pixel at (0, 0) after the change
    };
    // Each colour follows from the painted red pixel 255, 0, 0, 255. EditPixels sets byte 1, its
    // green, so red becomes yellow (1, 1, 0, 1).
    const Case cases[] = {
        {"SetPixel", [](Texture& t) { t.SetPixel(1, 0, Color(0, 1, 0, 1)); }, Color(1, 0, 0, 1)},
        {"EditPixels", [](Texture& t) { t.EditPixels()[1] = 255; }, Color(1, 1, 0, 1)},
        {"GrowRows", [](Texture& t) { t.GrowRows(2); }, Color(1, 0, 0, 1)},
        {"SetPixels", [](Texture& t) { t.SetPixels(std::vector<std::uint8_t>(8, 0)); }, Color(0)},
        {"Resize", [](Texture& t) { t.Resize(2, 1); }, Color(0)},
    };
    for (const Case& c : cases) {
        PaintedTexture painted;
        Texture& t = *painted.texture;
        // Released first, so SetPixel, EditPixels and GrowRows have to bring the painted pixels
        // back before changing them; otherwise the red at (0, 0) would be lost.
        t.ReleasePaintedPixels();
        c.apply(t);
        EXPECT_EQ(t.GetPixel(0, 0), c.left) << c.change;
        t.ReleasePaintedPixels();
        EXPECT_TRUE(t.HoldsPixels()) << c.change << ": changed pixels cannot be painted again";
    }
}

TEST(Texture, WithoutAPainterNothingIsLetGo) {
    Texture t(1, 1, "Plain");
    t.SetPixel(0, 0, Color(1));
    t.ReleasePaintedPixels();
    EXPECT_TRUE(t.HoldsPixels());
    EXPECT_EQ(t.GetPixel(0, 0), Color(1));
}

}  // namespace

/*
 * Checks that a layout read from the cache equals one laid out afresh. Each Ask holds the inputs
 * of one layout; the test sends it through TextLayoutCache::Get and, on the side, through
 * RichText::Parse and TextLayout::Lay, and ExpectSame compares the two results. Most asks differ
 * from the first in a single input, so an input missing from the cache's key would bring back
 * another ask's layout.
 */
#include "engine/gui/text_layout_cache.h"

#include "engine/gui/gui_context.h"
#include "gui_test_fonts.h"

#include <string>
#include <vector>

namespace {

struct Ask {
    const char* what;
    std::string text;
    StyledChar base;
    bool rich = true;
    float pixelsPerUnit = 1;
    float wrapWidth = 0;
};

StyledChar Look(Color color, float size, bool bold) {
    StyledChar base;
    base.color = color;
    base.size = size;
    base.bold = bold;
    return base;
}

void ExpectSame(const LaidText& kept, const LaidText& fresh, const char* what) {
    // A failed ASSERT returns from this helper, so the loop never indexes past the shorter list.
    ASSERT_EQ(kept.glyphs.size(), fresh.glyphs.size()) << what;
    ASSERT_EQ(kept.lines.size(), fresh.lines.size()) << what;
    EXPECT_EQ(kept.size, fresh.size) << what;
    for (std::size_t i = 0; i < kept.glyphs.size(); ++i) {
        const LaidText::Glyph& a = kept.glyphs[i];
        const LaidText::Glyph& b = fresh.glyphs[i];
        // The floats are compared exactly, because both sides should come from the same
        // calculation on the same inputs.
        EXPECT_TRUE(a.look.code == b.look.code && a.look.color == b.look.color && a.look.size == b.look.size &&
                    a.look.bold == b.look.bold && a.pixelSize == b.pixelSize && a.x == b.x && a.advance == b.advance &&
                    a.line == b.line && a.face.font == b.face.font)
            << what << ", glyph " << i;
    }
}

using TextLayoutCacheTest = GuiTest;

}  // namespace

// Texts that differ in any one thing a layout depends on must each get their own layout, whatever was
// asked for before them.
TEST_F(TextLayoutCacheTest, EachTextAndLookKeepsItsOwnLayout) {
    const StyledChar plain = Look(Color(1), 20, false);
    const std::vector<Ask> asks = {
        {"plain", "灯塔<b>亮</b>了 light", plain},
        {"another colour", "灯塔<b>亮</b>了 light", Look(Color(1, 0, 0, 1), 20, false)},
        {"another size", "灯塔<b>亮</b>了 light", Look(Color(1), 28, false)},
        {"bold", "灯塔<b>亮</b>了 light", Look(Color(1), 20, true)},
        {"markup taken as it stands", "灯塔<b>亮</b>了 light", plain, false},
        {"a larger scale", "灯塔<b>亮</b>了 light", plain, true, 2},
        {"wrapped", "灯塔<b>亮</b>了 light", plain, true, 1, 45},
        {"another text", "灯塔暗了", plain},
        {"empty", "", Look(Color(1), 32, false)},
    };
    GuiContext& g = GuiContext::Get();
    TextLayoutCache cache;
    // Twice round, so that the second round reads back what the first laid out.
    for (int round = 0; round < 2; ++round)
        for (const Ask& ask : asks) {
            // The reference is compared before the next Get, so the test does not rely on it
            // staying valid.
            const LaidText& kept = cache.Get(ask.text, ask.base, ask.rich, g.fonts, ask.pixelsPerUnit, ask.wrapWidth);
            // The base size is passed by itself because an empty text has no characters to take a
            // line height from.
            const LaidText fresh = TextLayout::Lay(RichText::Parse(ask.text, ask.base, ask.rich), g.fonts,
                                                   ask.pixelsPerUnit, ask.wrapWidth, ask.base.size);
            ExpectSame(kept, fresh, ask.what);
        }
}

/*
 * Checks the colours and the drawing of the shared UI skin. SetNight blends the colour tokens and
 * the themed styles between day and night, so the tests move that blend and read the tokens back,
 * or run one GUI frame and inspect the quads left in Gui::Batch(). The fixture rebuilds the skin
 * for each test, which therefore starts from day colours. Counts of nine quads recur because a
 * paper is drawn as a three by three grid of slices.
 */
#include "ui/kit/ui_skin.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/gui/gui_batch.h"
#include "engine/gui/gui_test_fonts.h"
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class UiSkinTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        UiSkin::ResetForTests();
        UiSkin::Ensure();
    }
    void TearDown() override {
        UiSkin::ResetForTests();
        GuiTest::TearDown();
    }
};

// The default tolerance is a little less than one step of an 8-bit channel, 1 / 255 or about
// 0.0039.
void ExpectColor(Color actual, Color expected, float tolerance = 0.003f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The textures the last paint pass drew, in order, one entry per quad.
std::vector<const Texture*> QuadTextures() {
    std::vector<const Texture*> out;
    // One command may cover several quads of the same texture, so counting commands would give
    // fewer entries than slices.
    for (const GuiDrawCommand& c : Gui::Batch().commands)
        for (std::uint32_t i = 0; i < c.quadCount; ++i) out.push_back(c.texture);
    return out;
}

}  // namespace

TEST_F(UiSkinTest, NightBlendsEveryTokenAndRecoloursThemedStyles) {
    const Color dayText = UiSkin::Text;
    UiSkin::SetNight(1, false);
    ExpectColor(UiSkin::Text, UiSkin::Hex(0xF1EADB));
    ExpectColor(UiSkin::PaperTint(), Color(0.36f, 0.40f, 0.56f, 1));
    // Styles hold their own copies of the colours, so they have to follow the tokens, in the hover
    // state as well as the normal one.
    ExpectColor(UiSkin::Body.normal.textColor, UiSkin::Hex(0xF1EADB));
    ExpectColor(UiSkin::ButtonGold.hover.textColor, UiSkin::Hex(0xFFE6DA));

    UiSkin::SetNight(0.5f, false);
    // The blend is a plain average per channel at 0.5.
    const Color mid = (dayText + UiSkin::Hex(0xF1EADB)) * 0.5f;
    ExpectColor(UiSkin::Text, mid);
    // Out of range blends are clamped.
    UiSkin::SetNight(2, false);
    EXPECT_EQ(UiSkin::Night(), 1);
    UiSkin::SetNight(-1, false);
    EXPECT_EQ(UiSkin::Night(), 0);
    // After full night and back the token must match its first value, which works only if the
    // blend starts from stored day colours and not from the token as it stands.
    ExpectColor(UiSkin::Text, dayText);
}

TEST_F(UiSkinTest, AnUnchangedBlendLeavesTokensAloneUnlessForced) {
    UiSkin::SetNight(0.5f, false);
    UiSkin::Accent = Color(0, 1, 0, 1);  // A screen scribbled on a token.
    // The same blend without force returns with the tokens untouched, so the scribbled green
    // survives.
    UiSkin::SetNight(0.5f, false);
    ExpectColor(UiSkin::Accent, Color(0, 1, 0, 1));
    // Forcing writes the tokens again even at an equal blend. The red channel becomes (0xB8 +
    // 0xF0) / 2 = (184 + 240) / 2 = 212.
    UiSkin::SetNight(0.5f, true);
    ExpectColor(UiSkin::Accent, (UiSkin::Hex(0xB85A45) + UiSkin::Hex(0xF0A080)) * 0.5f);
}

TEST_F(UiSkinTest, NightOfMapsTokensKeepsLightColoursAndLightensDarkOnes) {
    // The token is recognised by its colour whatever its alpha, and the caller's alpha of 0.3 is
    // carried over.
    ExpectColor(UiSkin::NightOf(UiSkin::Hex(0xB85A45, 0.3f)), UiSkin::Hex(0xF0A080, 0.3f));
    ExpectColor(UiSkin::NightOf(Color(1)), Color(1));
    // Brightness is turned round for colours that are no token: 0.2 goes to 0.88, while the
    // brighter 0.4 of the red below goes only to 0.81.
    const Color grey = UiSkin::NightOf(Color(0.2f, 0.2f, 0.2f, 1));
    ExpectColor(grey, Color(0.88f, 0.88f, 0.88f, 1));
    // A dark saturated red keeps its hue and loses saturation.
    const Color red = UiSkin::NightOf(Color(0.4f, 0, 0, 1));
    EXPECT_GT(red.r, red.g);
    // Equal green and blue mean that the hue is still pure red.
    EXPECT_NEAR(red.g, red.b, 0.001f);
    EXPECT_NEAR(red.r, 0.81f, 0.001f);
}

TEST_F(UiSkinTest, ColoredWritesTheNightAdjustedColourWithoutAlpha) {
    EXPECT_EQ(UiSkin::Colored("abc", UiSkin::Accent), "<color=#B85A45>abc</color>");
    UiSkin::SetNight(1, false);
    // The day accent is passed in, yet the tag holds its night counterpart. The tag has six
    // digits, so the alpha of 0.2 is lost.
    EXPECT_EQ(UiSkin::Colored("abc", UiSkin::Hex(0xB85A45, 0.2f)), "<color=#F0A080>abc</color>");
}

TEST_F(UiSkinTest, AClonedStyleThemedFromItsBaseKeepsTheTrueDayColours) {
    UiSkin::SetNight(1, false);
    GuiStyle clone = UiSkin::Body;  // Already in night colours.
    // Naming the base lets the clone take over the day colours known for Body instead of the night
    // colours it was copied with.
    UiSkin::Themed(clone, &UiSkin::Body);
    GuiStyle careless = UiSkin::Body;
    // Without a base the present night colours are taken for the day ones, so returning to day
    // does not bring back 0x4A3F35.
    UiSkin::Themed(careless);
    UiSkin::SetNight(0, false);
    ExpectColor(clone.normal.textColor, UiSkin::Hex(0x4A3F35));
    EXPECT_NE(careless.normal.textColor, UiSkin::Hex(0x4A3F35));
}

TEST_F(UiSkinTest, EnsureAtNightBuildsFromDayColoursAndKeepsTheBlend) {
    UiSkin::SetNight(1, false);
    UiSkin::Panel.normal.background.reset();  // The panel's paper was lost: a rebuild is due.
    UiSkin::Ensure();
    EXPECT_EQ(UiSkin::Night(), 1);
    ExpectColor(UiSkin::Title.normal.textColor, UiSkin::Hex(0xF1EADB));
    // Had the rebuild taken night colours as its starting point, this return to day would leave
    // the title light.
    UiSkin::SetNight(0, false);
    ExpectColor(UiSkin::Title.normal.textColor, UiSkin::Hex(0x4A3F35));
}

TEST_F(UiSkinTest, ThePanelTakesItsTallPaperWhenNarrowerThanItsAspect) {
    const Texture* normal = UiSkin::PartOf(UiSkin::Panel)->tex.get();
    const Texture* tall = UiSkin::Load("ui_panel_tall").get();
    // If both names led to the same texture, the comparisons below could not tell which paper was
    // chosen.
    ASSERT_NE(normal, tall);
    auto drawn = [](const Rect& r) {
        Gui::RunFrame([&] { UiSkin::Paper(r, UiSkin::Panel); });
        return QuadTextures();
    };
    // 239 by 100 is a ratio of 2.39 and takes the tall paper; 240 by 100 is 2.40 and keeps the
    // normal one. Nine equal entries also show that all slices come from one paper.
    EXPECT_EQ(drawn(Rect(0, 0, 239, 100)), std::vector<const Texture*>(9, tall));
    EXPECT_EQ(drawn(Rect(0, 0, 240, 100)), std::vector<const Texture*>(9, normal));
}

TEST_F(UiSkinTest, NineSliceClampsCornersAndSkipsEmptyCells) {
    // Smaller than two corners: the corners meet and the middle row and column vanish.
    const UiSkin::PaperPart small{UiSkin::White, 4, 10};
    // A corner of 10 is cut to half the side, 3, so two corners fill the 6 in both directions and
    // only the four corner cells remain.
    Gui::RunFrame([&] { UiSkin::DrawNine(Rect(10, 10, 6, 6), small, Color(1)); });
    EXPECT_EQ(QuadTextures().size(), 4u);
    // The corner is again 3, from the shorter side. The width keeps 8 - 6 = 2 for a middle column
    // and the height keeps nothing: three columns by two rows.
    Gui::RunFrame([&] { UiSkin::DrawNine(Rect(10, 10, 8, 6), small, Color(1)); });
    EXPECT_EQ(QuadTextures().size(), 6u) << "only the middle row vanishes";
    const UiSkin::PaperPart& part = *UiSkin::PartOf(UiSkin::Button);
    // Corners land on whole pixels under a fractional UI scale.
    Gui::RunFrame([&] {
        // Under this scale 10.3 falls on pixel 14.11, so whole positions can come only from
        // DrawNine rounding after the matrix is applied.
        Gui::matrix = glm::scale(Mat4(1), Vec3(1.37f, 1.37f, 1));
        UiSkin::DrawNine(Rect(10.3f, 10.3f, 120, 40), part, Color(1));
    });
    for (const GuiVertex& v : Gui::Batch().vertices) {
        EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x));
        EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
    }
}

TEST_F(UiSkinTest, AMissingPaperWarnsOnceAndDrawsFlatWhite) {
    int warnings = 0;
    Log::SetListener([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Warning && line.find("缺 UI 贴图 ui_nowhere") != std::string_view::npos) ++warnings;
    });
    const UiSkin::PaperPart part = UiSkin::MakePart("ui_nowhere", 0.25f, 0.25f);
    // The listener refers to the local counter, so it must be taken off before the test ends.
    Log::SetListener(nullptr);
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(part.tex, UiSkin::White);
    // The corner is measured on the texture actually used, here the white fallback, and not on the
    // missing one.
    EXPECT_FLOAT_EQ(part.cornerPx, static_cast<float>(UiSkin::White->Width()) * 0.25f);
    // The kit's own paper is there for every part the skin builds.
    for (const GuiStyle* s : {&UiSkin::Panel, &UiSkin::PanelSoft, &UiSkin::Card, &UiSkin::Pill, &UiSkin::Button,
                              &UiSkin::ButtonGold, &UiSkin::Tooltip})
        EXPECT_NE(UiSkin::PartOf(*s)->tex, UiSkin::White);
}

TEST_F(UiSkinTest, IconsAreCachedAndAMissingOneIsNull) {
    EXPECT_EQ(UiSkin::Icon(""), nullptr);
    EXPECT_EQ(UiSkin::Icon("icon_nowhere"), nullptr);
    ASSERT_NE(UiSkin::Icon("icon_wood"), nullptr);
    // Starts as true so that the false below must come from DrawIcon.
    bool drew = true;
    Gui::RunFrame([&] { drew = UiSkin::DrawIcon(Rect(0, 0, 40, 40), "icon_nowhere"); });
    EXPECT_FALSE(drew);
    EXPECT_TRUE(Gui::Batch().commands.empty());
    // A later registration is not seen: the miss was cached.
    Resources::Add<Texture>("UI/icon_nowhere", std::make_shared<Texture>(4, 4));
    EXPECT_EQ(UiSkin::Icon("icon_nowhere"), nullptr);
    Resources::Remove("UI/icon_nowhere");
}

TEST_F(UiSkinTest, BarsKeepTheirFillAtLeastAsWideAsHigh) {
    EXPECT_FLOAT_EQ(UiSkin::BarFill(Rect(0, 0, 20, 10), 0.1f).width, 10);
    EXPECT_FLOAT_EQ(UiSkin::BarFill(Rect(0, 0, 200, 10), 1.5f).width, 200);
    EXPECT_FLOAT_EQ(UiSkin::BarFill(Rect(0, 0, 200, 4), 0.1f).width, 20);
    auto quads = [](float k, Color back, float height) {
        Gui::RunFrame([&] { UiSkin::DrawBar(Rect(0, 0, 200, height), k, Color(1, 0, 0, 1), back); });
        return QuadTextures().size();
    };
    // A share this close to zero draws no fill, even though BarFill would widen it to the bar's
    // height.
    EXPECT_EQ(quads(0.0005f, Color(1), 12), 9u) << "the track alone";
    // A fully transparent track is skipped rather than drawn invisibly.
    EXPECT_EQ(quads(0.5f, Color(0), 12), 9u) << "the fill alone";
    EXPECT_EQ(quads(0.5f, Color(1), 12), 18u);
    EXPECT_EQ(quads(0.5f, Color(1), 4), 2u) << "flat rectangles below 6";
}

TEST_F(UiSkinTest, GlyphBadgesSizeTheirGlyphAndPickAReadableColour) {
    Gui::RunFrame([&] { UiSkin::DrawGlyph(Rect(0, 0, 40, 40), "木", Color(1, 0.9f, 0.6f, 1)); });
    // The size is written into the shared Glyph style, so it can still be read after the frame and
    // changes with the next badge.
    EXPECT_EQ(UiSkin::Glyph.fontSize, 22);
    ASSERT_FALSE(Gui::Batch().vertices.empty());
    // The glyph is drawn over its badge, so the last vertex belongs to it. The light badge gets
    // the dark text colour and the dark one below gets white.
    ExpectColor(Gui::Batch().vertices.back().color, UiSkin::Text);
    Gui::RunFrame([&] { UiSkin::DrawGlyph(Rect(0, 0, 30, 30), "石", Color(0.2f, 0.3f, 0.4f, 1)); });
    ExpectColor(Gui::Batch().vertices.back().color, Color(1));
    // With an icon that loads, only the icon is drawn.
    Gui::RunFrame([&] { UiSkin::DrawGlyph(Rect(0, 0, 30, 30), "木", Color(1), std::nullopt, "icon_wood"); });
    EXPECT_EQ(QuadTextures(), std::vector<const Texture*>{UiSkin::Icon("icon_wood")});
}

TEST_F(UiSkinTest, RadialProgressLightsTheRoundedShareOfDots) {
    const Color on(1, 0, 0, 1);
    const Color off(0, 0, 1, 1);
    Gui::RunFrame([&] { UiSkin::DrawRadialProgress(Vec2(100, 100), 20, 0.25f, on, off, 10, 4); });
    const auto& v = Gui::Batch().vertices;
    ASSERT_EQ(v.size(), 40u);
    int lit = 0;
    // Looks at the first vertex of each quad, since a dot has one colour throughout.
    for (std::size_t i = 0; i < v.size(); i += 4) lit += v[i].color == on ? 1 : 0;
    EXPECT_EQ(lit, 2) << "2.5 rounds to even";
    // The first dot sits at twelve o'clock.
    EXPECT_NEAR((v[0].position.x + v[2].position.x) / 2, 100, 0.01f);
    // GUI y grows downward, so the top of a ring of radius 20 around y 100 is at 80. The middle
    // between opposite corners 0 and 2 is the dot's centre.
    EXPECT_NEAR((v[0].position.y + v[2].position.y) / 2, 80, 0.01f);
    // No dots at all must draw nothing, even at full progress.
    Gui::RunFrame([&] { UiSkin::DrawRadialProgress(Vec2(100, 100), 20, 1, on, off, 0, 4); });
    EXPECT_TRUE(Gui::Batch().vertices.empty());
}

TEST_F(UiSkinTest, DimIsWarmByDayAndDeepBlueAtNight) {
    UiSkin::SetNight(0.5f, false);
    ExpectColor(UiSkin::DimTint(1), Color(0.535f, 0.525f, 0.53f, 0.85f));
    UiSkin::SetNight(1, false);
    // The strength scales the alpha only: 0.6 * 0.85 = 0.51.
    ExpectColor(UiSkin::DimTint(0.6f), Color(0.12f, 0.14f, 0.23f, 0.51f));
}

TEST_F(UiSkinTest, ShadowLabelsHaloWithoutColourTagsAndRecordTheTextOnce) {
    // Only complete colour tags go; bold tags stay because they change the shape of the halo's
    // glyphs. In the last case the inner tag is cut out and the outer brackets remain as text.
    const struct {
        const char* marked;
        const char* plain;
    } strips[] = {
        {"<b>一</b><color=#FF0000>红</color>字", "<b>一</b>红字"},
        {"<color=red><color=#00FF00>绿</color></color>", "绿"},
        // Not colour tags, or not closed: drawn as they stand.
        {"3 < 4 <colour> </col> <", "3 < 4 <colour> </col> <"},
        {"红<color=#FF0000", "红<color=#FF0000"},
        {"<<color>>", "<>"},
    };
    for (const auto& s : strips) EXPECT_EQ(UiSkin::StripColorTags(s.marked), s.plain) << s.marked;
    Gui::RunFrame([&] { UiSkin::ShadowLabel(Rect(0, 0, 300, 40), "获得 <color=#C8402F>木</color>", UiSkin::Rich); });
    ASSERT_EQ(Gui::Texts().size(), 1u);
    EXPECT_EQ(Gui::Texts()[0].text, "获得 木");
    // Seven copies were drawn; the halo is paper white, never the red of the word.
    const Color red = UiSkin::Hex(0xC8402F);
    int redVertices = 0;
    for (const GuiVertex& v : Gui::Batch().vertices) redVertices += v.color == red ? 1 : 0;
    // A glyph has four vertices. Had the halo kept the colour tag, each of its copies would add
    // four more red ones.
    EXPECT_EQ(redVertices, 4) << "the one red glyph of the text itself";
}

TEST_F(UiSkinTest, OperationsPutTheTintBack) {
    Gui::RunFrame([&] {
        // A tint other than white shows the difference between putting the old value back and
        // resetting to the default.
        Gui::color = Color(0.5f, 0.5f, 0.5f, 1);
        UiSkin::DrawGlow(Rect(0, 0, 10, 10), Color(1));
        UiSkin::DrawCircle(Rect(0, 0, 10, 10), Color(1, 0, 0, 1));
        UiSkin::DrawDisc(Rect(0, 0, 10, 10), Color(0, 1, 0, 1));
        // A height of 3 is below 6, so this goes through the flat rectangles instead of the nine
        // slices.
        UiSkin::DrawBar(Rect(0, 0, 100, 3), 0.5f, Color(1), Color(1));
        UiSkin::DrawDim(1);
        UiSkin::DrawFrame(Rect(0, 0, 40, 40), Color(0, 0, 1, 1));
        EXPECT_EQ(Gui::color, Color(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(Gui::backgroundColor, Color(1));
        EXPECT_EQ(Gui::matrix, Mat4(1));
    });
}

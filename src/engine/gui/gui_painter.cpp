/*
 * Turns the draw calls of the paint pass into textured quads in the context's batch of vertices,
 * indices and draw commands. Gui's draw functions pick a style state and pass rectangles in GUI
 * coordinates to GuiPainter, which applies the current transform and appends four corners at a
 * time. Text goes through laid glyphs and the glyph atlas, and growing the atlas rewrites texture
 * coordinates that are already in the batch. The transform, clip, batch and text records are
 * shared through GuiContext, so the order of calls is the order of painting.
 */
#include "engine/gui/gui_painter.h"

#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_context.h"
#include "engine/gui/utf8_text.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace {

// Controls are drawn at this fraction of their alpha while the GUI is disabled.
constexpr float DisabledAlpha = 0.5f;
// Texts fainter than this are not visible, and the play-test driver must not find them.
constexpr float VisibleAlpha = 0.02f;
// The underline sits this far below the baseline and is this thick, as fractions of the pixel size.
constexpr float UnderlineOffset = 0.12f;
constexpr float UnderlineThickness = 0.07f;
// A matrix whose off-diagonal terms are below this keeps glyphs on whole pixels.
constexpr float AxisAlignedEpsilon = 1e-5f;

// Four separate points rather than a Rect, because a transform may rotate the quad.
struct Corners {
    Vec2 p[4];  // Top left, top right, bottom right, bottom left.
};

// Blanks take up advance but need no bitmap, so they are kept away from the atlas. U+3000 is the
// full-width ideographic space.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\n' || c == U'\t' || c == U'\u3000';
}

// Appends one quad whose corners are already transformed, or drops it when it is fully transparent
// or its bounds miss the clip.
void Emit(const Corners& c, const Texture* texture, const Rect& uv, Color color, bool text) {
    GuiContext& g = GuiContext::Get();
    if (g.pass != GuiPass::Paint || color.a <= 0) return;
    // Zero stands for no clip. A real clip cannot be mistaken for it, because an empty clip
    // rectangle returns before anything is emitted.
    Vec4 clip(0);
    if (const std::optional<Rect>& cr = g.Clip()) {
        if (cr->width <= 0 || cr->height <= 0) return;
        // After a rotation any corner can be the outermost, so the bounds run over all four. The
        // test is coarse: a rotated quad whose bounds touch the clip is still emitted.
        Rect bounds = Rect::MinMax(
            std::min({c.p[0].x, c.p[1].x, c.p[2].x, c.p[3].x}), std::min({c.p[0].y, c.p[1].y, c.p[2].y, c.p[3].y}),
            std::max({c.p[0].x, c.p[1].x, c.p[2].x, c.p[3].x}), std::max({c.p[0].y, c.p[1].y, c.p[2].y, c.p[3].y}));
        if (!bounds.Overlaps(*cr)) return;
        clip = Vec4(cr->x, cr->y, cr->width, cr->height);
    }
    GuiBatch& batch = g.batch;
    // Only the last command may be extended, which keeps the painting order: quads with textures
    // A, B, A make three commands, not two.
    if (batch.commands.empty() || batch.commands.back().texture != texture || batch.commands.back().clip != clip ||
        batch.commands.back().text != text) {
        GuiDrawCommand command;
        command.texture = texture;
        command.clip = clip;
        command.text = text;
        command.firstIndex = static_cast<std::uint32_t>(batch.indices.size());
        batch.commands.push_back(command);
    }
    // Read before the vertices are added. With 8 vertices in the batch the new quad gets 8 to 11
    // and the indices 8, 9, 10, 8, 10, 11.
    auto base = static_cast<std::uint32_t>(batch.vertices.size());
    Vec2 uvs[4] = {{uv.x, uv.y}, {uv.XMax(), uv.y}, {uv.XMax(), uv.YMax()}, {uv.x, uv.YMax()}};
    for (int i = 0; i < 4; ++i) batch.vertices.push_back(GuiVertex{c.p[i], uvs[i], color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) batch.indices.push_back(base + i);
    batch.commands.back().indexCount += 6;
}

Corners Transformed(const Rect& r) {
    Mat4 m = GuiContext::Get().Transform();
    Corners c;
    Vec2 local[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    for (int i = 0; i < 4; ++i) c.p[i] = Vec2(m * Vec4(local[i], 0, 1));
    return c;
}

// When several flags are set, active wins over hover and hover over focused, within the on or the
// off set of states.
const GuiStyleState& PickState(const GuiStyle& s, bool hover, bool active, bool on, bool focused) {
    if (on) {
        if (active) return s.onActive;
        if (hover) return s.onHover;
        if (focused) return s.onFocused;
        return s.onNormal;
    }
    if (active) return s.active;
    if (hover) return s.hover;
    if (focused) return s.focused;
    return s.normal;
}

// Returns the shift for the free space of a line. The space is negative when the line is too wide:
// centred text with -10 moves by -5 and sticks out equally on both sides.
float AlignX(TextAnchor a, float space) {
    switch (a) {
    case TextAnchor::UpperCenter:
    case TextAnchor::MiddleCenter:
    case TextAnchor::LowerCenter: return space * 0.5f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return space;
    default: return 0;
    }
}

float AlignY(TextAnchor a, float space) {
    switch (a) {
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight: return space * 0.5f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return space;
    default: return 0;
    }
}

}  // namespace

// Fetches a glyph's bitmap, rendering it through the callback if the cache asks for it. Returns
// null when no font was chosen for the character or the cache has no place for it, so callers must
// check.
const GlyphCache::Glyph* GuiContext::GlyphFor(const LaidText::Glyph& laid) {
    const FontSet::Choice& choice = laid.face;
    if (choice.font == nullptr) return nullptr;
    // Packs the fields side by side: code point in bits 0 to 20, pixel size from 21, face from 33,
    // embolden at 41. They stay distinct while the size is below 4096 and the face below 256.
    std::uint64_t key = static_cast<std::uint64_t>(laid.look.code) |
                        (static_cast<std::uint64_t>(laid.pixelSize) << 21) |
                        (static_cast<std::uint64_t>(choice.face) << 33) | (choice.embolden ? 1ull << 41 : 0);
    const Font* font = choice.font;
    // Must be read before Get, which may add rows to the atlas.
    const int rowsBefore = glyphs.AtlasRows();
    const GlyphCache::Glyph* glyph =
        glyphs.Get(key, [&] { return font->Render(laid.look.code, laid.pixelSize, choice.embolden); });
    // Vertical texture coordinates are fractions of the atlas height, so quads already batched
    // must shrink with it: growing from 512 to 1024 rows gives a factor of 0.5, and 0.8 becomes
    // 0.4.
    if (glyphs.AtlasRows() != rowsBefore)
        RescaleGlyphQuads(static_cast<float>(rowsBefore) / static_cast<float>(glyphs.AtlasRows()));
    if (glyph == nullptr && !warnedAtlasFull) {
        warnedAtlasFull = true;
        Log::Warning("The glyph atlas cannot hold every glyph of one frame; some characters are not drawn");
    }
    return glyph;
}

// Corrects the quads batched from the atlas so far; commands with another texture are left alone.
// Empty commands are skipped because they have no lowest or highest index to dereference.
void GuiContext::RescaleGlyphQuads(float factor) {
    const Texture* atlas = glyphs.Atlas().get();
    for (const GuiDrawCommand& command : batch.commands) {
        if (command.texture != atlas || command.indexCount == 0) continue;
        // A command's quads are the vertices between its lowest and highest index, and no other's.
        const auto first = batch.indices.begin() + command.firstIndex;
        const auto [low, high] = std::minmax_element(first, first + command.indexCount);
        // Walks vertices, not indices: each quad names two of its corners twice, and those would
        // be scaled twice.
        for (std::uint32_t v = *low; v <= *high; ++v) batch.vertices[v].uv.y *= factor;
    }
}

// Halves the alpha while the GUI is disabled, so 0.8 becomes 0.4; the colour channels stay as they
// are.
Color GuiPainter::Dim(Color c) {
    if (!Gui::enabled) c.a *= DisabledAlpha;
    return c;
}

// Rectangles with no area, or a negative one after padding was removed, draw nothing. A null
// texture is accepted and is used here for plain fills such as underlines.
void GuiPainter::Quad(const Rect& r, const Texture* texture, const Rect& uv, Color color, bool text) {
    if (r.width <= 0 || r.height <= 0) return;
    Emit(Transformed(r), texture, uv, color, text);
}

// The layout is computed and returned in whichever pass this is called, but origin is written only
// in the paint pass.
LaidText GuiPainter::Chars(const Rect& r, const std::vector<StyledChar>& chars, const GuiStyle& style, Color tint,
                           Vec2* origin, float scrollX, bool record) {
    GuiContext& g = GuiContext::Get();
    LaidText laid =
        TextLayout::Lay(chars, g.fonts, g.UnitScale(), style.wordWrap ? r.width : 0, style.EffectiveFontSize());
    Laid(r, laid, style, tint, origin, scrollX, record);
    return laid;
}

// Places the block vertically as a whole and each line horizontally by its own width, then emits
// glyph quads and underlines while collecting the visible characters for the text record.
void GuiPainter::Laid(const Rect& r, const LaidText& laid, const GuiStyle& style, Color tint, Vec2* origin,
                      float scrollX, bool record) {
    GuiContext& g = GuiContext::Get();
    if (g.pass != GuiPass::Paint) return;
    const float unit = g.UnitScale();
    record = record && Gui::recordTexts;
    const bool clipped = style.clipping == TextClipping::Clip;
    // Pushed before the transform and clip are read below, so both the quads and the record
    // respect it. The EndGroup at the end takes it off again, so no return may be added in
    // between.
    if (clipped) g.PushClip(r, Vec2(0));
    const float blockY = r.y + AlignY(style.alignment, r.height - laid.size.y);
    // The origin's x carries the scroll but not the alignment shift, which can differ from line to
    // line.
    if (origin != nullptr) *origin = Vec2(r.x - scrollX, blockY);
    const Mat4 m = g.Transform();
    // Rotation or shear shows up in these two terms; with either, rounding the pen would make
    // glyphs jitter along the slanted line.
    const bool axisAligned = std::abs(m[0][1]) < AxisAlignedEpsilon && std::abs(m[1][0]) < AxisAlignedEpsilon;
    const Texture* atlas = g.fontsLoaded ? g.glyphs.Atlas().get() : nullptr;

    Rect screen(0, 0, static_cast<float>(g.framebufferWidth), static_cast<float>(g.framebufferHeight));
    Rect visibleArea = g.Clip() ? g.Clip()->Intersect(screen) : screen;
    std::string seen;
    bool anySeen = false;
    Rect seenBounds;

    for (const LaidText::Glyph& glyph : laid.glyphs) {
        const LaidText::Line& line = laid.lines[static_cast<std::size_t>(glyph.line)];
        const float x = r.x + AlignX(style.alignment, r.width - line.width) - scrollX + glyph.x;
        const float top = blockY + line.top;
        const Color colour = glyph.look.color * tint;
        if (!IsBlank(glyph.look.code) && g.fontsLoaded) {
            if (const GlyphCache::Glyph* cached = g.GlyphFor(glyph); cached != nullptr && cached->width > 0) {
                Rect uv = Rect::MinMax(cached->uvMin.x, cached->uvMin.y, cached->uvMax.x, cached->uvMax.y);
                if (axisAligned) {
                    // The matrix moves only the pen, and the quad takes the bitmap's own pixel
                    // size. A pen at 10.4 rounds to 10, so a bitmap with left 2 starts at pixel 12
                    // and its texels fall on whole pixels. The bitmap's top counts upwards from
                    // the baseline while y grows downwards, hence the minus.
                    Vec2 pen = Vec2(m * Vec4(x, top + line.baseline, 0, 1));
                    pen = Vec2(std::round(pen.x), std::round(pen.y));
                    Vec2 p0 = pen + Vec2(static_cast<float>(cached->left), static_cast<float>(-cached->top));
                    Vec2 size(static_cast<float>(cached->width), static_cast<float>(cached->height));
                    Corners c{{p0, p0 + Vec2(size.x, 0), p0 + size, p0 + Vec2(0, size.y)}};
                    Emit(c, atlas, uv, colour, true);
                } else {
                    // Bitmap measures are pixels, and Transformed expects GUI units, so they are
                    // divided by the unit scale first.
                    Rect local(x + static_cast<float>(cached->left) / unit,
                               top + line.baseline - static_cast<float>(cached->top) / unit,
                               static_cast<float>(cached->width) / unit, static_cast<float>(cached->height) / unit);
                    Emit(Transformed(local), atlas, uv, colour, true);
                }
            }
        }
        // Spaces are underlined too, which keeps the line unbroken between words. It is at least
        // one pixel thick: a 5 pixel font gives 0.35, which rounds to 0 and is raised to 1.
        if (glyph.look.underline && glyph.look.code != U'\n') {
            float px = static_cast<float>(glyph.pixelSize);
            float thickness = std::max(1.0f, std::round(px * UnderlineThickness)) / unit;
            Quad(Rect(x, top + line.baseline + px * UnderlineOffset / unit, glyph.advance, thickness), nullptr,
                 Rect(0, 0, 1, 1), colour, false);
        }
        // A character counts as seen when the centre of its box is visible, so one cut by less
        // than half is still recorded. Blanks are included, and so are characters without a
        // bitmap.
        if (record) {
            Rect box = g.PixelBounds(Rect(x, top, glyph.advance, line.height));
            Vec2 centre = box.Center();
            if (visibleArea.Contains(centre)) {
                Utf8::Append(seen, glyph.look.code);
                seenBounds = anySeen ? Rect::MinMax(std::min(seenBounds.x, box.x), std::min(seenBounds.y, box.y),
                                                    std::max(seenBounds.XMax(), box.XMax()),
                                                    std::max(seenBounds.YMax(), box.YMax()))
                                     : box;
                anySeen = true;
            }
        }
    }
    if (record && anySeen && tint.a > VisibleAlpha) {
        GuiTextRecord text;
        text.text = std::move(seen);
        // Characters cut at the edge can reach past the visible area, so the bounds are trimmed to
        // it.
        text.rect = seenBounds.Intersect(visibleArea);
        text.depth = g.currentDepth;
        text.order = g.paintOrder++;
        g.texts.push_back(std::move(text));
    }
    if (clipped) Gui::EndGroup();
}

// Draws the background, then the image, then the text, so later parts lie on top.
void Gui::DrawStyle(const Rect& r, const GuiContent& content, const GuiStyle& style, bool hover, bool active, bool on,
                    bool focused) {
    if (CurrentPass() != GuiPass::Paint) return;
    const GuiStyleState& state = PickState(style, hover, active, on, focused);
    const GuiStyleState& normal = on ? style.onNormal : style.normal;
    // A state without a background borrows that of the normal state, or of onNormal when the
    // control is on. Text colour has no such fallback and comes from the picked state alone.
    const Texture* background = state.background ? state.background.get() : normal.background.get();
    if (background != nullptr) DrawNineSlice(r, background, style.border, GuiPainter::Dim(color * backgroundColor));
    Rect inner = style.padding.Remove(r);
    Color tint = GuiPainter::Dim(color * contentColor);
    if (content.image != nullptr) {
        Rect imageRect = inner;
        // Beside text the image gets a square at the left: in a 100 by 20 interior it takes 20
        // units and leaves 80 for the text.
        if (!content.text.empty()) imageRect.width = std::min(inner.width, inner.height);
        Color saved = color;
        color = tint;
        DrawTexture(imageRect, content.image, ScaleMode::ScaleToFit);
        color = saved;
        if (!content.text.empty()) {
            inner.x += imageRect.width;
            inner.width -= imageRect.width;
        }
    }
    if (!content.text.empty()) {
        StyledChar base;
        base.color = state.textColor;
        base.size = style.EffectiveFontSize();
        base.bold = style.fontStyle == FontStyle::Bold;
        GuiContext& g = GuiContext::Get();
        // The wrap width is the width left after the image, the same rectangle the text is then
        // drawn in. Zero means no wrapping.
        const LaidText& laid = g.laidTexts.Get(content.text, base, style.richText, g.fonts, g.UnitScale(),
                                               style.wordWrap ? inner.width : 0);
        GuiPainter::Laid(inner, laid, style, tint);
    }
}

// Stretches the texture, fits it whole inside the rectangle, or fills the rectangle by cropping. A
// positive imageAspect replaces the texture's own proportions.
void Gui::DrawTexture(const Rect& r, const Texture* texture, ScaleMode mode, float imageAspect) {
    if (CurrentPass() != GuiPass::Paint) return;
    Color tint = GuiPainter::Dim(color);
    if (texture == nullptr || mode == ScaleMode::StretchToFill) {
        GuiPainter::Quad(r, texture, Rect(0, 0, 1, 1), tint);
        return;
    }
    float aspect = imageAspect > 0
                       ? imageAspect
                       : static_cast<float>(texture->Width()) / static_cast<float>(std::max(texture->Height(), 1));
    float rectAspect = r.width / std::max(r.height, 1e-6f);
    if (mode == ScaleMode::ScaleToFit) {
        Rect fit = r;
        // A texture twice as wide as high in a 100 by 100 rectangle becomes 100 by 50, moved down
        // by 25.
        if (aspect > rectAspect) {
            fit.height = r.width / aspect;
            fit.y = r.y + (r.height - fit.height) * 0.5f;
        } else {
            fit.width = r.height * aspect;
            fit.x = r.x + (r.width - fit.width) * 0.5f;
        }
        GuiPainter::Quad(fit, texture, Rect(0, 0, 1, 1), tint);
        return;
    }
    // Cropping keeps the full rectangle and narrows the texture coordinates: the same 2 to 1
    // texture in a square shows its middle half, from 0.25 to 0.75.
    Rect uv(0, 0, 1, 1);
    if (aspect > rectAspect) {
        uv.width = rectAspect / aspect;
        uv.x = (1 - uv.width) * 0.5f;
    } else {
        uv.height = aspect / rectAspect;
        uv.y = (1 - uv.height) * 0.5f;
    }
    GuiPainter::Quad(r, texture, uv, tint);
}

void Gui::DrawTextureWithTexCoords(const Rect& r, const Texture* texture, const Rect& uv) {
    if (CurrentPass() != GuiPass::Paint) return;
    GuiPainter::Quad(r, texture, uv, GuiPainter::Dim(color));
}

void Gui::DrawNineSlice(const Rect& r, const Texture* texture, const RectOffset& border, Color tint) {
    if (CurrentPass() != GuiPass::Paint || r.width <= 0 || r.height <= 0) return;
    // The null test comes first because the texture's size is read below.
    if (texture == nullptr || (border.Horizontal() <= 0 && border.Vertical() <= 0)) {
        GuiPainter::Quad(r, texture, Rect(0, 0, 1, 1), tint);
        return;
    }
    const float tw = static_cast<float>(std::max(texture->Width(), 1));
    const float th = static_cast<float>(std::max(texture->Height(), 1));
    // Corners keep their size, unless the rectangle is too small for two of them.
    float fitX = border.Horizontal() > r.width ? r.width / border.Horizontal() : 1.0f;
    // Borders of 10 and 10 in a height of 10 give 0.5: each is drawn 5 high, and the middle row
    // has no height and is skipped.
    float fitY = border.Vertical() > r.height ? r.height / border.Vertical() : 1.0f;
    float xs[4] = {r.x, r.x + border.left * fitX, r.XMax() - border.right * fitX, r.XMax()};
    float ys[4] = {r.y, r.y + border.top * fitY, r.YMax() - border.bottom * fitY, r.YMax()};
    // The texture side uses the unscaled border, so squeezed corners show their whole image. A
    // border of 8 on a 32 pixel texture cuts at 0.25 and 0.75.
    float us[4] = {0, border.left / tw, 1 - border.right / tw, 1};
    float vs[4] = {0, border.top / th, 1 - border.bottom / th, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            Rect cell = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
            if (cell.width <= 0 || cell.height <= 0) continue;
            GuiPainter::Quad(cell, texture, Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1]), tint);
        }
}

// Boxes and labels do not react to the pointer, so they are drawn in the normal state.
void Gui::Box(const Rect& r, const GuiContent& content, const GuiStyle& style) {
    DrawStyle(r, content, style, false, false, false, false);
}

void Gui::Box(const Rect& r, const GuiContent& content) {
    Box(r, content, Skin().box);
}

void Gui::Label(const Rect& r, const GuiContent& content, const GuiStyle& style) {
    DrawStyle(r, content, style, false, false, false, false);
}

void Gui::Label(const Rect& r, const GuiContent& content) {
    Label(r, content, Skin().label);
}

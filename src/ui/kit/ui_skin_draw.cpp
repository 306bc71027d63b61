// The skin's texture makers and the drawing operations that screens use on top of it.

#include "engine/core/numbers.h"
#include "engine/gui/gui.h"
#include "engine/render/texture.h"
#include "ui/kit/ui_skin.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int GlowSize = 64;
// The midpoint of pixel indices 0 to 63, which makes the glow symmetric.
constexpr float GlowCentre = 31.5f;
constexpr float GlowHalf = 32;
constexpr float GlowExponent = 1.8f;
constexpr float GlyphRingAlpha = 0.45f;
constexpr float GlyphFontScale = 0.55f;
constexpr float LightBackground = 0.55f;
constexpr float ThickBar = 6;
constexpr float BarVisible = 0.001f;
constexpr float HaloAlpha = 0.85f;

float Luminance(Color c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

// Writes a pixel given in rows from the bottom, as the makers are written, into a texture whose rows
// run from the top.
void PutFromBottom(Texture& t, int x, int yFromBottom, Color c) {
    // Row 0 from the bottom lands on the last texture row, Height() - 1.
    t.SetPixel(x, t.Height() - 1 - yFromBottom, c);
}

}  // namespace

// Sets up sampling only; the caller fills the pixels. Clamping keeps the filter from mixing in the
// opposite edge when the texture is stretched.
std::shared_ptr<Texture> UiSkin::NewTex(int size, std::string name) {
    auto t = std::make_shared<Texture>(size, size, std::move(name));
    t->mipmaps = false;
    t->wrap = Texture::Wrap::Clamp;
    t->filter = Texture::Filter::Linear;
    return t;
}

std::shared_ptr<Texture> UiSkin::CircleTex(int size, Color fill, Color border, float borderWidth) {
    auto t = NewTex(size, "circle");
    const float h = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f - h, static_cast<float>(y) + 0.5f - h);
            // The distance to a circle half a pixel inside the texture's edge, negative within, so
            // the soft rim has room. At size 64 the radius is 31.5.
            const float d = glm::length(p) - (h - 0.5f);
            const float coverage = Math::Clamp01(0.5f - d);
            Color c = fill;
            c.a = fill.a * coverage;
            if (borderWidth > 0) {
                const float m = borderWidth / 2;
                // The ring lies just inside the rim. With width 3, m is 1.5 and the ring is full
                // for d from -3 to -1, fading to nothing at -4 and 0.
                const float ring = border.a * Math::Clamp01(m + 0.5f - std::fabs(d + m + 0.5f));
                // The larger alpha wins, so a ring never makes the fill beneath it more
                // transparent.
                const float a = std::max(c.a, ring);
                c = fill + (border - fill) * Math::Clamp01(ring);
                c.a = a;
            }
            PutFromBottom(*t, x, y, c);
        }
    }
    return t;
}

float UiSkin::RoundBoxSdf(Vec2 p, Vec2 half, float radius) {
    // q is measured from the box shrunk by the radius. With half 19.5 and radius 14, the point
    // (19.5, 0) gives q = (14, -5.5) and distance 14 - 14 = 0, on the edge; the centre gives -5.5
    // - 14 = -19.5.
    const Vec2 q = glm::abs(p) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::shared_ptr<Texture> UiSkin::RoundRect(int size, float radius, Color top, Color bottom, Color border,
                                           float borderWidth, float inset) {
    auto t = NewTex(size, "round_rect");
    const float h = static_cast<float>(size) / 2;
    const Vec2 half(h - 0.5f);
    for (int y = 0; y < size; ++y) {
        // Row 0 is the bottom here, so it takes the bottom colour. The size must be above 1, or
        // this divides by zero.
        const Color base =
            bottom + (top - bottom) * Math::Clamp01(static_cast<float>(y) / static_cast<float>(size - 1));
        for (int x = 0; x < size; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f - h, static_cast<float>(y) + 0.5f - h);
            const float m = Math::Clamp01(0.5f - RoundBoxSdf(p, half, radius));
            Color c = base;
            c.a = m * base.a;
            if (borderWidth > 0) {
                // The border is centred on an outline moved inward by inset, whose radius shrinks
                // along with it but not below 1.
                const float b =
                    Math::Clamp01(borderWidth / 2 + 0.5f -
                                  std::fabs(RoundBoxSdf(p, half - Vec2(inset), std::max(1.0f, radius - inset))));
                // Multiplying by the shape's coverage m keeps the border from spilling past the
                // outer edge.
                const float k = m * border.a * b;
                const float a = std::max(c.a, k);
                c = base + (border - base) * Math::Clamp01(k);
                c.a = a;
            }
            PutFromBottom(*t, x, y, c);
        }
    }
    return t;
}

void UiSkin::DrawGlow(const Rect& r, Color c) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    // Built on first paint and kept. It is symmetric, so its rows need no flipping as in the other
    // makers.
    if (!Glow) {
        Glow = NewTex(GlowSize, "glow");
        for (int j = 0; j < GlowSize; ++j) {
            for (int i = 0; i < GlowSize; ++i) {
                const float u = std::fabs((static_cast<float>(i) - GlowCentre) / GlowHalf);
                const float v = std::fabs((static_cast<float>(j) - GlowCentre) / GlowHalf);
                // The fourth-power distance makes the glow a rounded square rather than a circle:
                // halfway along an axis s is 0.5 and alpha about 0.29, while at (0.5, 0.5) s is
                // 0.59 and alpha about 0.20.
                const float s = std::pow(std::pow(u, 4.0f) + std::pow(v, 4.0f), 0.25f);
                Glow->SetPixel(i, j, Color(1, 1, 1, std::pow(Math::Clamp01(1 - s), GlowExponent)));
            }
        }
    }
    const Color saved = Gui::color;
    // Replaces the current tint instead of multiplying it, so a fade set by the caller has to be
    // in c already.
    Gui::color = c;
    Gui::DrawTexture(r, Glow.get());
    Gui::color = saved;
}

void UiSkin::DrawDisc(const Rect& r, std::optional<Color> tint) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    Ensure();
    const Color saved = Gui::color;
    Gui::color = saved * tint.value_or(Color(1)) * PaperTint();
    Gui::DrawTexture(r, disc ? disc.get() : Circle.get(), ScaleMode::ScaleToFit);
    Gui::color = saved;
}

// Needs Circle from an earlier Ensure, as it does not build the skin itself. The same holds for
// CircleRing in the next method.
void UiSkin::DrawCircle(const Rect& r, Color c) {
    const Color saved = Gui::color;
    Gui::color = c;
    Gui::DrawTexture(r, Circle.get());
    Gui::color = saved;
}

void UiSkin::DrawRingOutline(const Rect& r, Color c) {
    const Color saved = Gui::color;
    Gui::color = c;
    Gui::DrawTexture(r, CircleRing.get());
    Gui::color = saved;
}

void UiSkin::DrawGlyph(const Rect& r, std::string_view glyph, Color bg, std::optional<Color> text,
                       std::string_view icon) {
    // DrawIcon reports false without drawing when the icon is missing, and the glyph then takes
    // its place.
    if (!icon.empty() && DrawIcon(r, icon)) return;
    DrawCircle(r, bg);
    Color ring = Pencil;
    ring.a = GlyphRingAlpha;
    DrawRingOutline(r, ring);
    // Written into the shared Glyph style and left there, as each call sets its own size: height
    // 32 gives 17.6, rounded to 18.
    Glyph.fontSize = static_cast<float>(Numbers::RoundToEven(GlyphFontScale * r.height));
    const Color colour = text.value_or(Luminance(bg) > LightBackground ? Text : Color(1));
    const Color previous = Glyph.normal.textColor;
    Glyph.normal.textColor = colour;
    Gui::Label(r, GuiContent(std::string(glyph)), Glyph);
    // Put back because Glyph is a themed style, and its recoloured text must survive for other
    // users.
    Glyph.normal.textColor = previous;
}

void UiSkin::DrawRadialProgress(Vec2 center, float radius, float k, Color on, Color off, int dots, float dotSize) {
    // Also guards the division by dots below.
    if (dots <= 0) return;
    // With k 0.3 and 12 dots this is 3.6, so 4 dots are lit.
    const int lit = Numbers::RoundToEven(Math::Clamp01(k) * static_cast<float>(dots));
    const Color saved = Gui::color;
    for (int i = 0; i < dots; ++i) {
        // Angle 0 points right, so a quarter turn is taken off to start at the top; y grows
        // downward, which makes rising angles run clockwise. Of 12 dots, number 3 sits at three
        // o'clock.
        const float angle = static_cast<float>(i) * 2 * Math::Pi / static_cast<float>(dots) - Math::Pi / 2;
        const Vec2 p = center + radius * Vec2(std::cos(angle), std::sin(angle));
        Gui::color = i < lit ? on : off;
        Gui::DrawTexture(Rect(p.x - dotSize / 2, p.y - dotSize / 2, dotSize, dotSize), Dot.get());
    }
    Gui::color = saved;
}

Rect UiSkin::BarFill(const Rect& r, float k) {
    const float k01 = Math::Clamp01(k);
    // A thick fill is at least as wide as it is high, leaving room for its rounded ends: a 100 x
    // 10 bar at 0.05 gets width 10, not 5. A thin bar keeps the exact 5.
    if (r.height >= ThickBar) return Rect(r.x, r.y, std::max(r.height, r.width * k01), r.height);
    return Rect(r.x, r.y, r.width * k01, r.height);
}

void UiSkin::DrawBar(const Rect& r, float k, Color fill, Color back) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    // BarFill returns a visible stub even at k = 0 for thick bars, so an empty bar has to skip the
    // fill here.
    const bool showFill = k > BarVisible && fill.a > 0;
    if (r.height >= ThickBar) {
        Ensure();
        // On a thick bar back only decides whether the track shows; the track's colour comes from
        // the GUI tint and the paper tint.
        if (back.a > 0) DrawNine(r, trackPart, Gui::color);
        if (showFill) DrawNine(BarFill(r, k), fillPart, fill * Gui::color);
        return;
    }
    const Color saved = Gui::color;
    Gui::color = back;
    if (back.a > 0) Gui::DrawTexture(r, White.get());
    Gui::color = fill;
    if (showFill) Gui::DrawTexture(BarFill(r, k), White.get());
    Gui::color = saved;
}

void UiSkin::DrawFrame(const Rect& r, Color c) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    const Color saved = Gui::backgroundColor;
    Gui::backgroundColor = c;
    Gui::Box(r, GuiContent(), Frame);
    Gui::backgroundColor = saved;
}

Color UiSkin::DimTint(float alpha) {
    const float n = Math::Clamp01(night);
    // Runs from (0.95, 0.91, 0.83) by day to (0.12, 0.14, 0.23) at full night, with opacity capped
    // at 0.85 for alpha 1.
    return {0.95f - 0.83f * n, 0.91f - 0.77f * n, 0.83f - 0.60f * n, 0.85f * alpha};
}

void UiSkin::DrawDim(float alpha) {
    const Mat4 savedMatrix = Gui::matrix;
    const Color saved = Gui::color;
    Gui::color = DimTint(alpha);
    // The identity matrix keeps a caller's scale or offset from shifting the wash, so the
    // rectangle is the screen itself.
    Gui::matrix = Mat4(1);
    Gui::DrawTexture(Rect(0, 0, Gui::ScreenWidth(), Gui::ScreenHeight()), White.get());
    Gui::matrix = savedMatrix;
    Gui::color = saved;
}

// Turns "<color=#FF0000>Hi</color> <b>" into "Hi <b>": only tags whose name starts with lower-case
// "color" go, and other markup stays.
std::string UiSkin::StripColorTags(std::string_view text) {
    // A tag is "<color...>" or "</color...>" up to the first '>'; an opening with no '>' after it stays.
    constexpr std::string_view Name = "color";
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('<', i);
        if (open == std::string_view::npos) break;
        std::size_t name = open + 1;
        if (name < text.size() && text[name] == '/') ++name;
        const std::size_t close =
            text.substr(name, Name.size()) == Name ? text.find('>', name + Name.size()) : std::string_view::npos;
        plain.append(text.substr(i, open - i));
        if (close == std::string_view::npos) {
            // Not a complete colour tag, so the bracket is kept as text and the search resumes
            // right after it, where a real tag may still follow.
            plain += '<';
            i = open + 1;
        } else {
            i = close + 1;
        }
    }
    if (i < text.size()) plain.append(text.substr(i));
    return plain;
}

void UiSkin::ShadowLabel(const Rect& r, std::string_view text, const GuiStyle& style) {
    // Labels only paint; the layout and input passes of every frame would make the halo for nothing.
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    GuiStyle halo = style;
    halo.normal.textColor = PaperWhite;
    // Scaled by the text's own alpha, so the halo fades out together with the text.
    halo.normal.textColor.a = HaloAlpha * style.normal.textColor.a;
    // Colour tags would override the halo's colour. In a style without rich text they are visible
    // characters, so they stay and the halo matches the text.
    const GuiContent haloText(style.richText ? StripColorTags(text) : std::string(text));
    // The halo only decorates the text, so the recorded texts hold it once.
    const bool recording = Gui::recordTexts;
    Gui::recordTexts = false;
    // Drawn before the text so that the label itself lies on top.
    for (Vec2 o : HaloOffsets) Gui::Label(Rect(r.x + o.x, r.y + o.y, r.width, r.height), haloText, halo);
    Gui::recordTexts = recording;
    Gui::Label(r, GuiContent(std::string(text)), style);
}

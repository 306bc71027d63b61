/*
 * Layers the sky back to front: shade, mist, beams, then the lamp's glow and its core. Three
 * textures are computed pixel by pixel on first use and kept for later draws; the glow one serves
 * mist, lamp and outside callers, differing only in rectangle and colour. Motion depends solely on
 * the time passed in, so no animation state is kept between frames.
 */
#include "platform/gate/gate_backdrop.h"

#include "engine/gui/gui.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int BeamWidth = 256;
constexpr int BeamHeight = 64;
constexpr int GlowSize = 128;
constexpr int ShadeHeight = 256;
constexpr int MistBands = 4;
constexpr float BeamDegreesPerSecond = 22;
constexpr float BeamThickness = 140;

struct Textures {
    std::shared_ptr<Texture> beam, glow, shade;
};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

/// The beam fades along its length and spreads as it goes: narrow at the lamp, wide and faint far away.
std::shared_ptr<Texture> PaintBeam() {
    auto texture = std::make_shared<Texture>(BeamWidth, BeamHeight, "Gate/Beam");
    for (int x = 0; x < BeamWidth; ++x) {
        const float u = static_cast<float>(x) / (BeamWidth - 1);
        const float fade = std::pow(1 - u, 1.4f);
        // Grows from about 0.008 at the lamp to 0.35 at the far end, where the fade has already
        // reached 0 and hides the cut-off edge.
        const float spread = (u * 0.85f + 0.15f) * (u * 0.85f + 0.15f) * 0.35f;
        for (int y = 0; y < BeamHeight; ++y) {
            const float c = (static_cast<float>(y) - 31.5f) / 32;
            texture->SetPixel(x, y, Color(1, 0.93f, 0.72f, fade * std::exp(-c * c / spread)));
        }
    }
    return texture;
}

std::shared_ptr<Texture> PaintGlow() {
    auto texture = std::make_shared<Texture>(GlowSize, GlowSize, "Gate/Glow");
    const float centre = (GlowSize - 1) / 2.0f;
    for (int y = 0; y < GlowSize; ++y)
        for (int x = 0; x < GlowSize; ++x) {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            // The clamp must come before the power: a corner lies about 90 from the centre, giving
            // roughly -0.4, and a negative base with a fractional exponent is NaN.
            texture->SetPixel(x, y, Color(1, 1, 1, std::pow(Clamp01(1 - d / (GlowSize / 2.0f)), 2.2f)));
        }
    return texture;
}

/// Darker at the top and bottom than just above the middle, where the title stands.
std::shared_ptr<Texture> PaintShade() {
    auto texture = std::make_shared<Texture>(1, ShadeHeight, "Gate/Shade");
    for (int y = 0; y < ShadeHeight; ++y) {
        // Zero at 0.45 of the height, 1 at the last row and about 0.82 at row 0, so alpha runs
        // from 0.55 up to 0.92.
        const float t = std::abs(static_cast<float>(y) / (ShadeHeight - 1) - 0.45f) / 0.55f;
        texture->SetPixel(0, y, Color(0.035f, 0.06f, 0.12f, Clamp01(std::pow(t, 1.3f)) * 0.37f + 0.55f));
    }
    return texture;
}

Textures& Get() {
    static Textures textures;
    // The beam stands for all three, which are filled together.
    if (!textures.beam) {
        textures.beam = PaintBeam();
        textures.glow = PaintGlow();
        textures.shade = PaintShade();
    }
    return textures;
}

void Tex(const Rect& r, const Texture* texture, Color color) {
    const Color before = Gui::color;
    Gui::color = color;
    Gui::DrawTexture(r, texture);
    Gui::color = before;
}

}  // namespace

void GateBackdrop::Draw(float w, float h, Vec2 lamp, float now) {
    if (Gui::CurrentPass() != GuiPass::Paint) return;
    Textures& t = Get();
    Tex(Rect(0, 0, w, h), t.shade.get(), Color(1));

    const float band = 1.4f * w;
    // x is a band's right edge, so both ends of the cycle are off screen: with w = 1000 it spans 0
    // to 1000 at x = 2400, shifted right by w, and the jump back to 0 goes unseen.
    const float wrap = band + w;
    for (int i = 0; i < MistBands; ++i) {
        const float fi = static_cast<float>(i);
        float x = std::fmod(260 * fi + now * (3 * fi + 6), wrap);
        // fmod keeps the sign of a negative time.
        if (x < 0) x += wrap;
        Tex(Rect(x - band, (0.2f * fi + 0.18f) * h - 0.08f * h, band, 0.16f * h), t.glow.get(),
            Color(0.75f, 0.82f, 0.95f, 0.06f));
    }

    for (const float offset : {0.0f, 180.0f}) {
        const Mat4 before = Gui::matrix;
        Gui::matrix = Gui::matrix * Gui::RotateAbout(BeamDegreesPerSecond * now + offset, lamp);
        // The texture's narrow end sits on the pivot, so the beam swings about the lamp.
        Tex(Rect(lamp.x, lamp.y - BeamThickness / 2, 0.95f * std::max(w, h), BeamThickness), t.beam.get(),
            Color(1, 1, 1, 0.32f));
        Gui::matrix = before;
    }

    // Ranges from 0.7 to 1, so the glow breathes between 224 and 320 units.
    const float e = 0.85f + 0.15f * std::sin(2.2f * now);
    const float glow = 320 * e;
    Tex(Rect(lamp.x - glow / 2, lamp.y - glow / 2, glow, glow), t.glow.get(), Color(1, 0.80f, 0.45f, 0.35f));
    constexpr float Core = 92;
    Tex(Rect(lamp.x - Core / 2, lamp.y - Core / 2, Core, Core), t.glow.get(), Color(1, 0.95f, 0.80f, 0.9f));
}

void GateBackdrop::Glow(const Rect& r, Color color) {
    if (Gui::CurrentPass() == GuiPass::Paint) Tex(r, Get().glow.get(), color);
}

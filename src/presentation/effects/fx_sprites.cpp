/*
 * Paints the effect textures pixel by pixel. Each public method gives PaintSprite a small function
 * that turns a point in the -1..1 square into a colour, and PaintSprite calls it once per pixel
 * and returns the texture with mipmaps on. The shapes are built from distances to a centre or an
 * axis, and no state is kept between calls.
 */
#include "presentation/effects/fx_sprites.h"

#include "engine/core/math.h"
#include "engine/core/noise.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int SpriteSize = 64;
constexpr int LineLength = 8;
constexpr int LineAcross = 32;

// Glow: a tight bright core over a broad, slowly falling halo.
constexpr float GlowCoreWeight = 0.3f;
constexpr float GlowCoreFalloff = 10.0f;
constexpr float GlowHaloWeight = 0.36f;
constexpr float GlowHaloPower = 2.6f;

// Star: four rays that thin towards their tips, a small heart and a faint halo.
constexpr float StarRayBaseWidth = 0.05f;
constexpr float StarRayGrowth = 0.1f;
constexpr float StarRayPower = 1.3f;
constexpr float StarCoreWeight = 0.85f;
constexpr float StarCoreFalloff = 28.0f;
constexpr float StarHaloWeight = 0.22f;
constexpr float StarHaloPower = 3.0f;

// Smoke: a centre lobe and a ring of smaller lobes, broken up by noise, shaded lighter on top.
constexpr int SmokeLobes = 6;
constexpr float SmokeLobeDistance = 0.36f;
constexpr float SmokeLobeRadius = 0.42f;
constexpr float SmokeCentreRadius = 0.58f;
constexpr float SmokeNoiseScale = 5.0f;
constexpr float SmokeNoiseWeight = 0.35f;
constexpr float SmokeEdgeStart = 0.82f;
constexpr float SmokeShadeLow = 0.82f;
constexpr float SmokeMaxAlpha = 0.9f;

// Dust: nearly solid to half its radius, then a smooth fall to the edge.
constexpr float DustSolidFraction = 0.5f;

// Line: a soft band whose heart is full and whose edges fall away smoothly.
constexpr float LineCoreHalfWidth = 0.18f;

/// Centre-relative coordinates of a pixel, -1..1 on both axes with y up.
Vec2 Centred(int x, int y, int width, int height) {
    // The added half samples pixel centres, which keeps sprites symmetric: at width 64 the first
    // column lies at -0.984 and the last at 0.984.
    const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
    return {u * 2 - 1, 1 - v * 2};
}

// Falls smoothly from 1 at distance 0 to 0 at `radius` and beyond, with 0.5 half way. The radius
// must be above zero.
float Soft(float distance, float radius) {
    const float t = Math::Clamp01(1 - distance / radius);
    return t * t * (3 - 2 * t);
}

template <typename Paint>
std::shared_ptr<Texture> PaintSprite(int width, int height, const char* name, Paint paint) {
    auto texture = std::make_shared<Texture>(width, height, name);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) texture->SetPixel(x, y, paint(Centred(x, y, width, height)));
    texture->mipmaps = true;
    return texture;
}

}  // namespace

std::shared_ptr<Texture> FxSprites::SoftGlow() {
    return PaintSprite(SpriteSize, SpriteSize, "FxGlow", [](Vec2 p) {
        // Corner pixels lie further than 1 from the centre. Without the cap, 1 - r would go
        // negative there and pow with a fractional exponent would give NaN.
        const float r = std::min(glm::length(p), 1.0f);
        const float core = GlowCoreWeight * std::exp(-r * r * GlowCoreFalloff);
        const float halo = GlowHaloWeight * std::pow(1 - r, GlowHaloPower);
        return Color(1, 1, 1, Math::Clamp01(core + halo));
    });
}

std::shared_ptr<Texture> FxSprites::Star() {
    return PaintSprite(SpriteSize, SpriteSize, "FxStar", [](Vec2 p) {
        auto ray = [](float along, float across) {
            const float reach = Math::Clamp01(1 - std::abs(along));
            // The width term runs from 0.15 at the centre to 0.05 at the tip, where reach, and so
            // the ray, is zero.
            const float width = StarRayBaseWidth + StarRayGrowth * reach;
            const float q = across / width;
            return std::pow(reach, StarRayPower) * std::exp(-q * q);
        };
        const float r = std::min(glm::length(p), 1.0f);
        // Swapping the axes gives the upright ray, and taking the larger keeps the crossing from
        // counting twice.
        const float rays = std::max(ray(p.x, p.y), ray(p.y, p.x));
        const float core = StarCoreWeight * std::exp(-r * r * StarCoreFalloff);
        const float halo = StarHaloWeight * std::pow(1 - r, StarHaloPower);
        return Color(1, 1, 1, Math::Clamp01(rays + core + halo));
    });
}

std::shared_ptr<Texture> FxSprites::Smoke() {
    return PaintSprite(SpriteSize, SpriteSize, "FxSmoke", [](Vec2 p) {
        float density = Soft(glm::length(p), SmokeCentreRadius);
        for (int i = 0; i < SmokeLobes; ++i) {
            const float angle = 2 * Math::Pi * static_cast<float>(i) / SmokeLobes;
            const Vec2 centre(std::cos(angle) * SmokeLobeDistance, std::sin(angle) * SmokeLobeDistance);
            // The maximum merges lobes without bright seams where they overlap. The ring ends at
            // 0.36 + 0.42 = 0.78, inside the border.
            density = std::max(density, Soft(glm::length(p - centre), SmokeLobeRadius));
        }
        const float noise = Noise::Perlin((p.x + 1) * SmokeNoiseScale, (p.y + 1) * SmokeNoiseScale);
        // The factor is 0.65 + 0.7 * noise, so noise of 0.5 changes nothing. It can lift density
        // above 1, hence the later clamp.
        density *= 1 - SmokeNoiseWeight + SmokeNoiseWeight * noise * 2;
        const float edge = Soft(std::max(glm::length(p) - SmokeEdgeStart, 0.0f), 1 - SmokeEdgeStart);
        const float shade = Math::Lerp(SmokeShadeLow, 1.0f, Math::Clamp01(p.y * 0.5f + 0.5f));
        return Color(shade, shade, shade, SmokeMaxAlpha * Math::Clamp01(density) * edge);
    });
}

std::shared_ptr<Texture> FxSprites::Dust() {
    return PaintSprite(SpriteSize, SpriteSize, "FxDust", [](Vec2 p) {
        const float r = glm::length(p);
        // At r = 0.75 the fall is 0.25 of a possible 0.5, so alpha is 0.5.
        const float fall = std::max(r - DustSolidFraction, 0.0f);
        return Color(1, 1, 1, Soft(fall, 1 - DustSolidFraction));
    });
}

std::shared_ptr<Texture> FxSprites::Line() {
    return PaintSprite(LineLength, LineAcross, "FxLine", [](Vec2 p) {
        // Zero inside the core, 1 at the edge: at y = 0.59 it is 0.41 / 0.82 = 0.5.
        const float d = std::max(std::abs(p.y) - LineCoreHalfWidth, 0.0f) / (1 - LineCoreHalfWidth);
        return Color(1, 1, 1, Soft(d, 1));
    });
}

#include "app/game_icon.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using glm::vec2;
using glm::vec4;

/// Samples a side of each pixel, so the edges are smooth at every size.
constexpr int Samples = 4;
constexpr float CornerRadius = 0.18F;
constexpr float Horizon = 0.63F;
constexpr vec2 Lamp{0.5F, 0.325F};

constexpr vec4 SkyTop{0.12F, 0.16F, 0.34F, 1};
constexpr vec4 SkyMiddle{0.36F, 0.34F, 0.58F, 1};
constexpr vec4 SkyLow{0.96F, 0.68F, 0.55F, 1};
constexpr vec4 SeaNear{0.16F, 0.30F, 0.46F, 1};
constexpr vec4 SeaFar{0.33F, 0.48F, 0.62F, 1};
constexpr vec4 Grass{0.55F, 0.76F, 0.45F, 1};
constexpr vec4 Sand{0.80F, 0.66F, 0.48F, 1};
constexpr vec4 Rock{0.52F, 0.45F, 0.42F, 1};
constexpr vec4 Wall{0.97F, 0.95F, 0.90F, 1};
constexpr vec4 Band{0.84F, 0.36F, 0.33F, 1};
constexpr vec4 Iron{0.20F, 0.21F, 0.26F, 1};
constexpr vec4 LampLight{1.0F, 0.88F, 0.52F, 1};
constexpr vec4 BeamLight{1.0F, 0.92F, 0.66F, 1};

constexpr std::array<vec2, 6> Stars{
    {{0.22F, 0.16F}, {0.34F, 0.09F}, {0.78F, 0.13F}, {0.86F, 0.27F}, {0.67F, 0.21F}, {0.15F, 0.32F}}};

bool InRoundedSquare(vec2 p) {
    const vec2 inner = glm::clamp(p, vec2(CornerRadius), vec2(1 - CornerRadius));
    return glm::distance(p, inner) <= CornerRadius;
}

/// Lays a colour over another with the given cover.
vec4 Over(vec4 below, vec4 above, float cover) {
    return glm::mix(below, above, glm::clamp(cover, 0.0F, 1.0F));
}

vec4 Sky(float y) {
    const float t = y / Horizon;
    return t < 0.55F ? glm::mix(SkyTop, SkyMiddle, t / 0.55F) : glm::mix(SkyMiddle, SkyLow, (t - 0.55F) / 0.45F);
}

vec4 Sea(vec2 p) {
    const float depth = (p.y - Horizon) / (1 - Horizon);
    vec4 sea = glm::mix(SeaFar, SeaNear, depth);
    // A few long, soft glints of the sky on the water.
    const float ripple = std::sin((p.y * 58) + (std::sin(p.x * 9) * 1.5F));
    if (ripple > 0.93F) sea = Over(sea, SkyLow, 0.35F * (1 - depth));
    return sea;
}

/// The beam: a wedge from the lamp towards the upper left that fades with distance.
float BeamCover(vec2 p) {
    const vec2 direction = glm::normalize(vec2(-0.82F, -0.35F));
    const vec2 offset = p - Lamp;
    const float along = glm::dot(offset, direction);
    if (along <= 0) return 0;
    const float across = std::abs((offset.x * direction.y) - (offset.y * direction.x));
    const float halfWidth = 0.015F + (along * 0.2F);
    if (across > halfWidth) return 0;
    return 0.55F * (1 - (across / halfWidth)) * std::max(0.0F, 1 - (along / 0.75F));
}

/// The island: a low hex-cut slab of rock and sand with a grassy top.
vec4 Island(vec2 p, vec4 colour) {
    const vec2 centre{0.5F, 0.69F};
    const vec2 d = glm::abs(p - centre);
    const float topHalfWidth = 0.30F;
    const float topHalfHeight = 0.055F;
    // A flattened hexagon: the slanted sides meet at the left and right tips.
    const auto inHex = [&](vec2 q, float halfWidth, float halfHeight) {
        return q.y <= halfHeight && q.x <= halfWidth - ((q.y / halfHeight) * halfWidth * 0.3F);
    };
    if (inHex(d - vec2(0, 0.035F), topHalfWidth * 0.97F, topHalfHeight) && p.y > centre.y) {
        colour = Over(colour, p.y > centre.y + 0.06F ? Rock : Sand, 1);
    }
    if (inHex(d, topHalfWidth, topHalfHeight)) colour = Over(colour, Grass, 1);
    return colour;
}

/// The lighthouse: a tapering white tower with red bands, an iron gallery, the lamp and a red cap.
vec4 Lighthouse(vec2 p, vec4 colour) {
    const float baseY = 0.70F;
    const float topY = 0.385F;
    if (p.y >= topY && p.y <= baseY) {
        const float t = (p.y - topY) / (baseY - topY);
        const float halfWidth = glm::mix(0.045F, 0.068F, t);
        if (std::abs(p.x - Lamp.x) <= halfWidth) {
            const bool band = (t > 0.22F && t < 0.36F) || (t > 0.58F && t < 0.72F);
            vec4 wall = band ? Band : Wall;
            // The side away from the sunset is in shade.
            if (p.x > Lamp.x + (halfWidth * 0.35F)) wall *= vec4(0.82F, 0.82F, 0.9F, 1);
            colour = wall;
        }
    }
    if (p.y >= 0.365F && p.y < topY && std::abs(p.x - Lamp.x) <= 0.068F) colour = Iron;
    if (p.y >= 0.29F && p.y < 0.365F && std::abs(p.x - Lamp.x) <= 0.04F) {
        colour = std::abs(p.x - Lamp.x) > 0.032F ? Iron : LampLight;
    }
    const float capHalfWidth = 0.055F * std::max(0.0F, (p.y - 0.235F) / 0.055F);
    if (p.y >= 0.235F && p.y < 0.29F && std::abs(p.x - Lamp.x) <= capHalfWidth) colour = Band;
    return colour;
}

vec4 Scene(vec2 p) {
    vec4 colour = p.y < Horizon ? Sky(p.y) : Sea(p);
    for (const vec2 star : Stars) {
        if (glm::distance(p, star) < 0.008F) colour = Over(colour, Wall, 0.9F);
    }
    colour = Over(colour, BeamLight, BeamCover(p));
    colour = Island(p, colour);
    colour = Lighthouse(p, colour);
    const float glow = std::max(0.0F, 1 - (glm::distance(p, Lamp) / 0.14F));
    return Over(colour, LampLight, glow * glow * 0.8F);
}

}  // namespace

std::vector<std::uint8_t> GameIcon::Paint(int size) {
    size = std::max(size, 1);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    const float step = 1.0F / static_cast<float>(size * Samples);
    const auto toByte = [](float v) { return static_cast<std::uint8_t>(std::lround(glm::clamp(v, 0.0F, 1.0F) * 255)); };
    std::size_t at = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Colour summed over the samples inside the square; its alpha is how many were inside.
            vec4 sum{0};
            for (int sy = 0; sy < Samples; ++sy) {
                for (int sx = 0; sx < Samples; ++sx) {
                    const vec2 p{(static_cast<float>((x * Samples) + sx) + 0.5F) * step,
                                 (static_cast<float>((y * Samples) + sy) + 0.5F) * step};
                    if (InRoundedSquare(p)) sum += vec4(glm::vec3(Scene(p)), 1);
                }
            }
            const float inside = std::max(sum.a, 1.0F);
            pixels[at++] = toByte(sum.r / inside);
            pixels[at++] = toByte(sum.g / inside);
            pixels[at++] = toByte(sum.b / inside);
            pixels[at++] = toByte(sum.a / static_cast<float>(Samples * Samples));
        }
    }
    return pixels;
}

/*
 * Rasterises shapes given as distance functions into a float RGBA buffer and turns it into an
 * 8-bit texture. The shape and gradient helpers return closures that hold their arguments by
 * value, so they can be nested freely; a fill then evaluates the whole nest once per pixel. Fills
 * blend over what earlier calls left, and grain changes only what is painted by then, so call
 * order decides the picture. Making a texture copies the buffer and leaves the canvas usable.
 */
#include "ui/kit/ui_canvas.h"

#include "engine/core/noise.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

// Starts fully transparent, so whatever is never filled stays see-through in the texture.
UiCanvas::UiCanvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), Color(0)) {}

void UiCanvas::Fill(const Sdf& shape, Color color, float soft) {
    Fill(
        shape, [color](Vec2) { return color; }, soft);
}

void UiCanvas::Fill(const Sdf& shape, const Paint& paint, float soft) {
    // Keeps the division below away from zero; a softness of 0 gives a hard edge.
    soft = std::max(soft, 0.001f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // The fade is centred on the edge. With soft 1, distances of -0.5, 0 and 0.5 give 1,
            // 0.5 and 0; with soft 4 the fade runs from -2 to 2, so a blurred shape also spreads
            // outward.
            const float coverage = Math::Clamp01(0.5f - shape(p) / soft);
            if (coverage <= 0) continue;
            const Color src = paint(p);
            const float a = src.a * coverage;
            Color& dst =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            const float outA = a + dst.a * (1 - a);
            if (outA <= 0) continue;
            // Colours are stored without alpha multiplied in, hence the division by the new alpha.
            // Over an empty pixel the result is the source colour itself, so soft edges do not
            // darken.
            const Vec3 rgb = (Vec3(src) * a + Vec3(dst) * dst.a * (1 - a)) / outA;
            dst = Color(rgb, outA);
        }
    }
}

// Subtracting w grows the shape outward, and this larger shape is painted whole before the fill
// goes on top. A translucent fill would therefore let the outline's colour show through.
void UiCanvas::Outlined(const Sdf& shape, Color fill, Color outline, float w) {
    Fill([shape, w](Vec2 p) { return shape(p) - w; }, outline);
    Fill(shape, fill);
}

void UiCanvas::Grain(float amount, float scale, float seed) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color& c =
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
            if (c.a <= 0) continue;
            const float n = Noise::Perlin(static_cast<float>(x) * scale + seed, static_cast<float>(y) * scale - seed);
            // Noise of 0.5 leaves the colour alone, 0 gives 1 - amount and 1 gives 1 + amount. One
            // factor for all three channels keeps the hue, apart from channels that hit the clamp.
            const float k = 1 + amount * (n - 0.5f) * 2;
            c = Color(glm::clamp(Vec3(c) * k, Vec3(0), Vec3(1)), c.a);
        }
    }
}

std::shared_ptr<Texture> UiCanvas::ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>(width, height, name);
    t->filter = Texture::Filter::Linear;
    // Clamping stops linear filtering at the border from blending in the opposite edge.
    t->wrap = Texture::Wrap::Clamp;
    t->mipmaps = false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Color& c = pixels[i];
        // Clamped before the cast, so a value outside 0..1 cannot wrap around in a byte; 0.5
        // becomes 128.
        for (int k = 0; k < 4; ++k)
            rgba[i * 4 + static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(std::lround(Math::Clamp01(c[k]) * 255));
    }
    t->SetPixels(std::move(rgba));
    return t;
}

UiCanvas::Sdf UiCanvas::Circle(Vec2 centre, float radius) {
    return [=](Vec2 p) { return glm::length(p - centre) - radius; };
}

UiCanvas::Sdf UiCanvas::Ring(Vec2 centre, float radius, float w) {
    return [=](Vec2 p) { return std::fabs(glm::length(p - centre) - radius) - w / 2; };
}

// `half` is the full half size with the rounded corners included. The point is turned back by the
// angle in place of turning the box.
UiCanvas::Sdf UiCanvas::Box(Vec2 centre, Vec2 half, float radius, float degrees) {
    const float a = -degrees * Math::Deg2Rad;
    const float c = std::cos(a);
    const float s = std::sin(a);
    return [=](Vec2 p) {
        Vec2 d = p - centre;
        d = Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        // Measures to a box smaller by the radius, then takes the radius off again. With half (9,
        // 7) and radius 2.5, a point 10 to the right gives q = (3.5, -4.5) and a distance of 1.
        const Vec2 q = glm::abs(d) - half + Vec2(radius);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

UiCanvas::Sdf UiCanvas::Capsule(Vec2 a, Vec2 b, float radius) {
    return [=](Vec2 p) {
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // Clamping to the segment rounds the ends; when both ends coincide, t = 0 makes it a
        // circle.
        const float t = len2 > 0 ? Math::Clamp01(glm::dot(p - a, ab) / len2) : 0;
        return glm::length(p - (a + ab * t)) - radius;
    };
}

// Needs at least three points, with no two neighbours equal, since each edge's squared length is a
// divisor. Winding does not matter and notches are fine, as in a star.
UiCanvas::Sdf UiCanvas::Polygon(std::vector<Vec2> points) {
    return [pts = std::move(points)](Vec2 p) {
        float d = glm::dot(p - pts[0], p - pts[0]);
        float sign = 1;
        // j trails i by one and starts at the last point, which closes the outline.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 e = pts[j] - pts[i];
            const Vec2 w = p - pts[i];
            const Vec2 b = w - e * Math::Clamp01(glm::dot(w, e) / glm::dot(e, e));
            d = std::min(d, glm::dot(b, b));
            const bool c1 = p.y >= pts[i].y;
            const bool c2 = p.y < pts[j].y;
            const bool c3 = e.x * w.y > e.y * w.x;
            // Flips for each edge that the row through p crosses on one side of it; an odd number
            // of flips means inside and leaves the sign negative.
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    };
}

// The start should not be below -180 degrees, because angles are only ever raised to reach it. The
// end may pass 360: in an arc from 170 to 400, a point at 30 degrees becomes 390 and lies on the
// stroke.
UiCanvas::Sdf UiCanvas::Arc(Vec2 centre, float radius, float w, float fromDegrees, float toDegrees) {
    const float a0 = fromDegrees * Math::Deg2Rad;
    const float a1 = toDegrees * Math::Deg2Rad;
    return [=](Vec2 p) {
        const Vec2 d = p - centre;
        float a = std::atan2(d.y, d.x);
        while (a < a0) a += 2 * Math::Pi;
        if (a <= a1) return std::fabs(glm::length(d) - radius) - w / 2;
        const Vec2 e0 = centre + radius * Vec2(std::cos(a0), std::sin(a0));
        const Vec2 e1 = centre + radius * Vec2(std::cos(a1), std::sin(a1));
        // Outside the sweep the nearer end point counts, which gives the stroke round caps.
        return std::min(glm::length(p - e0), glm::length(p - e1)) - w / 2;
    };
}

UiCanvas::Sdf UiCanvas::Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

UiCanvas::Sdf UiCanvas::Subtract(Sdf a, Sdf cut) {
    return [a = std::move(a), cut = std::move(cut)](Vec2 p) { return std::max(a(p), -cut(p)); };
}

// The larger distance wins. Near a corner of the cut this is less than the true distance, so an
// outline around it comes out pointed, not rounded.
UiCanvas::Sdf UiCanvas::Intersect(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), b(p)); };
}

// Rows beyond the range keep the end colours, and alpha is blended as well. If bottom is not below
// top, the top colour is used throughout.
UiCanvas::Paint UiCanvas::Vertical(Color topColor, Color bottomColor, float top, float bottom) {
    return [=](Vec2 p) {
        const float t = bottom > top ? Math::Clamp01((p.y - top) / (bottom - top)) : 0;
        return topColor + (bottomColor - topColor) * t;
    };
}

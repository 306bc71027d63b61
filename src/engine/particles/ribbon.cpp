#include "engine/particles/ribbon.h"

#include "engine/render/dynamic_geometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Points closer than this to the one before add nothing and would have no direction.
constexpr float MinPointGap = 1e-5f;
// A sharp fold would push a mitred corner out without bound; past this many half widths it is cut off.
constexpr float MaxMiterScale = 4.0f;
// Below this sideways turn (the sine of the corner angle) a corner is straight and needs no rounding.
constexpr float MinTurnForRounding = 1e-3f;
// Below this, two directions of an arc are taken as pointing straight apart.
constexpr float MinArcSpread = 1e-3f;

/// What one build writes in world space, with the facing it needs to wind its triangles.
class Writer {
public:
    Writer(const Ribbon::Style& ribbonStyle, DynamicBatch& target) : style(ribbonStyle), batch(target) {}

    std::uint32_t Vertex(Vec3 position, float u, float v, Color color) {
        Vec3 world = Vec3(style.toWorld * Vec4(position, 1));
        return batch.AddVertex(world, Vec2(u, v), color);
    }

    /// The points' space direction in world space, for Triangle.
    Vec3 Direction(Vec3 local) const { return Vec3(style.toWorld * Vec4(local, 0)); }

    /// A triangle wound clockwise as seen from the side that the world direction `toward` points to.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 toward) {
        Vec3 pa = batch.vertices[a].position;
        Vec3 pb = batch.vertices[b].position;
        Vec3 pc = batch.vertices[c].position;
        if (glm::dot(glm::cross(pb - pa, pc - pa), toward) < 0) std::swap(b, c);
        batch.AddTriangle(a, b, c);
    }

    void Quad(std::uint32_t leftA, std::uint32_t rightA, std::uint32_t leftB, std::uint32_t rightB, Vec3 toward) {
        Triangle(leftA, leftB, rightB, toward);
        Triangle(leftA, rightB, rightA, toward);
    }

private:
    const Ribbon::Style& style;
    DynamicBatch& batch;
};

/// The side of a band running along `direction` and facing `toward`; any perpendicular when they are parallel.
Vec3 SideOf(Vec3 direction, Vec3 toward) {
    Vec3 side = Math::Normalize(glm::cross(direction, toward));
    if (side != Vec3(0)) return side;
    Vec3 other = std::abs(direction.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    return Math::Normalize(glm::cross(direction, other));
}

/// Turns unit vector `from` toward unit vector `to` by a share of the angle between them, around the
/// way through `through` when they point apart.
Vec3 Arc(Vec3 from, Vec3 to, Vec3 through, float share) {
    float cosine = std::clamp(glm::dot(from, to), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    // Vectors that point nearly apart leave only rounding error across them, which would give the arc a
    // random plane; the given way round is used instead.
    Vec3 rest = to - from * cosine;
    Vec3 across = glm::length(rest) > MinArcSpread ? Math::Normalize(rest) : through;
    return from * std::cos(angle * share) + across * std::sin(angle * share);
}

/// A rounded end: a fan from one side round through `outward` to the other. `toward` is in world space.
void AddCap(Writer& out, const Ribbon::Point& p, Vec3 side, Vec3 outward, Vec3 toward, int count) {
    std::uint32_t center = out.Vertex(p.position, p.u, 0.5f, p.color);
    float half = p.width * 0.5f;
    std::uint32_t previous = out.Vertex(p.position + side * half, p.u, 0, p.color);
    int steps = count + 1;
    for (int k = 1; k <= steps; ++k) {
        float share = static_cast<float>(k) / static_cast<float>(steps);
        Vec3 direction = Arc(side, -side, outward, share);
        std::uint32_t next = out.Vertex(p.position + direction * half, p.u, k == steps ? 1.0f : 0.5f, p.color);
        out.Triangle(center, previous, next, toward);
        previous = next;
    }
}

std::vector<std::uint32_t>& KeptScratch() {
    // Kept across builds so a steady line does not allocate; game code runs on the main thread only.
    static std::vector<std::uint32_t> kept;
    return kept;
}

}  // namespace

void Ribbon::Build(std::span<const Point> points, const Style& style, DynamicBatch& batch) {
    std::vector<std::uint32_t>& kept = KeptScratch();
    kept.clear();
    for (std::uint32_t i = 0; i < points.size(); ++i)
        if (kept.empty() || glm::length(points[i].position - points[kept.back()].position) > MinPointGap)
            kept.push_back(i);
    if (style.loop && kept.size() > 2 &&
        glm::length(points[kept.back()].position - points[kept.front()].position) <= MinPointGap)
        kept.pop_back();
    const std::size_t n = kept.size();
    if (n < 2) return;
    const bool loop = style.loop && n > 2;

    Writer out(style, batch);
    auto at = [&](std::size_t i) -> const Point& { return points[kept[(i + n) % n]]; };
    auto toward = [&](const Point& p) {
        if (!style.faceEye) return -style.axis;
        Vec3 t = Math::Normalize(style.eye - p.position);
        return t == Vec3(0) ? -style.axis : t;
    };

    // The pair of vertices that the last segment ends on; the first point opens it.
    std::uint32_t openLeft = 0;
    std::uint32_t openRight = 0;
    std::uint32_t firstLeft = 0;
    std::uint32_t firstRight = 0;
    Vec3 firstToward(0);

    for (std::size_t i = 0; i < n; ++i) {
        const Point& p = at(i);
        Vec3 facing = toward(p);
        Vec3 facingWorld = out.Direction(facing);
        float half = p.width * 0.5f;
        bool hasIn = loop || i > 0;
        bool hasOut = loop || i + 1 < n;
        Vec3 dirIn = hasIn ? Math::Normalize(p.position - at(i - 1).position) : Vec3(0);
        Vec3 dirOut = hasOut ? Math::Normalize(at(i + 1).position - p.position) : Vec3(0);

        std::uint32_t endLeft = 0;  // Where the incoming segment ends.
        std::uint32_t endRight = 0;
        std::uint32_t startLeft = 0;  // Where the outgoing segment starts.
        std::uint32_t startRight = 0;

        if (!hasIn || !hasOut) {
            Vec3 direction = hasOut ? dirOut : dirIn;
            Vec3 side = SideOf(direction, facing);
            endLeft = startLeft = out.Vertex(p.position + side * half, p.u, 0, p.color);
            endRight = startRight = out.Vertex(p.position - side * half, p.u, 1, p.color);
            if (style.capVertices > 0)
                AddCap(out, p, hasOut ? side : -side, hasOut ? -dirOut : dirIn, facingWorld, style.capVertices);
        } else {
            Vec3 sideIn = SideOf(dirIn, facing);
            Vec3 sideOut = SideOf(dirOut, facing);
            Vec3 miter = Math::Normalize(sideIn + sideOut);
            if (miter == Vec3(0)) miter = sideIn;
            float along = std::max(glm::dot(miter, sideIn), 1.0f / MaxMiterScale);
            Vec3 reach = miter * (half / along);
            float turn = glm::dot(dirOut, sideIn);
            if (style.cornerVertices <= 0 || std::abs(turn) < MinTurnForRounding) {
                endLeft = startLeft = out.Vertex(p.position + reach, p.u, 0, p.color);
                endRight = startRight = out.Vertex(p.position - reach, p.u, 1, p.color);
            } else {
                // The inner side keeps the mitred point; the outer side sweeps round the corner.
                bool innerLeft = turn > 0;
                float innerV = innerLeft ? 0.0f : 1.0f;
                float outerV = 1 - innerV;
                std::uint32_t inner = out.Vertex(p.position + (innerLeft ? reach : -reach), p.u, innerV, p.color);
                Vec3 outerFrom = innerLeft ? -sideIn : sideIn;
                Vec3 outerTo = innerLeft ? -sideOut : sideOut;
                std::uint32_t previous = out.Vertex(p.position + outerFrom * half, p.u, outerV, p.color);
                std::uint32_t outerStart = previous;
                int steps = style.cornerVertices + 1;
                for (int k = 1; k <= steps; ++k) {
                    float share = static_cast<float>(k) / static_cast<float>(steps);
                    Vec3 direction = Arc(outerFrom, outerTo, dirIn, share);
                    std::uint32_t next = out.Vertex(p.position + direction * half, p.u, outerV, p.color);
                    out.Triangle(inner, previous, next, facingWorld);
                    previous = next;
                }
                endLeft = innerLeft ? inner : outerStart;
                endRight = innerLeft ? outerStart : inner;
                startLeft = innerLeft ? inner : previous;
                startRight = innerLeft ? previous : inner;
            }
        }

        if (i == 0) {
            firstLeft = endLeft;
            firstRight = endRight;
            firstToward = facingWorld;
        } else {
            out.Quad(openLeft, openRight, endLeft, endRight, facingWorld);
        }
        openLeft = startLeft;
        openRight = startRight;
    }
    if (loop) out.Quad(openLeft, openRight, firstLeft, firstRight, firstToward);
}

/*
 * Builds the engine's five meshes in code and attaches them to new scene objects. The curved
 * shapes start as profiles of radius and height, which Lathe turns about the y axis and passes to
 * FlatBuilder as triangles; the cube feeds FlatBuilder directly and the quad is written out by
 * hand. WithLods makes a curved shape once for each level of detail and hangs the coarser meshes
 * on the finest. Get builds all five on its first call and returns the same shared meshes
 * afterwards, so changing one changes every object that uses it.
 */
#include "engine/render/primitives.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Facets around the axis and rings along it for each level of detail. Level 0 stays coarse because a
// software renderer manages about three million triangles a second.
struct Detail {
    int segments;
    int rings;
};
constexpr std::array<Detail, 4> SphereDetail{{{16, 10}, {10, 6}, {8, 5}, {6, 4}}};
constexpr std::array<Detail, 4> CylinderDetail{{{16, 1}, {10, 1}, {8, 1}, {6, 1}}};
constexpr std::array<Detail, 4> CapsuleDetail{{{16, 4}, {10, 3}, {8, 2}, {6, 2}}};
constexpr float Radius = 0.5f;

/// Flat-shaded triangles: every triangle has its own vertices and its face normal.
class FlatBuilder {
public:
    /// Adds a triangle facing away from inside, whatever order the corners come in.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Vec2 ua = Vec2(0), Vec2 ub = Vec2(0), Vec2 uc = Vec2(0)) {
        Vec3 face = glm::cross(b - a, c - a);
        // The squared length of the cross product is near zero when corners coincide, as they do
        // at a pole or cap centre where the radius is 0. Such a triangle has no direction to
        // normalise.
        if (glm::dot(face, face) < 1e-12f) return;
        // The vector from `inside` to the triangle's centre points outwards. A face normal that
        // opposes it means the corners run the wrong way, so two corners and their texture
        // coordinates change places together.
        if (glm::dot(face, (a + b + c) / 3.0f - inside) < 0) {
            std::swap(b, c);
            std::swap(ub, uc);
            face = -face;
        }
        Vec3 n = Math::Normalize(face);
        for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
            // The count before the push is the number of the vertex about to be added.
            indices.push_back(static_cast<std::uint32_t>(positions.size()));
            positions.push_back(p);
            normals.push_back(n);
            uvs.push_back(uv);
        }
    }

    // The arrays are moved into the mesh, so a builder makes one mesh and is then spent.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetUvs(std::move(uvs));
        mesh->SetIndices(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
};

/// Turns a profile of (radius, height) points, bottom to top, about the y axis.
std::shared_ptr<Mesh> Lathe(const std::vector<Vec2>& profile, int segments, std::string name) {
    FlatBuilder builder;
    // Each pair of neighbouring profile points makes one band. Writing `i + 1 < size()` gives an
    // empty profile no bands, where `size() - 1` would wrap round to a huge number.
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        Vec2 lo = profile[i], hi = profile[i + 1];
        // For a sloping or upright band the reference point is on the axis at mid height, so its
        // faces look away from the axis.
        Vec3 inside(0, (lo.y + hi.y) * 0.5f, 0);
        // A flat ring is a cap, whose inside is towards the middle of the shape.
        if (std::fabs(lo.y - hi.y) < 1e-6f) inside.y = lo.y > 0 ? lo.y - 1.0f : lo.y + 1.0f;
        for (int s = 0; s < segments; ++s) {
            float a0 = 2.0f * Math::Pi * static_cast<float>(s) / static_cast<float>(segments);
            float a1 = 2.0f * Math::Pi * static_cast<float>(s + 1) / static_cast<float>(segments);
            Vec3 p00(std::cos(a0) * lo.x, lo.y, std::sin(a0) * lo.x);
            Vec3 p01(std::cos(a1) * lo.x, lo.y, std::sin(a1) * lo.x);
            Vec3 p10(std::cos(a0) * hi.x, hi.y, std::sin(a0) * hi.x);
            Vec3 p11(std::cos(a1) * hi.x, hi.y, std::sin(a1) * hi.x);
            float u0 = static_cast<float>(s) / static_cast<float>(segments);
            // The last facet ends at u = 1 instead of returning to 0, so the texture does not run
            // backwards across the seam.
            float u1 = static_cast<float>(s + 1) / static_cast<float>(segments);
            // v follows the profile point's index, not its height: the cylinder's four points get
            // 0, 1/3, 2/3 and 1, so its side takes the middle third.
            float v0 = static_cast<float>(i) / static_cast<float>(profile.size() - 1);
            float v1 = static_cast<float>(i + 1) / static_cast<float>(profile.size() - 1);
            builder.Triangle(p00, p10, p11, inside, Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v1));
            builder.Triangle(p00, p11, p01, inside, Vec2(u0, v0), Vec2(u1, v1), Vec2(u1, v0));
        }
    }
    return builder.Build(std::move(name));
}

std::vector<Vec2> SphereProfile(int rings, float radius, float centreY) {
    std::vector<Vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // Runs from -90 to +90 degrees in `rings` steps and gives rings + 1 points; 10 rings are
        // 18 degrees each.
        float angle = -0.5f * Math::Pi + Math::Pi * static_cast<float>(r) / static_cast<float>(rings);
        profile.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius + centreY);
    }
    // The cosine at the poles is only nearly 0 in floating point. An exact 0 puts the pole's
    // corners in one place, where FlatBuilder drops the empty triangles.
    profile.front().x = 0;
    profile.back().x = 0;
    return profile;
}

std::shared_ptr<Mesh> MakeSphere(Detail d) {
    return Lathe(SphereProfile(d.rings, Radius, 0), d.segments, "Sphere");
}

std::shared_ptr<Mesh> MakeCylinder(Detail d) {
    return Lathe({{0, -1}, {Radius, -1}, {Radius, 1}, {0, 1}}, d.segments, "Cylinder");
}

std::shared_ptr<Mesh> MakeCapsule(Detail d) {
    // Two half spheres on the ends of a straight middle, 2 high in all.
    std::vector<Vec2> profile;
    // Doubling the rings puts each sphere's equator at index d.rings. With 4 rings the points run
    // from 0 to 8: the lower sphere gives 0 to 4 and the upper 4 to 8, and the band between the
    // equators at -0.5 and 0.5 is the straight middle.
    std::vector<Vec2> lower = SphereProfile(d.rings * 2, Radius, -0.5f);
    std::vector<Vec2> upper = SphereProfile(d.rings * 2, Radius, 0.5f);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(d.rings); ++i) profile.push_back(lower[i]);
    for (std::size_t i = static_cast<std::size_t>(d.rings); i < upper.size(); ++i) profile.push_back(upper[i]);
    return Lathe(profile, d.segments, "Capsule");
}

std::shared_ptr<Mesh> MakeCube() {
    FlatBuilder builder;
    const Vec3 axes[3] = {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis) {
        Vec3 u = axes[(axis + 1) % 3] * Radius;
        Vec3 v = axes[(axis + 2) % 3] * Radius;
        for (float side : {-1.0f, 1.0f}) {
            Vec3 c = axes[axis] * (Radius * side);
            // The corner order is the same for both sides of an axis; FlatBuilder turns round the
            // triangles that would face inwards.
            builder.Triangle(c - u - v, c + u - v, c + u + v, Vec3(0), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1));
            builder.Triangle(c - u - v, c + u + v, c - u + v, Vec3(0), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1));
        }
    }
    return builder.Build("Cube");
}

std::shared_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_shared<Mesh>("Quad");
    // The first triangle's edges (0, 1, 0) and (1, 1, 0) have the cross product (0, 0, -1), which
    // agrees with the normals given next.
    mesh->SetPositions({{-Radius, -Radius, 0}, {-Radius, Radius, 0}, {Radius, Radius, 0}, {Radius, -Radius, 0}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetIndices({0, 1, 2, 0, 2, 3});
    mesh->RecalculateBounds();
    return mesh;
}

template <typename Make>
std::shared_ptr<Mesh> WithLods(const std::array<Detail, 4>& details, Make make) {
    std::shared_ptr<Mesh> top = make(details[0]);
    std::vector<std::shared_ptr<Mesh>> coarser;
    for (std::size_t i = 1; i < details.size(); ++i) coarser.push_back(make(details[i]));
    top->SetLods(std::move(coarser));
    return top;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Get(Shape shape) {
    // The order must match the Shape enum, whose value is used as the index.
    static const std::array<std::shared_ptr<Mesh>, 5> meshes{
        MakeCube(),
        WithLods(SphereDetail, MakeSphere),
        MakeQuad(),
        WithLods(CylinderDetail, MakeCylinder),
        WithLods(CapsuleDetail, MakeCapsule),
    };
    return meshes[static_cast<std::size_t>(shape)];
}

SceneObject& Primitives::CreateObject(Shape shape, std::string name, SceneObject* parent) {
    static const auto defaultMaterial = std::make_shared<Material>("Corvane/StylizedLit", "Default");
    SceneObject& object =
        parent != nullptr ? parent->CreateChild(std::move(name)) : World::CreateObject(std::move(name));
    object.AddComponent<MeshRenderer>(Get(shape), defaultMaterial);
    return object;
}

/*
 * Makes flat-shaded meshes by collecting triangles in a FacetList, which works out normals and
 * winding, and building the mesh from it once at the end. Frustum and Gable keep what they made in
 * function statics and hand the same mesh to every caller, so changing a returned mesh changes
 * every model that uses it. Boxes makes a new mesh on each call.
 */
#include "presentation/models/low_poly_shapes.h"

#include "engine/render/mesh.h"

#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr float Pi = 3.14159265f;

/// Flat faces: every triangle its own corners, turned so it faces away from a point inside.
class FacetList {
public:
    // The point inside decides the winding, so callers may give the corners in either direction;
    // it must lie clearly behind the face's plane.
    void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside) {
        Vec3 face = glm::cross(b - a, c - a);
        // A triangle with almost no area has no usable normal and is dropped.
        if (glm::dot(face, face) < 1e-12f) return;
        if (glm::dot(face, (a + b + c) / 3.0f - inside) < 0) {
            // Swapping two corners reverses the winding, so the stored normal has to be negated
            // with it.
            std::swap(b, c);
            face = -face;
        }
        const Vec3 n = Math::Normalize(face);
        for (const Vec3& p : {a, b, c}) {
            // Corners are never shared between triangles, since a shared corner could hold only
            // one normal and the hard edges would be lost.
            indices.push_back(static_cast<std::uint32_t>(positions.size()));
            positions.push_back(p);
            normals.push_back(n);
        }
    }
    // The corners must run around the edge, because the quad is split along a to c; a crossed
    // order would give overlapping triangles.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside) {
        Triangle(a, b, c, inside);
        Triangle(a, c, d, inside);
    }
    // Moves the lists out, so a FacetList builds one mesh and is then spent.
    std::shared_ptr<Mesh> Build(std::string name) {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->SetIndices(std::move(indices));
        mesh->RecalculateBounds();
        return mesh;
    }

private:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> indices;
};

void AddBox(FacetList& list, Vec3 centre, Vec3 size) {
    const Vec3 h = size * 0.5f;
    Vec3 p[8];
    // Bits 0, 1 and 2 of the index pick the positive side of x, y and z: corner 5 is +x, -y, +z.
    // That is why the quads below run 0, 1, 3, 2 and not in counting order.
    for (int i = 0; i < 8; ++i)
        p[i] = centre + Vec3((i & 1) != 0 ? h.x : -h.x, (i & 2) != 0 ? h.y : -h.y, (i & 4) != 0 ? h.z : -h.z);
    list.Quad(p[0], p[1], p[3], p[2], centre);
    list.Quad(p[4], p[5], p[7], p[6], centre);
    list.Quad(p[0], p[1], p[5], p[4], centre);
    list.Quad(p[2], p[3], p[7], p[6], centre);
    list.Quad(p[0], p[2], p[6], p[4], centre);
    list.Quad(p[1], p[3], p[7], p[5], centre);
}

}  // namespace

std::shared_ptr<Mesh> LowPolyShapes::Frustum(int sides, float topShare) {
    static std::map<std::pair<int, float>, std::shared_ptr<Mesh>> made;
    // Creates an empty entry on first use, which the reference fills at the end. The key compares
    // topShare exactly, so nearly equal shares get separate meshes.
    std::shared_ptr<Mesh>& mesh = made[{sides, topShare}];
    if (mesh) return mesh;
    FacetList list;
    const float bottom = 0.5f;
    const float top = 0.5f * topShare;
    const Vec3 inside(0);
    for (int s = 0; s < sides; ++s) {
        // The first corner lies on +x, so with 4 sides the corners point along the axes and the
        // flat sides face the diagonals, about 0.354 from the centre at the bottom.
        const float a0 = 2 * Pi * static_cast<float>(s) / static_cast<float>(sides);
        const float a1 = 2 * Pi * static_cast<float>(s + 1) / static_cast<float>(sides);
        const Vec3 d0(std::cos(a0), 0, std::sin(a0));
        const Vec3 d1(std::cos(a1), 0, std::sin(a1));
        const Vec3 b0 = d0 * bottom + Vec3(0, -0.5f, 0);
        const Vec3 b1 = d1 * bottom + Vec3(0, -0.5f, 0);
        const Vec3 t0 = d0 * top + Vec3(0, 0.5f, 0);
        const Vec3 t1 = d1 * top + Vec3(0, 0.5f, 0);
        list.Triangle(Vec3(0, -0.5f, 0), b0, b1, Vec3(0, 0.5f, 0));
        if (top > 0) {
            list.Quad(b0, b1, t1, t0, inside);
            list.Triangle(Vec3(0, 0.5f, 0), t0, t1, Vec3(0, -0.5f, 0));
        } else {
            // At a cone's tip both top corners coincide, so each side is one triangle and there is
            // no top cap.
            list.Triangle(b0, b1, Vec3(0, 0.5f, 0), inside);
        }
    }
    mesh = list.Build("Frustum");
    return mesh;
}

std::shared_ptr<Mesh> LowPolyShapes::Gable() {
    static std::shared_ptr<Mesh> mesh;
    if (mesh) return mesh;
    FacetList list;
    // Any point above the base and under both slopes would serve to turn the faces outward.
    const Vec3 inside(0, -0.2f, 0);
    const Vec3 lf(-0.5f, -0.5f, 0.5f), rf(0.5f, -0.5f, 0.5f), tf(0, 0.5f, 0.5f);
    const Vec3 lb(-0.5f, -0.5f, -0.5f), rb(0.5f, -0.5f, -0.5f), tb(0, 0.5f, -0.5f);
    list.Triangle(lf, rf, tf, inside);
    list.Triangle(lb, rb, tb, inside);
    list.Quad(lf, tf, tb, lb, inside);
    list.Quad(rf, tf, tb, rb, inside);
    list.Quad(lf, rf, rb, lb, inside);
    mesh = list.Build("Gable");
    return mesh;
}

std::shared_ptr<Mesh> LowPolyShapes::Boxes(const std::vector<Box>& boxes) {
    FacetList list;
    // Boxes that touch or overlap keep their hidden faces; nothing is cut away.
    for (const Box& b : boxes) AddBox(list, b.centre, b.size);
    return list.Build("Boxes");
}

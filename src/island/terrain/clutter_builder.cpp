/*
 * Gathers grass tufts and flowers as loose triangles in two growing lists, which ToMesh copies
 * into a mesh. Any number of shapes can be added first, and the builder keeps its lists
 * afterwards. Triangles share no vertices.
 */
#include "island/terrain/clutter_builder.h"

#include "engine/core/random.h"
#include "engine/render/mesh.h"

#include <cmath>

namespace {

constexpr int FewestBlades = 5;
constexpr int MostBladesExclusive = 8;
// Shape of a blade, as shares of the tuft's height.
constexpr float BladeHalfWidth = 0.14f;
constexpr float BladeFootOut = 0.15f;
constexpr float BladeHeightSpread = 0.5f;
constexpr float BladeHeightLeast = 0.6f;
constexpr float BladeLeanSpread = 0.3f;
constexpr float BladeLeanLeast = 0.25f;
// A flower's centre stands this many sizes above its base.
constexpr float FlowerLift = 1.6f;

}  // namespace

void ClutterBuilder::AddTri(Vec3 a, Vec3 b, Vec3 c) {
    // The vertex count before the pushes is the first new index: the third triangle gets 6, 7 and
    // 8.
    auto s = static_cast<std::uint32_t>(verts.size());
    verts.push_back(a);
    verts.push_back(b);
    verts.push_back(c);
    tris.push_back(s);
    tris.push_back(s + 1);
    tris.push_back(s + 2);
}

void ClutterBuilder::DoubleSidedTri(Vec3 a, Vec3 b, Vec3 c) {
    AddTri(a, b, c);
    // The same corners in reverse winding, so the triangle also shows from behind under back-face
    // culling.
    AddTri(a, c, b);
}

void ClutterBuilder::AddTuft(Vec3 base, float h, SeededRandom& rng) {
    // The upper bound is exclusive, so a tuft has 5 to 7 blades.
    const int blades = rng.Next(FewestBlades, MostBladesExclusive);
    const Vec3 up(0, 1, 0);
    for (int i = 0; i < blades; ++i) {
        const float theta = static_cast<float>(rng.NextDouble() * 2.0 * static_cast<double>(Math::Pi));
        const float a = rng.NextFloat();
        const float l = rng.NextFloat();
        Vec3 d(std::cos(theta), 0, std::sin(theta));
        Vec3 side = Vec3(-std::sin(theta), 0, std::cos(theta)) * (BladeHalfWidth * h);
        Vec3 foot = base + d * (BladeFootOut * h);
        // For h = 1 a blade is 0.6 to 1.1 tall. With a = 0.8 and l = 0.5 it is 1 tall and its tip
        // leans out by 0.4.
        float bladeHeight = (a * BladeHeightSpread + BladeHeightLeast) * h;
        Vec3 tip = foot + up * bladeHeight + d * (bladeHeight * (l * BladeLeanSpread + BladeLeanLeast));
        AddTri(foot - side, foot + side, tip);
        AddTri(foot - side, tip, foot + side);
    }
}

void ClutterBuilder::AddFlower(Vec3 base, float size) {
    const Vec3 up(0, 1, 0);
    // An octahedron of eight triangles, reaching from 0.6 to 2.6 sizes above the base.
    Vec3 centre = base + up * (FlowerLift * size);
    Vec3 top = centre + up * size;
    Vec3 bottom = centre - up * size;
    auto ring = [&](int k) {
        // The remainder makes corner 4 exactly corner 0, which closes the ring without a gap.
        float angle = Math::Deg2Rad * 90.0f * static_cast<float>(k % 4);
        return centre + Vec3(std::cos(angle), 0, std::sin(angle)) * size;
    };
    for (int k = 0; k < 4; ++k) {
        AddTri(top, ring(k + 1), ring(k));
        AddTri(bottom, ring(k), ring(k + 1));
    }
}

std::shared_ptr<Mesh> ClutterBuilder::ToMesh(std::string name) const {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetPositions(verts);
    // Every normal points up, whichever way a triangle faces, so lighting does not vary between
    // the faces.
    mesh->SetNormals(std::vector<Vec3>(verts.size(), Vec3(0, 1, 0)));
    mesh->SetIndices(tris);
    mesh->RecalculateBounds();
    return mesh;
}

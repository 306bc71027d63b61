/*
 * Builds the water as a flat disc and puts it into the scene. BuildMesh lays a centre point and
 * six rings of 48 points at y 0, then joins them with a fan in the middle and strips of quads
 * outwards. Create makes a new mesh on each call and gives the object its height.
 */
#include "island/terrain/sea_surface.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_layers.h"
#include "island/terrain/island_map.h"

#include <cmath>
#include <vector>

namespace {

constexpr int Segments = 48;
// Ring radii as shares of the whole: a few near rings keep fog and reflection smooth across the water.
constexpr float RingShares[] = {0.04f, 0.1f, 0.2f, 0.4f, 0.7f, 1.0f};

}  // namespace

std::shared_ptr<Mesh> SeaSurface::BuildMesh(float radius) {
    // Vertex 0 is the centre, which is why ring indices start at 1.
    std::vector<Vec3> verts{Vec3(0)};
    std::vector<std::uint32_t> tris;
    for (float share : RingShares)
        for (int i = 0; i < Segments; ++i) {
            float a = 2.0f * Math::Pi * static_cast<float>(i) / static_cast<float>(Segments);
            verts.emplace_back(std::cos(a) * radius * share, 0.0f, std::sin(a) * radius * share);
        }
    // The remainder closes each ring: ring 2 with i 48 gives 1 + 96 + 0 = 97, the ring's first
    // point.
    auto ringIndex = [&](int ring, int i) { return static_cast<std::uint32_t>(1 + ring * Segments + (i % Segments)); };
    // Angles grow counter-clockwise seen from above, so each triangle lists them backwards to face up.
    for (int i = 0; i < Segments; ++i) {
        tris.insert(tris.end(), {0u, ringIndex(0, i + 1), ringIndex(0, i)});
    }
    const int rings = static_cast<int>(std::size(RingShares));
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int i = 0; i < Segments; ++i) {
            std::uint32_t a = ringIndex(ring, i), b = ringIndex(ring, i + 1);
            std::uint32_t c = ringIndex(ring + 1, i), d = ringIndex(ring + 1, i + 1);
            // Both halves of the quad wind like the fan above, so they face up too.
            tris.insert(tris.end(), {a, b, c, b, d, c});
        }
    auto mesh = std::make_shared<Mesh>("Sea");
    // The normals are sized from verts, so this has to come before verts is moved away.
    mesh->SetNormals(std::vector<Vec3>(verts.size(), Vec3(0, 1, 0)));
    mesh->SetPositions(std::move(verts));
    mesh->SetIndices(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
}

SceneObject& SeaSurface::Create(std::shared_ptr<Material> material, SceneObject* parent) {
    SceneObject& sea = parent != nullptr ? parent->CreateChild("Sea") : World::CreateObject("Sea");
    sea.SetLayer(RenderLayers::Water);
    sea.SetLocalPosition({0, IslandMap::SeaLevel, 0});
    auto& renderer = sea.AddComponent<MeshRenderer>(BuildMesh(Radius), std::move(material));
    renderer.castShadows = false;
    return sea;
}

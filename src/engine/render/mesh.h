#pragma once

#include "engine/core/math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/// Axis-aligned box in a mesh's own space.
struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Extents() const { return (max - min) * 0.5f; }
};

/// Triangles built in code: positions with optional normals, colours and texture coordinates, 32-bit
/// indices split into submeshes (one material each). A mesh may carry coarser versions of itself for the
/// levels of detail that the graphics tiers force on renderers.
class Mesh {
public:
    /// A range of the index list drawn with one material slot.
    struct Submesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// Each setter marks the mesh for a new upload. Normals, colours and uvs are either empty or as many as
    /// the positions; a mismatch makes the mesh invalid (see IsValid).
    void SetPositions(std::vector<Vec3> value);
    void SetNormals(std::vector<Vec3> value);
    void SetColors(std::vector<Color> value);
    void SetUvs(std::vector<Vec2> value);
    /// One submesh covering every index, three to a triangle.
    void SetIndices(std::vector<std::uint32_t> value);
    /// Several submeshes, one index list each, in material-slot order.
    void SetSubmeshes(const std::vector<std::vector<std::uint32_t>>& lists);

    const std::vector<Vec3>& Positions() const { return positions; }
    const std::vector<Vec3>& Normals() const { return normals; }
    const std::vector<Color>& Colors() const { return colors; }
    const std::vector<Vec2>& Uvs() const { return uvs; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<Submesh>& Submeshes() const { return submeshes; }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    /// Face normals averaged at each vertex (flat faces stay flat where vertices are not shared).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& GetBounds() const { return bounds; }
    /// True when every index points at a vertex and the optional lists match the positions. An invalid mesh
    /// draws nothing and is logged once.
    bool IsValid() const;

    /// Coarser versions: level 1 is the first entry, and a level past the last gives the last.
    void SetLods(std::vector<std::shared_ptr<Mesh>> coarser) { lods = std::move(coarser); }
    /// The mesh to draw at a level of detail; level 0 (or a mesh without levels) is this mesh.
    const Mesh& Lod(int level) const;
    int LodCount() const { return 1 + static_cast<int>(lods.size()); }

    std::uint64_t Version() const { return version; }

    /// The renderer's own GPU state for this mesh; nothing outside the renderer touches it.
    struct Gpu;
    Gpu* gpu = nullptr;

private:
    void Touch();

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;
    std::vector<Submesh> submeshes;
    std::vector<std::shared_ptr<Mesh>> lods;
    Bounds bounds;
    std::uint64_t version = 1;
    // IsValid runs for every renderer every frame; the answer only changes with the mesh.
    mutable std::uint64_t checkedVersion = 0;
    mutable bool checkedValid = false;
};

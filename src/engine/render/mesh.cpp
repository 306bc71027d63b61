/*
 * Holds triangle data on the CPU and tracks when it changes. Every change to vertex lists or
 * indices raises the version, which also tells IsValid when its cached answer is stale. Normals
 * and bounds are not refreshed by the setters, so callers recalculate them after changing
 * positions.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"
#include "engine/render/gpu_state.h"

#include <algorithm>
#include <limits>

Mesh::Mesh(std::string meshName) : name(std::move(meshName)) {}

Mesh::~Mesh() {
    ReleaseGpu(gpu);
    gpu = nullptr;
}

void Mesh::Touch() {
    ++version;
}

void Mesh::SetPositions(std::vector<Vec3> value) {
    positions = std::move(value);
    Touch();
}

void Mesh::SetNormals(std::vector<Vec3> value) {
    normals = std::move(value);
    Touch();
}

void Mesh::SetColors(std::vector<Color> value) {
    colors = std::move(value);
    Touch();
}

void Mesh::SetUvs(std::vector<Vec2> value) {
    uvs = std::move(value);
    Touch();
}

void Mesh::SetIndices(std::vector<std::uint32_t> value) {
    indices = std::move(value);
    submeshes = {Submesh{0, static_cast<std::uint32_t>(indices.size())}};
    Touch();
}

void Mesh::SetSubmeshes(const std::vector<std::vector<std::uint32_t>>& lists) {
    indices.clear();
    submeshes.clear();
    for (const auto& list : lists) {
        // The start is taken before the list is appended: lists of 6 and 3 indices give ranges {0,
        // 6} and {6, 3}. Index values are kept as they are, since all submeshes share one vertex
        // list.
        submeshes.push_back(
            Submesh{static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    Touch();
}

void Mesh::RecalculateNormals() {
    std::vector<Vec3> sum(positions.size(), Vec3(0));
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Front faces wind clockwise in our left-handed space, which makes this cross product point out.
        Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        // The cross product is left unnormalised, so its length, twice the triangle's area, lets
        // larger faces weigh more in the shared normal.
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    for (Vec3& n : sum) n = Math::Normalize(n);
    normals = std::move(sum);
    Touch();
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        // Without this, an empty mesh would keep the inverted starting limits as its box.
        bounds = Bounds{};
        return;
    }
    Vec3 lo(std::numeric_limits<float>::max());
    Vec3 hi(std::numeric_limits<float>::lowest());
    for (const Vec3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds = Bounds{lo, hi};
}

bool Mesh::IsValid() const {
    // The version starts at 1 and checkedVersion at 0, so the first call does the full check. A
    // bad mesh is logged again only after another change.
    if (checkedVersion == version) return checkedValid;
    std::size_t count = positions.size();
    bool listsMatch = (normals.empty() || normals.size() == count) && (colors.empty() || colors.size() == count) &&
                      (uvs.empty() || uvs.size() == count);
    bool indicesInside = std::all_of(indices.begin(), indices.end(), [count](std::uint32_t i) { return i < count; });
    checkedVersion = version;
    checkedValid = listsMatch && indicesInside && indices.size() % 3 == 0;
    if (!checkedValid) Log::Warning("Mesh '{}' has indices or lists that do not match its vertices; not drawn", name);
    return checkedValid;
}

const Mesh& Mesh::Lod(int level) const {
    if (level <= 0 || lods.empty()) return *this;
    // With two coarser meshes, level 5 becomes min(5, 2) - 1 = 1, the last entry. A null entry
    // falls back to this mesh.
    std::size_t at = std::min(static_cast<std::size_t>(level), lods.size()) - 1;
    return lods[at] ? *lods[at] : *this;
}

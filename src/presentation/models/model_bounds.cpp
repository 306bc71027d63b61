/*
 * Measures models by moving the corners of each mesh's local box into world space and joining the
 * results. The boxes hold only for the pose at the time of the call, so a caller that moves or
 * scales the object must measure again.
 */
#include "presentation/models/model_bounds.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <vector>

std::optional<Bounds> ModelBounds::Of(const MeshRenderer& renderer) {
    if (!renderer.mesh) return std::nullopt;
    Bounds local = renderer.mesh->GetBounds();
    // A box without size on a mesh that has vertices is taken as not yet calculated; the result is
    // stored on the mesh for later calls.
    if (local.min == local.max && !renderer.mesh->Positions().empty()) {
        renderer.mesh->RecalculateBounds();
        local = renderer.mesh->GetBounds();
    }
    const Mat4& m = renderer.Owner().LocalToWorld();
    // Starts inside out, so the first corner sets both ends.
    Bounds world{Vec3(1e30f), Vec3(-1e30f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) != 0 ? local.max.x : local.min.x, (corner & 2) != 0 ? local.max.y : local.min.y,
                     (corner & 4) != 0 ? local.max.z : local.min.z);
        // Boxing the turned corners can overstate the mesh: a unit sphere turned 45 degrees about
        // y measures about 1.41 across in x and z.
        const Vec3 w = Vec3(m * Vec4(p, 1));
        world.min = glm::min(world.min, w);
        world.max = glm::max(world.max, w);
    }
    return world;
}

std::optional<Bounds> ModelBounds::Of(const SceneObject& object) {
    std::vector<MeshRenderer*> renderers;
    object.GetComponentsInChildren(renderers);
    std::optional<Bounds> total;
    for (const MeshRenderer* renderer : renderers) {
        const std::optional<Bounds> b = Of(*renderer);
        if (!b) continue;
        if (!total) {
            // The first box found starts the union; starting from an empty box at the origin would
            // stretch the result to the world's centre.
            total = b;
        } else {
            total->min = glm::min(total->min, b->min);
            total->max = glm::max(total->max, b->max);
        }
    }
    return total;
}

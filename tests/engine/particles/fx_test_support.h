#pragma once

#include "engine/core/math.h"
#include "engine/render/dynamic_geometry.h"

#include <glm/geometric.hpp>

#include <memory>

class Material;

namespace fx_test {

/// A material pointer that is never drawn with: producers only need one to be there.
inline std::shared_ptr<Material> FakeMaterial() {
    static int token = 0;
    static std::shared_ptr<int> holder(&token, [](int*) {});
    return std::shared_ptr<Material>(holder, reinterpret_cast<Material*>(holder.get()));
}

/// A camera at `position` turned by `rotation`, as the renderer would describe it.
inline CameraView Camera(Vec3 position, Quat rotation = Quat(1, 0, 0, 0)) {
    CameraView view;
    view.position = position;
    view.forward = Math::Forward(rotation);
    view.right = Math::Right(rotation);
    view.up = Math::Up(rotation);
    return view;
}

/// Whether every triangle of the batch winds clockwise as seen from the eye, as front faces must.
inline bool AllFrontFacing(const DynamicBatch& batch, Vec3 eye) {
    for (const DynamicDraw& draw : batch.draws) {
        for (std::uint32_t i = draw.firstIndex; i + 2 < draw.firstIndex + draw.indexCount; i += 3) {
            Vec3 a = batch.vertices[batch.indices[i]].position;
            Vec3 b = batch.vertices[batch.indices[i + 1]].position;
            Vec3 c = batch.vertices[batch.indices[i + 2]].position;
            Vec3 normal = glm::cross(b - a, c - a);
            if (glm::length(normal) < 1e-9f) continue;
            if (glm::dot(normal, eye - a) <= 0) return false;
        }
    }
    return true;
}

}  // namespace fx_test

/*
 * Adds one camera-facing quad to the batch for the camera it is given; the object is registered as
 * a producer only while enabled.
 */
#include "engine/render/billboard_renderer.h"

#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>

#include <cmath>

void BillboardRenderer::OnEnable() {
    DynamicProducer::Register(*this);
}

void BillboardRenderer::OnDisable() {
    DynamicProducer::Unregister(*this);
}

void BillboardRenderer::BuildGeometry(const CameraView& camera, DynamicBatch& batch) const {
    if (material == nullptr) return;
    const SceneObject& object = Owner();
    if ((camera.cullingMask & (1 << object.Layer())) == 0) return;
    Vec3 scale = object.LossyScale();
    Vec2 half = size * Vec2(scale.x, scale.y) * 0.5f;
    float radians = rotation * Math::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // Both axes turn within the camera's own plane, so the quad keeps facing it: at 90 degrees
    // right becomes camera.up and up becomes -camera.right.
    Vec3 right = camera.right * c + camera.up * s;
    Vec3 up = camera.up * c - camera.right * s;
    Vec3 center = object.Position();
    batch.BeginDraw(material, object.Layer(), glm::dot(center - camera.position, camera.forward));
    batch.AddQuad(center, right * half.x, up * half.y, color);
    batch.EndDraw();
}

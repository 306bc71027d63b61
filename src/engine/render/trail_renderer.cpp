/*
 * Records an object's past positions and turns them into a ribbon. OnLateUpdate hands the frame's
 * time to Advance, which drops old points and adds new ones; BuildGeometry reads them and leaves
 * them unchanged. Disabling only unregisters the producer, so the points remain until they expire
 * or Clear drops them.
 */
#include "engine/render/trail_renderer.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace {
// Room for a short trail from the start, so the first frames do not grow the list step by step.
constexpr std::size_t InitialPointRoom = 32;
}  // namespace

void TrailRenderer::SetColors(Color head, Color tail) {
    colorGradient = Gradient::TwoColors(head, tail);
}

void TrailRenderer::Clear() {
    points.clear();
}

void TrailRenderer::OnEnable() {
    if (points.capacity() < InitialPointRoom) points.reserve(InitialPointRoom);
    DynamicProducer::Register(*this);
}

void TrailRenderer::OnDisable() {
    DynamicProducer::Unregister(*this);
}

void TrailRenderer::OnLateUpdate() {
    Advance(Time::Delta());
}

void TrailRenderer::Advance(float seconds) {
    clock += std::max(0.0f, seconds);
    // Points are added in clock order, so the expired ones sit at the front. With a time of 5, a
    // point born at 2 goes once the clock reaches 7.
    auto alive = std::find_if(points.begin(), points.end(), [&](const TrailPoint& p) { return clock - p.born < time; });
    points.erase(points.begin(), alive);
    if (!emitting) return;
    Vec3 here = Owner().Position();
    // Measured from the last stored point, not the last frame, so slow movement adds up: at 0.04 a
    // frame and a minimum of 0.1, the third frame adds a point.
    if (points.empty() || glm::length(here - points.back().position) >= minVertexDistance)
        points.push_back(TrailPoint{here, clock});
}

void TrailRenderer::BuildGeometry(const CameraView& camera, DynamicBatch& batch) const {
    if (material == nullptr || points.empty()) return;
    const SceneObject& object = Owner();
    if ((camera.cullingMask & (1 << object.Layer())) == 0) return;

    // From the object back to the oldest point; the head is where the object is now.
    scratch.clear();
    Ribbon::Point head;
    // Once emitting stops, the head repeats the newest point, so the band no longer follows the
    // object.
    head.position = emitting ? object.Position() : points.back().position;
    scratch.push_back(head);
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        Ribbon::Point point;
        point.position = p->position;
        scratch.push_back(point);
    }
    float total = 0;
    for (std::size_t i = 1; i < scratch.size(); ++i)
        total += glm::length(scratch[i].position - scratch[i - 1].position);
    // Avoids dividing by zero when all points coincide; the negated test also catches NaN.
    if (!(total > 0)) return;
    float travelled = 0;
    Vec3 sum(0);
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        if (i > 0) travelled += glm::length(scratch[i].position - scratch[i - 1].position);
        // Goes by distance, not by index: points at 0, 1 and 4 along the band get 0, 0.25 and 1.
        float along = travelled / total;
        scratch[i].width = widthMultiplier * widthCurve.Evaluate(along);
        scratch[i].color = colorGradient.Evaluate(along);
        scratch[i].u = along;
        sum += scratch[i].position;
    }
    Vec3 center = sum / static_cast<float>(scratch.size());

    Ribbon::Style style;
    style.cornerVertices = numCornerVertices;
    style.capVertices = numCapVertices;
    style.eye = camera.position;
    batch.BeginDraw(material, object.Layer(), glm::dot(center - camera.position, camera.forward));
    Ribbon::Build(scratch, style, batch);
    batch.EndDraw();
}

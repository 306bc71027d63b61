/*
 * Turns a list of points into a band for the camera being prepared. The setters only store points,
 * curves and gradients; BuildGeometry samples them anew on each call and hands the result to
 * Ribbon between BeginDraw and EndDraw. Being enabled is what registers the line as a producer of
 * dynamic geometry.
 */
#include "engine/render/line_renderer.h"

#include "engine/core/scene_object.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

void LineRenderer::SetPositions(const std::vector<Vec3>& points) {
    positions.assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(int index, Vec3 point) {
    if (index < 0 || index >= PositionCount()) return;
    positions[static_cast<std::size_t>(index)] = point;
}

void LineRenderer::SetPositionCount(int count) {
    positions.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vec3(0));
}

void LineRenderer::SetWidth(float width) {
    widthCurve = Curve::Constant(width);
}

void LineRenderer::SetWidths(float start, float end) {
    widthCurve = Curve::Linear(start, end);
}

void LineRenderer::SetColors(Color start, Color end) {
    colorGradient = Gradient::TwoColors(start, end);
}

void LineRenderer::OnEnable() {
    DynamicProducer::Register(*this);
}

void LineRenderer::OnDisable() {
    DynamicProducer::Unregister(*this);
}

void LineRenderer::BuildGeometry(const CameraView& camera, DynamicBatch& batch) const {
    if (material == nullptr || positions.size() < 2) return;
    const SceneObject& object = Owner();
    if ((camera.cullingMask & (1 << object.Layer())) == 0) return;

    Ribbon::Style style;
    style.loop = loop;
    style.cornerVertices = numCornerVertices;
    style.capVertices = numCapVertices;
    style.faceEye = alignment == Alignment::View;
    if (useWorldSpace) {
        style.eye = camera.position;
        style.axis = object.Forward();
    } else {
        style.toWorld = object.LocalToWorld();
        // The points stay in object space here, so the eye must be brought into that space as
        // well; toWorld then takes positions out of it.
        style.eye = object.InverseTransformPoint(camera.position);
        style.axis = Vec3(0, 0, 1);
    }

    // Width and colour follow the distance along the line, so unevenly spaced points do not bunch them.
    float total = 0;
    for (std::size_t i = 1; i < positions.size(); ++i) total += glm::length(positions[i] - positions[i - 1]);
    scratch.clear();
    float travelled = 0;
    Vec3 sum(0);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (i > 0) travelled += glm::length(positions[i] - positions[i - 1]);
        // Points at x = 0, 1 and 4 give 0, 0.25 and 1. When all points coincide the total is 0,
        // and the point's index is used instead to avoid dividing by zero.
        float along = total > 0 ? travelled / total : static_cast<float>(i) / static_cast<float>(positions.size() - 1);
        Ribbon::Point point;
        point.position = positions[i];
        point.width = widthMultiplier * widthCurve.Evaluate(along);
        point.color = colorGradient.Evaluate(along);
        point.u = along;
        scratch.push_back(point);
        sum += positions[i];
    }
    // The mean of the points, in world space, gives the whole line one depth along the camera's
    // forward axis.
    Vec3 center = Vec3(style.toWorld * Vec4(sum / static_cast<float>(positions.size()), 1));

    batch.BeginDraw(material, object.Layer(), glm::dot(center - camera.position, camera.forward));
    Ribbon::Build(scratch, style, batch);
    batch.EndDraw();
}

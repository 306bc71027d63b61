#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/curve.h"
#include "engine/particles/gradient.h"
#include "engine/particles/ribbon.h"
#include "engine/render/dynamic_geometry.h"

#include <memory>
#include <vector>

class Material;

/// A fading band behind a moving object, such as a shot in flight. Late in each frame, on scaled time, it
/// drops points older than `time` and, while emitting, adds the object's position once it has moved
/// `minVertexDistance` from the last point. The band always reaches the object while emitting. Width and
/// colour run from 0 at the object to 1 at the oldest point. Without a material nothing is drawn.
class TrailRenderer : public Component, public DynamicProducer {
public:
    std::shared_ptr<Material> material;
    /// Seconds a point lasts.
    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    int numCornerVertices = 0;
    int numCapVertices = 0;
    float widthMultiplier = 1;
    Curve widthCurve = Curve::Constant(1);
    Gradient colorGradient;

    /// Colours at the object and at the tail, blended between.
    void SetColors(Color head, Color tail);
    /// Forgets every point, so a reused object does not draw a band from where it was.
    void Clear();
    /// The recorded points, oldest first; the object's own position is not among them.
    int PointCount() const { return static_cast<int>(points.size()); }
    Vec3 PointAt(int index) const { return points[static_cast<std::size_t>(index)].position; }

    /// Ages the points and records the object's position; the world calls it late in each frame.
    void Advance(float seconds);

    void BuildGeometry(const CameraView& camera, DynamicBatch& batch) const override;

private:
    struct TrailPoint {
        Vec3 position;
        float born;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    std::vector<TrailPoint> points;
    float clock = 0;  // Seconds on this trail's own clock, which stays small and so precise.
    mutable std::vector<Ribbon::Point> scratch;
};

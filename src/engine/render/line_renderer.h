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

/// A band drawn through a list of points: route lines, range rings, beams and bolts. Width and colour run
/// along the line's length, from 0 at the first point to 1 at the last. Without a material, or with fewer
/// than two distinct points, nothing is drawn.
class LineRenderer : public Component, public DynamicProducer {
public:
    enum class Alignment {
        /// The band turns to face the camera at every point.
        View,
        /// The band lies in the object's local xy plane, across its z axis.
        TransformZ,
    };

    std::shared_ptr<Material> material;
    /// World points, or points in the object's space that move, turn and scale with it (width included).
    bool useWorldSpace = true;
    /// Joins the last point back to the first.
    bool loop = false;
    Alignment alignment = Alignment::View;
    /// Extra vertices that round each corner and each open end; 0 gives mitred corners and square ends.
    int numCornerVertices = 0;
    int numCapVertices = 0;
    float widthMultiplier = 1;
    /// Width along the line, times widthMultiplier.
    Curve widthCurve = Curve::Constant(1);
    Gradient colorGradient;

    void SetPositions(const std::vector<Vec3>& points);
    /// An index outside the points is ignored.
    void SetPosition(int index, Vec3 point);
    /// Keeps the first points; new ones start at the origin, and a negative count leaves none.
    void SetPositionCount(int count);
    int PositionCount() const { return static_cast<int>(positions.size()); }
    const std::vector<Vec3>& Positions() const { return positions; }

    /// The same width along the whole line, before widthMultiplier.
    void SetWidth(float width);
    /// A width falling or rising linearly from start to end, before widthMultiplier.
    void SetWidths(float start, float end);
    /// Colours at both ends, blended between.
    void SetColors(Color start, Color end);

    void BuildGeometry(const CameraView& camera, DynamicBatch& batch) const override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Vec3> positions;
    mutable std::vector<Ribbon::Point> scratch;  // Reused between frames so drawing does not allocate.
};

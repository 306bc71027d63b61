#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/dynamic_geometry.h"

#include <memory>

class Material;

/// A sprite quad at its object's position that always faces the camera, such as a shot's glow. Its size is
/// multiplied by the object's scale in x and y. Without a material nothing is drawn.
class BillboardRenderer : public Component, public DynamicProducer {
public:
    std::shared_ptr<Material> material;
    Vec2 size{1};
    Color color{1};
    /// Degrees of turn within the camera's plane.
    float rotation = 0;

    void BuildGeometry(const CameraView& camera, DynamicBatch& batch) const override;

private:
    void OnEnable() override;
    void OnDisable() override;
};

#pragma once

#include "engine/core/math.h"

#include <memory>

class Material;

/// A one-shot ring of dust at a point, for buildings placed, upgraded or destroyed, chests closing, boulders
/// landing and survivors arriving. It runs on scaled time and destroys itself when its particles are gone.
class DustPuff {
public:
    /// `count` particles from a flat circle of `radius`, at speeds between 0.4 x speed and speed. Nothing
    /// (no object) without a material.
    static void Spawn(Vec3 position, const std::shared_ptr<Material>& material, Color color, float radius, int count,
                      float speed);
};

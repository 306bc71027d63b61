#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// A stand-in for the effects kit on the model sheet: a small ball that drifts, swells and shrinks away.
class HarborSheetPuff : public Component {
public:
    static void Spawn(Vec3 position, float size, Color color, float life, float glow, Vec3 velocity);

private:
    void OnUpdate() override;

    Vec3 velocity{0};
    float size = 0.1f;
    float life = 1;
    float age = 0;
};

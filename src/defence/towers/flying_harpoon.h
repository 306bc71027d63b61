#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

/// The harpoon a harpoon tower throws along the line it has already struck: purely a picture. It flies at
/// Speed, sticks for StickTime, shrinks away over FadeTime and destroys its object. Scaled time.
class FlyingHarpoon : public Component {
public:
    static constexpr float Speed = 34;
    /// The model's scale per unit of size.
    static constexpr float Length = 0.75f;
    static constexpr float StickTime = 0.4f;
    static constexpr float FadeTime = 0.2f;
    /// Turns the model's shaft onto the flight direction.
    static Quat ModelFix();
    /// The shaft's centre in the model's own space.
    static inline const Vec3 ShaftCenter{0.16f, 0.25f, 0};

    /// Throws a harpoon from one point to another: the catalogue's model, or the run's own harpoon without
    /// one. Nothing when the points are closer than 0.1; the result is then null.
    static FlyingHarpoon* Spawn(Vec3 from, Vec3 to, float size);

    float Flight() const { return flight; }

private:
    void OnUpdate() override;

    Vec3 from{0};
    Vec3 to{0};
    float flight = 0;
    float t = 0;
};

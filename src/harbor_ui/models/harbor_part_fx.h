#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "harbor_ui/models/harbor_part_animator.h"
#include "harbor_ui/models/harbor_part_motion.h"

/// Gives off an effect from a model part named for it, such as "Fx_Smoke". Smoke, steam, sparks and forge glow
/// come only while the owner is busy (an idle one checks again every half second); glints, lamp light and
/// droplets come always. Emission goes through the effects kit, so without it nothing is seen.
class HarborPartFx : public Component {
public:
    static inline const Color SmokeColor{0.82f, 0.80f, 0.80f, 0.42f};
    static inline const Color SteamColor{0.96f, 0.97f, 1.00f, 0.45f};
    static inline const Color Ember{1.00f, 0.62f, 0.22f, 1};
    static inline const Color Gold{1.00f, 0.86f, 0.45f, 1};
    static inline const Color Lamp{1.00f, 0.86f, 0.50f, 1};
    static inline const Color Water{0.72f, 0.90f, 1.00f, 1};

    /// The first emission comes after a random 0..1 s, so equal emitters do not fire together.
    void Init(HarborBusy building, HarborFx kind);

    HarborFx Kind() const { return fx; }
    float Timer() const { return timer; }

private:
    void OnUpdate() override;
    void Emit(Vec3 p);

    HarborBusy owner;
    HarborFx fx = HarborFx::Smoke;
    float timer = 0;
};

#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "harbor/world/harbor_building.h"

#include <vector>

class MeshRenderer;
class SceneObject;
struct HarborBuildingDef;

/// The see-through preview of the building being placed: the same model the building will wear, without
/// shadows, bobbing over the hovered tile and tinted by whether it may stand there. It is an object of the
/// scene with no parent, hidden until shown, and goes with the scene. Main thread only.
class HarborGhost {
public:
    /// How far the tint moves white toward the colour of the verdict.
    static constexpr float TintShare = 0.65f;
    static constexpr float Lift = 0.08f;
    static constexpr float Bob = 0.04f;
    static constexpr float BobSpeed = 4;

    /// Replaces the ghost by one of the kind: the run model it borrows when the hook builds one, else its
    /// harbor shape. Null removes it.
    void Rebuild(const HarborBuildingDef* def, const HarborBuilding::Borrow& borrow);
    void Remove();
    void Hide();
    /// Shows it standing over a tile's top at unscaled time t, tinted toward the colour.
    void Show(Vec3 tileTop, Color color, float t);

    SceneObject* Object() const { return ghost.Get(); }
    /// The tint every renderer takes for a verdict colour: white moved toward it by TintShare.
    static Color Tint(Color color);

private:
    Handle<SceneObject> ghost;
    std::vector<Handle<MeshRenderer>> renderers;
};

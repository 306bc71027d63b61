#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <vector>

class Camera;
class Light;
class Material;
class SceneObject;

/// Lays the effect cells out to fit the screen, fires every preset in a volley at a steady beat, and
/// switches the sheet between its day and night looks.
class FxSheetBoard : public Component {
public:
    struct Cell {
        std::function<void(Vec3)> fire;
        /// Looping effects are made once and kept; they only move with the layout.
        std::function<SceneObject*(Vec3)> loop;
        Handle<SceneObject> pedestal;
        Handle<SceneObject> looped;
    };

    Handle<Camera> camera;
    Handle<Light> sun;
    std::shared_ptr<Material> dust;
    std::vector<Cell> cells;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Layout();
    Vec3 CellCentre(int index) const;
    void Volley();
    void ApplyLook();

    int columns = 0;
    float lastAspect = 0;
    float nextVolley = 0;
    bool night = false;
};

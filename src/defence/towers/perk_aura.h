#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <memory>

class LineRenderer;
class Material;
class SceneObject;

/// The ring at a tower's foot in the colour of its best perk tier, made with the first perk. It pulses; it
/// shows only while the tower has a perk and is alive. Without a material none is made.
class PerkAura {
public:
    static constexpr int Points = 36;
    static constexpr float Radius = 0.75f;
    static constexpr float Height = 0.08f;

    /// Makes the ring under the tower's object, once.
    void Create(SceneObject& tower, const std::shared_ptr<Material>& material);
    /// Shows and pulses the ring, or hides it; x is the tower's x, which sets its phase.
    void Update(bool show, Color tierColor, float time, float x, int perkCount);
    void Hide();
    LineRenderer* Line() const { return line.Get(); }

private:
    Handle<SceneObject> object;
    Handle<LineRenderer> line;
};

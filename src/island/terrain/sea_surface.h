#pragma once

#include <memory>

class Material;
class Mesh;
class SceneObject;

/// The calm sea around the island: one flat disc at sea level, wide enough that its rim is lost in the fog.
/// It is opaque, so the sunken island and the feet of the tiles stay hidden below it, and its material shows
/// the sea reflection where the graphics tier draws one.
class SeaSurface {
public:
    /// World units from the centre to the rim.
    static constexpr float Radius = 220.0f;

    /// The disc mesh: a fan of rings, finer near the centre, facing up.
    static std::shared_ptr<Mesh> BuildMesh(float radius);
    /// An object named "Sea" on the water layer at sea level, under parent or at the top of the scene.
    static SceneObject& Create(std::shared_ptr<Material> material, SceneObject* parent = nullptr);
};

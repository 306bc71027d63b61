#pragma once

#include <memory>
#include <string>

class Mesh;
class SceneObject;

/// The five shapes of the engine, made once and shared. Cube, sphere and quad measure 1; cylinder and
/// capsule are 1 across and 2 high; all are centred on their origin, and the quad faces -z (towards a
/// camera that looks along +z). Curved shapes carry coarser levels of detail.
class Primitives {
public:
    enum class Shape { Cube, Sphere, Quad, Cylinder, Capsule };

    static std::shared_ptr<Mesh> Get(Shape shape);
    static std::shared_ptr<Mesh> Cube() { return Get(Shape::Cube); }
    static std::shared_ptr<Mesh> Sphere() { return Get(Shape::Sphere); }
    static std::shared_ptr<Mesh> Quad() { return Get(Shape::Quad); }
    static std::shared_ptr<Mesh> Cylinder() { return Get(Shape::Cylinder); }
    static std::shared_ptr<Mesh> Capsule() { return Get(Shape::Capsule); }

    /// A new object with a mesh renderer of that shape, at the top of the scene or under a parent. Its material
    /// is one white lit material shared by every such object: tint a single object through its renderer's
    /// overrides (SetColor), or give it a material of its own.
    static SceneObject& CreateObject(Shape shape, std::string name, SceneObject* parent = nullptr);
};

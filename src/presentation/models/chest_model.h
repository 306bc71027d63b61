#pragma once

#include <memory>

class ModelTemplate;
class SceneObject;

/// The two halves a chest is put together from, and how far the lid sits below the body's top as a share of
/// the chest's width.
struct ChestTemplates {
    std::shared_ptr<ModelTemplate> body;
    std::shared_ptr<ModelTemplate> lid;
    float lidDrop = 0;
};

/// Puts a treasure chest with a hinged lid together from a body and a lid template: the dawn chest and the
/// chests dropped as loot. The templates have their pivot at the origin of the chest's own space.
class ChestModel {
public:
    static constexpr const char* BodyPath = "Models/Chest/Body";
    static constexpr const char* LidPath = "Models/Chest/Lid";

    /// The harbor model catalogue's chest halves with its lid drop when it has both, else the code-built
    /// halves registered at BodyPath and LidPath (null where none is).
    static ChestTemplates Registered();

    /// Builds "Model" under the parent, turned so its front faces the main camera, holding the body and
    /// "LidPivot", the hinge at the body's top back edge with the lid on it; both scaled by width. Returns
    /// the hinge, or null with nothing built when either template is missing or draws nothing.
    static SceneObject* TryBuild(SceneObject& parent, float width, const ChestTemplates& from);
    static SceneObject* TryBuild(SceneObject& parent, float width) { return TryBuild(parent, width, Registered()); }
};

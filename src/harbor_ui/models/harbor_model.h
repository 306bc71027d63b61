#pragma once

#include <functional>
#include <string>

class SceneObject;

/// A model that replaces a code-built one: a recipe that builds the model's parts under a fresh object. An
/// empty model (no recipe) stands for "none", and every caller then builds its own primitives.
struct HarborModel {
    std::string name;
    std::function<void(SceneObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
    /// A new object named after the model under the parent, with the recipe's parts; the caller checks that the
    /// model is not empty.
    SceneObject& Instantiate(SceneObject& parent) const;
};

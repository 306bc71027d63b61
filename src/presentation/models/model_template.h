#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class SceneObject;

/// A model made in code and registered under a resource path, where a definition's `model` field finds it.
/// It keeps the recipe rather than a built object, so it survives scene loads and every copy is fresh: a
/// copy is the recipe built again under a new object named after the template.
class ModelTemplate {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ModelTemplate(std::string name, Builder builder);

    const std::string& Name() const { return name; }
    /// A new copy under the parent, or at the top of the scene without one.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

    /// The template registered at a path; null for an empty path or when nothing is registered there.
    static std::shared_ptr<ModelTemplate> Find(std::string_view path);
    static void Register(std::string_view path, std::shared_ptr<ModelTemplate> model);

private:
    std::string name;
    Builder builder;
};

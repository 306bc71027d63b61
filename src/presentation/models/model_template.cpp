/*
 * Stores build recipes in the engine's resources by path and runs them on demand. A path must be
 * registered before Find can return its template.
 */
#include "presentation/models/model_template.h"

#include "engine/core/resources.h"
#include "engine/core/world.h"

ModelTemplate::ModelTemplate(std::string templateName, Builder build)
    : name(std::move(templateName)), builder(std::move(build)) {}

SceneObject& ModelTemplate::Instantiate(SceneObject* parent) const {
    SceneObject& root = parent != nullptr ? parent->CreateChild(name) : World::CreateObject(name);
    // The builder runs once the root is in its place in the hierarchy; an empty builder leaves a
    // bare object.
    if (builder) builder(root);
    return root;
}

std::shared_ptr<ModelTemplate> ModelTemplate::Find(std::string_view path) {
    if (path.empty()) return nullptr;
    return Resources::Load<ModelTemplate>(path);
}

void ModelTemplate::Register(std::string_view path, std::shared_ptr<ModelTemplate> model) {
    Resources::Add(path, std::move(model));
}

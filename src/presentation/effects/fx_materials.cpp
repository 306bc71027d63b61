#include "presentation/effects/fx_materials.h"

#include "engine/core/resources.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "presentation/effects/fx_sprites.h"

#include <memory>
#include <string>

namespace {

constexpr std::string_view UnlitShader = "Corvane/Unlit";
constexpr std::string_view AdditiveShader = "Corvane/Additive";
// Smoke and dust sit just behind the added light so a glow inside a puff still shines through it.
constexpr int PuffQueue = Material::TransparentQueue;
constexpr int LightQueue = Material::TransparentQueue + 10;

void Put(std::string_view path, std::string_view shader, BlendMode blend, int queue,
         const std::shared_ptr<Texture>& sprite) {
    if (Resources::Has<Material>(path)) return;
    const std::string full(path);
    auto material = std::make_shared<Material>(std::string(shader), full.substr(full.rfind('/') + 1));
    material->blend = blend;
    material->renderQueue = queue;
    material->doubleSided = true;
    material->SetColor("_BaseColor", Color(1));
    if (sprite != nullptr) material->SetTexture("_MainTex", sprite);
    Resources::Add(path, std::move(material));
}

}  // namespace

void FxMaterials::Register() {
    Put(Additive, AdditiveShader, BlendMode::Additive, LightQueue, FxSprites::SoftGlow());
    Put(Star, AdditiveShader, BlendMode::Additive, LightQueue, FxSprites::Star());
    Put(Smoke, UnlitShader, BlendMode::Alpha, PuffQueue, FxSprites::Smoke());
    Put(Line, AdditiveShader, BlendMode::Additive, LightQueue, FxSprites::Line());
    Put(Dust, UnlitShader, BlendMode::Alpha, PuffQueue, FxSprites::Dust());

    // The glow material draws whole meshes, so it has no sprite and stays opaque: eyes and fire read as lit
    // from inside by day and stand out of the night fog.
    if (!Resources::Has<Material>(Glow)) {
        auto material = std::make_shared<Material>(std::string(UnlitShader), "M_Glow");
        material->SetColor("_BaseColor", Color(1, 0.86f, 0.55f, 1));
        Resources::Add(Glow, std::move(material));
    }
}

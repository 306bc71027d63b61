/*
 * Checks the materials and sprites that effects share by loading them through their registered
 * paths. A table-driven test compares blend mode, queue, tint and a few sampled alpha values,
 * another test samples the star's shape, and the last covers registration over a path that is
 * already taken. The first two rely on the fixture for registration, while the last clears the
 * registry and registers again itself.
 */
#include "presentation/effects/fx_materials.h"

#include "effects_fixture.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <string_view>

namespace {

class FxMaterialsTest : public EffectsTest {};

TEST_F(FxMaterialsTest, EveryEffectMaterialIsRegisteredWithASpriteThatFadesToItsEdges) {
    struct Case {
        std::string_view path;
        BlendMode blend;
    };
    for (const Case c : {Case{FxMaterials::Additive, BlendMode::Additive}, Case{FxMaterials::Star, BlendMode::Additive},
                         Case{FxMaterials::Smoke, BlendMode::Alpha}, Case{FxMaterials::Line, BlendMode::Additive},
                         Case{FxMaterials::Dust, BlendMode::Alpha}}) {
        SCOPED_TRACE(c.path);
        auto material = Resources::Load<Material>(c.path);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->blend, c.blend);
        EXPECT_GE(material->renderQueue, Material::TransparentQueue);
        EXPECT_EQ(material->GetColor("_BaseColor"), Color(1));
        auto sprite = material->GetTexture("_MainTex");
        ASSERT_NE(sprite, nullptr);
        const int w = sprite->Width();
        const int h = sprite->Height();
        EXPECT_GT(sprite->GetPixel(w / 2, h / 2).a, 0.5f) << "a solid heart";
        EXPECT_LT(sprite->GetPixel(w / 2, 0).a, 0.05f) << "a soft edge";
        if (c.path != FxMaterials::Line) {
            EXPECT_LT(sprite->GetPixel(0, 0).a, 0.02f) << "nothing in the corners";
        }
    }
    EXPECT_NE(Resources::Load<Material>(FxMaterials::Glow), nullptr);
}

TEST_F(FxMaterialsTest, TheStarIsBrightAlongItsRaysAndDarkBetweenThem) {
    auto star = Resources::Load<Material>(FxMaterials::Star)->GetTexture("_MainTex");
    const int n = star->Width();
    // Both samples lie almost equally far from the centre, 0.375 n on the vertical axis and 0.354
    // n on the diagonal, so a plain round glow would fail the factor of three.
    const float onRay = star->GetPixel(n / 2, n / 8).a;
    const float between = star->GetPixel(n / 4, n / 4).a;
    EXPECT_GT(onRay, 3 * between);
}

TEST_F(FxMaterialsTest, MaterialsRegisteredElsewhereAreKept) {
    // The registry is emptied first, so the star path holds just the authored material when
    // Register fills in the rest.
    Resources::Clear();
    auto own = std::make_shared<Material>("Corvane/Additive", "Authored");
    Resources::Add(FxMaterials::Star, own);
    FxMaterials::Register();
    EXPECT_EQ(Resources::Load<Material>(FxMaterials::Star), own);
    EXPECT_NE(Resources::Load<Material>(FxMaterials::Additive), nullptr);
}

}  // namespace

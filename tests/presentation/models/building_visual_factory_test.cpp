/*
 * Checks what BuildingVisualFactory::Create makes of a building definition: a root with the
 * display name, a scaled child called Visual under it, and a list that pairs each part's renderer
 * with its colour. A definition whose model path is registered is built from that template, and
 * otherwise from its graybox shape. The list is an out parameter that each test passes in empty,
 * and named children are looked up by their path from the root.
 */
#include "presentation/models/building_visual_factory.h"

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "island/buildings/building_definition.h"
#include "model_test_world.h"
#include "presentation/models/model_kit.h"
#include "presentation/models/model_template.h"

#include <cmath>
#include <vector>

namespace {

using BuildingVisualFactoryTest = ModelTestWorld;

// No model path is set, so Create goes by the shape. The scale is not 1 and the three colour
// channels differ, so a lost scale or swapped channels would show.
BuildingDefinition Graybox(BuildingShape shape) {
    BuildingDefinition def;
    def.displayName = "测试";
    def.graybox = shape;
    def.color = {0.5f, 0.6f, 0.7f, 1};
    def.visualScale = 1.3f;
    return def;
}

// `parts` is the expected length of the part list, not the number of scene objects; `named` holds
// paths from the root, so they begin with Visual.
struct ShapeCase {
    BuildingShape shape;
    std::size_t parts;
    std::vector<const char*> named;
};

TEST_F(BuildingVisualFactoryTest, EveryGrayboxHasItsPartsAndTheNamesTowersTurn) {
    // These counts hold without a glow material, so the brazier's two parts leave out its fire.
    const std::vector<ShapeCase> cases = {
        {BuildingShape::Lumbermill, 5, {}},
        {BuildingShape::Quarry, 5, {}},
        {BuildingShape::Fishery, 4, {}},
        {BuildingShape::House, 3, {}},
        {BuildingShape::Crossbow, 5, {"Visual/Head"}},
        {BuildingShape::Brazier, 2, {}},
        {BuildingShape::Bell, 5, {}},
        {BuildingShape::Harpoon, 7, {"Visual/Head"}},
        {BuildingShape::Catapult, 7, {"Visual/Head", "Visual/Head/Arm"}},
        {BuildingShape::Lens, 5, {"Visual/Head"}},
        {BuildingShape::Windmill, 8, {"Visual/Blades"}},
        {BuildingShape::Flare, 9, {"Visual/Head"}},
    };
    auto material = std::make_shared<Material>();
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        ModelParts parts;
        SceneObject& root = BuildingVisualFactory::Create(Graybox(c.shape), material, nullptr, parts);
        EXPECT_EQ(root.Name(), "测试");
        // The definition's 1.3 must land on Visual and leave the root at 1.
        EXPECT_EQ(root.LocalScale(), Vec3(1));
        ASSERT_NE(root.Find("Visual"), nullptr);
        EXPECT_EQ(root.Find("Visual")->LocalScale(), Vec3(1.3f));
        EXPECT_EQ(parts.size(), c.parts);
        for (const ModelPart& p : parts) {
            ASSERT_NE(p.renderer.Get(), nullptr);
            // All parts share the one material passed in, so a part's own colour is found only in
            // the list.
            EXPECT_EQ(p.renderer->SharedMaterial(), material);
        }
        for (const char* path : c.named) EXPECT_NE(root.Find(path), nullptr) << path;
    }
}

TEST_F(BuildingVisualFactoryTest, PartsCarryTheirRecipeColours) {
    ModelParts parts;
    // The materials are null here, so the colours below can only have come from the recipe.
    BuildingVisualFactory::Create(Graybox(BuildingShape::Crossbow), nullptr, nullptr, parts);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].color, BuildingVisualFactory::StoneColor);
    // This part keeps the definition's colour as it is, while the last one checked is darkened to
    // (0.4, 0.48, 0.56, 0.8).
    EXPECT_EQ(parts[1].color, Color(0.5f, 0.6f, 0.7f, 1));
    // Def x 0.8 scales alpha too.
    EXPECT_EQ(parts[4].color, Color(0.5f, 0.6f, 0.7f, 1) * 0.8f);
}

TEST_F(BuildingVisualFactoryTest, WindmillBladesStandAtQuarterTurnsFromFortyFive) {
    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(Graybox(BuildingShape::Windmill), nullptr, nullptr, parts);
    SceneObject* blades = root.Find("Visual/Blades");
    ASSERT_NE(blades, nullptr);
    ASSERT_EQ(blades->ChildCount(), 5u);
    const float expected[] = {45, 135, 225, 315};
    for (int k = 0; k < 4; ++k) {
        // The first of the five children is not a blade, so the four blades begin at index 1.
        const SceneObject& blade = blades->Child(static_cast<std::size_t>(k) + 1);
        EXPECT_NEAR(blade.LocalEuler().z, expected[k], 0.01f);
        // The blade's centre is turned with it, 0.3 out from the hub.
        const Vec3 p = blade.LocalPosition();
        // A blade turned by an angle from upright has its centre at minus the sine and plus the
        // cosine of it, hence atan2 of -x and y. Since atan2 stops at 180, the last two blades
        // come out as -135 and -45, and adding 360 gives 225 and 315.
        EXPECT_NEAR(std::atan2(-p.x, p.y) * 180 / 3.14159265f + (k >= 2 ? 360 : 0), expected[k], 0.05f);
    }
}

TEST_F(BuildingVisualFactoryTest, BrazierFireNeedsTheGlowAndIsNotAPart) {
    auto glow = std::make_shared<Material>();
    for (bool withGlow : {false, true}) {
        ModelParts parts;
        SceneObject& root =
            BuildingVisualFactory::Create(Graybox(BuildingShape::Brazier), nullptr, withGlow ? glow : nullptr, parts);
        // The count is the same with and without the glow, which shows that the fire is never
        // listed as a part.
        EXPECT_EQ(parts.size(), 2u);
        SceneObject* fire = root.Find("Visual/Fire");
        ASSERT_EQ(fire != nullptr, withGlow);
        // On the first pass there is rightly no fire, and nothing more to check.
        if (fire == nullptr) continue;
        auto* renderer = fire->GetComponent<MeshRenderer>();
        // The fire is drawn with the very material passed as glow, not with a copy.
        EXPECT_EQ(renderer->SharedMaterial(), glow);
        EXPECT_FALSE(renderer->castShadows);
        EXPECT_EQ(fire->LocalPosition(), Vec3(0, 0.8f, 0));
    }
}

TEST_F(BuildingVisualFactoryTest, AShapeOutsideTheKnownOnesIsAnEmptyModel) {
    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(Graybox(static_cast<BuildingShape>(12)), nullptr, nullptr, parts);
    EXPECT_TRUE(parts.empty());
    // Find is used without a null check: even an unknown shape gets its Visual child, only with
    // nothing in it.
    EXPECT_EQ(root.Find("Visual")->ChildCount(), 0u);
}

TEST_F(BuildingVisualFactoryTest, ATemplateKeepsItsMaterialsAndListsEachRenderer) {
    const Color red(0.9f, 0.2f, 0.2f, 1);
    // The template builds three pieces, one of them inactive, in colours that tell the cubes from
    // the sphere.
    ModelTemplate::Register("Test/Hut", std::make_shared<ModelTemplate>("Hut", [red](SceneObject& r) {
                                ModelKit::Cube(r, Vec3(0), Vec3(1), red);
                                SceneObject& hidden = ModelKit::Cube(r, Vec3(0, 1, 0), Vec3(1), red);
                                hidden.SetActive(false);
                                ModelKit::Sphere(r, Vec3(0, 2, 0), Vec3(1), Color(0.1f, 0.2f, 0.3f, 1));
                            }));
    BuildingDefinition def = Graybox(BuildingShape::House);
    def.model = "Test/Hut";
    auto replacement = std::make_shared<Material>();
    ModelParts parts;
    SceneObject& root = BuildingVisualFactory::Create(def, replacement, replacement, parts);
    // Two of the three pieces are listed, in the order they were built; the inactive cube is
    // passed over.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].color, red);
    EXPECT_EQ(parts[1].color, Color(0.1f, 0.2f, 0.3f, 1));
    // Unlike a graybox, a template does not take on the materials handed to Create.
    for (const ModelPart& p : parts) EXPECT_NE(p.renderer->SharedMaterial(), replacement);
    EXPECT_EQ(root.Find("Visual")->Name(), "Visual");

    // A path with no template registered is no error: the definition's shape is used instead, here
    // the house with its three parts.
    def.model = "Test/Nowhere";
    ModelParts fallback;
    BuildingVisualFactory::Create(def, nullptr, nullptr, fallback);
    EXPECT_EQ(fallback.size(), 3u);
}

TEST_F(BuildingVisualFactoryTest, MaterialColourIsWhiteWithoutAColourToRead) {
    // White is the answer at each stage on the way to a colour: no renderer, a renderer without a
    // material, and a material without a base colour. Only the last step gives one to read.
    EXPECT_EQ(BuildingVisualFactory::MaterialColor(nullptr), Color(1));
    SceneObject& object = World::CreateObject("Bare");
    auto& renderer = object.AddComponent<MeshRenderer>();
    EXPECT_EQ(BuildingVisualFactory::MaterialColor(&renderer), Color(1));
    renderer.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_EQ(BuildingVisualFactory::MaterialColor(&renderer), Color(1));
    renderer.SharedMaterial()->SetColor("_BaseColor", Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(BuildingVisualFactory::MaterialColor(&renderer), Color(0.2f, 0.3f, 0.4f, 1));
}

}  // namespace

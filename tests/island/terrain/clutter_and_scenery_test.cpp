#include "engine/core/random.h"
#include "engine/render/mesh.h"
#include "island/terrain/clutter_builder.h"
#include "island/terrain/scenery_catalog.h"
#include "island/terrain/scenery_model.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<const SceneryModel> AnyModel() {
    return std::make_shared<SceneryModel>();
}

SceneryProp Prop(ScenerySlot slot, float weight, float coastalBias = 0, int maxPerIsland = 0) {
    SceneryProp p;
    p.id = "p";
    p.model = AnyModel();
    p.slot = slot;
    p.weight = weight;
    p.coastalBias = coastalBias;
    p.maxPerIsland = maxPerIsland;
    return p;
}

}  // namespace

TEST(ClutterBuilderTest, TuftOfFiveBladesIsThirtyUpLitVertices) {
    // Find a seed whose first draw gives five blades, so the count is the one a real island would build.
    for (int seed = 1; seed < 100; ++seed) {
        SeededRandom probe(seed);
        if (probe.Next(5, 8) != 5) continue;
        SeededRandom rng(seed);
        ClutterBuilder b;
        b.AddTuft(Vec3(0), 0.1f, rng);
        auto mesh = b.ToMesh("Tufts");
        EXPECT_EQ(mesh->Positions().size(), 30u);
        EXPECT_EQ(mesh->TriangleCount(), 10u);
        for (Vec3 n : mesh->Normals()) EXPECT_EQ(n, Vec3(0, 1, 0));
        return;
    }
    FAIL() << "no seed starts with five blades";
}

TEST(ClutterBuilderTest, FlowerIsADoublePyramidAboveItsBase) {
    ClutterBuilder b;
    b.AddFlower(Vec3(1, 0, 0), 0.04f);
    EXPECT_EQ(b.Verts().size(), 24u);
    for (Vec3 v : b.Verts()) {
        EXPECT_GE(v.y, 0.6f * 0.04f - 1e-6f);
        EXPECT_LE(v.y, 2.6f * 0.04f + 1e-6f);
    }
}

TEST(SceneryCatalogTest, PickHonoursCapsBiasAndEmptySlots) {
    SceneryCatalog catalog;
    catalog.props = {Prop(ScenerySlot::Accent, 1, 0, 1), Prop(ScenerySlot::Accent, 1, 2), Prop(ScenerySlot::Beach, 0)};
    SceneryCatalog::Used used;

    // All-zero candidates pick nothing and draw nothing.
    SeededRandom a(7), b(7);
    EXPECT_EQ(catalog.Pick(ScenerySlot::Beach, a, false, used), -1);
    EXPECT_EQ(a.Next(), b.Next());
    EXPECT_FALSE(catalog.Has(ScenerySlot::Sea));

    // Coastal bias 2 weighs three times as much on the coast.
    EXPECT_FLOAT_EQ(catalog.Weight(1, true), 3.0f);
    EXPECT_FLOAT_EQ(catalog.Weight(1, false), 1.0f);
    int first = 0;
    SeededRandom rng(11);
    for (int i = 0; i < 4000; ++i) first += catalog.Pick(ScenerySlot::Accent, rng, true, used) == 0 ? 1 : 0;
    EXPECT_NEAR(first / 4000.0f, 0.25f, 0.03f);

    // Once the capped prop is placed it is no longer a candidate.
    used[0] = 1;
    for (int i = 0; i < 50; ++i) EXPECT_EQ(catalog.Pick(ScenerySlot::Accent, rng, false, used), 1);
}

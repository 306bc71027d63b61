/*
 * Checks the pile of goods beside a building: how many items show, what a collect does to them,
 * their colours and where the pile stands. A test sets the fields of a FakeBuilding, and Run steps
 * the world so that the pile reads them in its own updates. Collect is the one event the tests
 * send to the pile directly. Results are read from the pile's counters and from the transforms of
 * its items.
 */
#include "presentation/models/production_pile.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "model_test_world.h"

namespace {

class ProductionPileTest : public ModelTestWorld {
protected:
    // The output is set before Create, because the items are built for the resource the building
    // gives at that moment.
    ProductionPile& Make(ResourceType output, float hexSize = 1) {
        building = &World::CreateObject("Building").AddComponent<FakeBuilding>();
        building->output = output;
        return ProductionPile::Create(*building, nullptr, hexSize, parts);
    }
    // A hidden item is one scaled to zero, so this counts what can be seen, apart from what the
    // pile reports in Shown().
    int Visible(const ProductionPile& pile) const {
        int n = 0;
        for (int i = 0; i < ProductionPile::Slots; ++i)
            if (pile.Item(i)->LocalScale().x > 0) ++n;
        return n;
    }

    // Points at the building of the latest Make. The world owns it, so it is good until the world
    // is cleared.
    FakeBuilding* building = nullptr;
    ModelParts parts;
};

TEST_F(ProductionPileTest, OneMoreItemIsDueAtEachSeventhOfTheCycle) {
    ProductionPile& pile = Make(ResourceType::Wood);
    struct Case {
        float progress;
        int shown;
    };
    // The count is the progress times 7, rounded down and held at 6: 0.14 gives 0.98 and so 0, 0.5
    // gives 3.5 and so 3, 1 gives 7 and so 6. The cases must rise, because the same pile is used
    // for all of them and it hides nothing without a collect.
    for (const Case c : {Case{0, 0}, Case{0.14f, 0}, Case{0.5f, 3}, Case{0.99f, 6}, Case{1, 6}, Case{3, 6}}) {
        building->progress = c.progress;
        Run(0.3f);
        EXPECT_EQ(pile.Shown(), c.shown) << c.progress;
        EXPECT_EQ(Visible(pile), c.shown) << c.progress;
    }
    // A new cycle without a collect hides nothing.
    building->progress = 0.1f;
    Run(0.1f);
    EXPECT_EQ(Visible(pile), 6);
    EXPECT_NEAR(pile.Item(0)->LocalScale().y, 1, 1e-5f);
}

TEST_F(ProductionPileTest, ACollectLiftsAndShrinksOnlyTheItemsShown) {
    ProductionPile& pile = Make(ResourceType::Stone);
    // The extra 0.01 keeps rounding from dropping the count to 1: 0.2957 * 7 is about 2.07.
    building->progress = 2.0f / 7 + 0.01f;
    Run(0.3f);
    ASSERT_EQ(Visible(pile), 2);
    pile.Collect();
    building->progress = 0;
    // At 0.2 s the collect is half told: the two shown items have risen but are still visible, and
    // item 2, which was not shown, has not moved at all.
    Run(0.2f);
    EXPECT_GT(pile.Item(0)->LocalPosition().y, ProductionPile::SlotPosition(ResourceType::Stone, 0).y);
    EXPECT_EQ(pile.Item(2)->LocalPosition(), ProductionPile::SlotPosition(ResourceType::Stone, 2));
    EXPECT_EQ(Visible(pile), 2);
    // After 0.4 s in all the items are hidden and back in their slots, ready for the next cycle.
    Run(0.2f);
    EXPECT_FALSE(pile.Collecting());
    EXPECT_EQ(Visible(pile), 0);
    EXPECT_EQ(pile.Item(0)->LocalPosition(), ProductionPile::SlotPosition(ResourceType::Stone, 0));
}

TEST_F(ProductionPileTest, APausedGameLeavesThePileAsItIs) {
    ProductionPile& pile = Make(ResourceType::Food);
    building->progress = 0.5f;
    Time::SetScale(0);
    // Updates still run for 100 frames, but at scale 0 no game time passes, so the pile does not
    // take up the new progress.
    Run(1);
    EXPECT_EQ(pile.Shown(), 0);
    Time::SetScale(1);
    Run(0.1f);
    EXPECT_EQ(pile.Shown(), 3);
}

TEST_F(ProductionPileTest, PrimitivesShowEachResourceInItsColours) {
    struct Case {
        ResourceType output;
        std::vector<Color> colours;
        Primitives::Shape first;
    };
    const Case cases[] = {
        {ResourceType::Food, {ProductionPile::CrateColor, ProductionPile::FishColor}, Primitives::Shape::Cube},
        {ResourceType::Oil, {ProductionPile::BarrelColor}, Primitives::Shape::Cylinder},
        {ResourceType::Wood, {ProductionPile::LogColor}, Primitives::Shape::Cylinder},
        {ResourceType::Stone, {ProductionPile::StoneColor}, Primitives::Shape::Cube},
    };
    for (const Case& c : cases) {
        // Emptied for each pile, so that the size checked below counts the parts of one pile only.
        parts.clear();
        ProductionPile& pile = Make(c.output);
        ASSERT_EQ(parts.size(), c.colours.size() * ProductionPile::Slots);
        // The colours repeat slot by slot: for food, even parts are crates and odd parts are fish.
        for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i].color, c.colours[i % c.colours.size()]);
        const MeshRenderer* first = parts[0].renderer.Get();
        ASSERT_NE(first, nullptr);
        // Meshes are compared by address, which relies on Primitives::Get handing out one shared
        // mesh for each shape.
        EXPECT_EQ(first->mesh.get(), Primitives::Get(c.first).get());
        EXPECT_EQ(pile.Item(5)->Name(), "Item5");
    }
}

TEST_F(ProductionPileTest, StandsAtTheSameWorldCornerHoweverTheBuildingIsTurned) {
    for (float yaw : {0.0f, 90.0f, 200.0f}) {
        FakeBuilding& owner = World::CreateObject("Turned").AddComponent<FakeBuilding>();
        owner.Owner().SetPosition({2, 0.5f, -1});
        owner.Owner().SetEuler({0, yaw, 0});
        ModelParts list;
        ProductionPile& pile = ProductionPile::Create(owner, nullptr, 1.5f, list);
        const Vec3 offset = pile.Owner().Position() - owner.Owner().Position();
        // The direction (-0.5, -0.866) has length 1 and is scaled by 0.86 and by the hex size of
        // 1.5, so x is -0.645 and z about -1.117 at each yaw.
        EXPECT_NEAR(offset.x, -0.5f * 0.86f * 1.5f, 1e-4f) << yaw;
        EXPECT_NEAR(offset.y, 0, 1e-4f);
        EXPECT_NEAR(offset.z, -0.866f * 0.86f * 1.5f, 1e-4f) << yaw;
        const Vec3 facing = pile.Owner().Forward();
        // Two unit vectors have a dot product of 1 only when they point the same way, so the pile
        // faces straight out from the building.
        EXPECT_NEAR(glm::dot(facing, Math::Normalize(offset)), 1, 1e-4f) << yaw;
    }
}

}  // namespace

/*
 * Checks how HarborVisuals::Character assembles a person: from a catalogue model when one can be
 * loaded, otherwise from primitives, with accessories hung on the model's bones. The fixture
 * replaces the model-loading and colouring services with handlers that build small known rigs and
 * record what they were asked for. The tests then compare names, parents and positions with those
 * known sizes, and a last test pins down the two bone searches.
 */
#include "engine/core/scene_object.h"
#include "harbor_ui/harbor_ui_fixture.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "island/survivors/survivor_catalog.h"
#include "presentation/models/survivor_walk.h"

#include <string>
#include <vector>

namespace {
using HV = HarborVisuals;

// Survivor models by resource path: a rig 1.6 tall with a head and a spine but no hands, and items of known
// heights. What was asked for is written down.
class HarborCharacterTest : public HarborUiTest {
protected:
    void SetUp() override {
        HarborUiTest::SetUp();
        // The path is recorded before it is judged, so requests that yield nothing show up in
        // asked too. A null return means that no such model exists.
        HarborModelServices::instantiate = [this](std::string_view path, SceneObject& parent) -> SceneObject* {
            asked.emplace_back(path);
            if (path == "Models/Male" || path == "Models/Female") {
                SceneObject& rig = parent.CreateChild(std::string(path));
                // A box 1.6 high centred at 0.8 stands on the ground and ends at 1.6, the height
                // from which the hat is measured.
                HV::Box(rig, Vec3(0, 0.8f, 0), Vec3(0.4f, 1.6f, 0.3f), HV::Wall);
                rig.CreateChild("Hips").CreateChild("Spine02").SetLocalPosition(Vec3(0, 1.1f, 0));
                rig.CreateChild("Head").SetLocalPosition(Vec3(0, 1.45f, 0));
                rig.AddComponent<SurvivorWalk>();
                return &rig;
            }
            if (path == "Items/Hat" || path == "Items/Pack" || path == "Items/Torch") {
                SceneObject& item = parent.CreateChild("Item");
                HV::Box(item, Vec3(0), Vec3(0.2f, 0.25f, 0.2f), HV::Roof);
                return &item;
            }
            return nullptr;
        };
        // The second of the three colours is kept, which matches the second colour argument of
        // Character.
        HarborModelServices::setColors = [this](SceneObject&, Color, Color top, Color) { tinted = top; };
        auto item = [](const char* id, const char* model, AccessorySlot slot) {
            SurvivorAccessory a;
            a.id = id;
            a.model = model;
            a.slot = slot;
            return a;
        };
        catalog.accessories = {
            item("hat", "Items/Hat", AccessorySlot::Head), item("pack", "Items/Pack", AccessorySlot::Back),
            item("torch", "Items/Torch", AccessorySlot::RightHand), item("scarf", "", AccessorySlot::Neck)};
    }
    void TearDown() override {
        // The handlers capture this fixture, so they are cleared before it goes away; a later
        // model request would otherwise call into a dead object.
        HarborModelServices::instantiate = {};
        HarborModelServices::setColors = {};
        HarborUiTest::TearDown();
    }

    SurvivorCatalog catalog;
    std::vector<std::string> asked;
    Color tinted{0};
};

TEST_F(HarborCharacterTest, WithoutAModelTheCharacterIsThePrimitivePerson) {
    SceneObject& parent = World::CreateObject("Visual");
    SurvivorWalk stale;
    // The pointer starts out non-null so that the null checked below must have been written by
    // Character.
    SurvivorWalk* animator = &stale;
    SceneObject& person = HV::Character(parent, nullptr, true, HV::Wood, HV::Leaf, HV::Wall, {"hat"}, &animator);
    EXPECT_EQ(person.Name(), "Person");
    EXPECT_EQ(animator, nullptr);
    ASSERT_EQ(person.ChildCount(), 2u);
    EXPECT_EQ(person.Child(0).LocalPosition(), Vec3(0, 0.17f, 0));
    EXPECT_EQ(person.Child(1).LocalPosition(), Vec3(0, 0.42f, 0));
    // With no catalogue even the hat is not requested, and the person keeps its two parts.
    EXPECT_TRUE(asked.empty());
}

TEST_F(HarborCharacterTest, AWomanFromAMenOnlyCatalogueWearsTheMaleModel) {
    catalog.maleModel = "Models/Male";
    SceneObject& parent = World::CreateObject("Visual");
    SurvivorWalk* animator = nullptr;
    SceneObject& model = HV::Character(parent, &catalog, true, HV::Wood, HV::Leaf, HV::Wall, {}, &animator);
    EXPECT_EQ(model.Name(), "Models/Male");
    EXPECT_EQ(model.Parent(), &parent);
    // One request in total: the missing female model is skipped without asking for an empty path.
    EXPECT_EQ(asked, (std::vector<std::string>{"Models/Male"}));
    EXPECT_EQ(animator, model.GetComponent<SurvivorWalk>());
    EXPECT_EQ(tinted, HV::Leaf);
}

TEST_F(HarborCharacterTest, AccessoriesSitOnTheirBonesAndOnesWithoutABoneAreDropped) {
    catalog.femaleModel = "Models/Female";
    SceneObject& parent = World::CreateObject("Visual");
    // The list mixes the cases: two items with a bone, a torch whose hand the rig lacks, a scarf
    // with an empty model path, and a cape that is not in the catalogue.
    SceneObject& model =
        HV::Character(parent, &catalog, true, HV::Wood, HV::Leaf, HV::Wall, {"hat", "pack", "torch", "scarf", "cape"});
    World::EndFrame();
    SceneObject* hat = model.Find("Head/hat");
    ASSERT_NE(hat, nullptr);
    // The hat sinks into the top of the model by at least 0.6 of its own height.
    EXPECT_NEAR(hat->Position().y, 1.6f - 0.25f * 0.6f, 1e-4f);
    SceneObject* pack = HV::FindDeep(model, "pack");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Parent()->Name(), "Spine02");
    EXPECT_NEAR(pack->Position().z, -0.075f, 1e-4f);
    // No hand bone: the torch is gone from the scene, not left floating.
    EXPECT_EQ(World::Find("torch"), nullptr);
    // The loader calls its objects Item and Character renames them to the accessory's id, so a
    // leftover under either name would be an item that was loaded but not placed.
    EXPECT_EQ(World::Find("Item"), nullptr);
    EXPECT_EQ(HV::FindDeep(model, "torch"), nullptr);
    EXPECT_EQ(HV::FindDeep(model, "scarf"), nullptr);
}

TEST_F(HarborCharacterTest, BoneFindsTheRootItselfAndFindDeepSearchesDepthFirst) {
    SceneObject& root = World::CreateObject("Head");
    SceneObject& a = root.CreateChild("A");
    SceneObject& deep = a.CreateChild("Target");
    root.CreateChild("Target");
    // An inactive branch is still searched. Its Target is found before the one directly under the
    // root, because A comes first and is followed to its end.
    a.SetActive(false);
    EXPECT_EQ(HV::Bone(root, "Head"), &root);
    // Bone accepts the root itself, while FindDeep looks at descendants and misses it.
    EXPECT_EQ(HV::FindDeep(root, "Head"), nullptr);
    EXPECT_EQ(HV::FindDeep(root, "Target"), &deep);
    EXPECT_EQ(HV::Bone(root, "Missing"), nullptr);
}
}  // namespace

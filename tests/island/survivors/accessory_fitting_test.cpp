/*
 * Checks where a survivor's accessories end up on the model: which bone carries each one, its
 * offset and its facing. The fixture builds a small skeleton from plain scene objects and replaces
 * model loading with two functions, so no asset is needed and every item is 0.2 high. Attach picks
 * the bone, creates the instance and hangs it below that bone under the item's id. Fit works out a
 * pose from plain vectors and is also tested alone, without a World.
 */
#include "island/survivors/accessory_fitting.h"

#include "engine/core/world.h"
#include "island/survivors/survivor_accessory.h"
#include "island/survivors/survivor_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Compares with a tolerance because the poses come from rotations, whose sines and cosines are
// seldom exact in float.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

SurvivorAccessory Item(const char* id, AccessorySlot slot, float yaw = 0) {
    SurvivorAccessory item;
    item.id = id;
    item.model = std::string("m/") + id;
    item.slot = slot;
    item.yaw = yaw;
    return item;
}

/// A survivor at the origin with a model of a spine, a head and a right hand, but no neck twist and no left hand.
class AccessoryFittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        survivor = &World::CreateObject("Survivor 海生");
        model = &survivor->CreateChild("Visual");
        SceneObject& spine = model->CreateChild("Spine02");
        // Positions here are in world space, so the head's 1.1 below is its height above the
        // ground and not above the spine.
        spine.SetPosition(Vec3(0, 0.8f, 0));
        spine.CreateChild("Head").SetPosition(Vec3(0.02f, 1.1f, 0.01f));
        spine.CreateChild("R_Hand").SetPosition(Vec3(0.2f, 0.6f, 0));
        items = {Item("cap", AccessorySlot::Head), Item("pack", AccessorySlot::Back),
                 Item("scarf", AccessorySlot::Neck), Item("rod", AccessorySlot::RightHand),
                 Item("net", AccessorySlot::LeftHand)};
        // look keeps pointers into items, so items must be complete before this loop. Adding one
        // later could move the elements and leave the pointers dangling.
        for (const SurvivorAccessory& item : items) look.accessories.push_back(&item);
        // The object is named after its model path, which lets a test search for an instance that
        // was created but not attached.
        models.instantiate = [](const SurvivorAccessory& item) { return &World::CreateObject("from " + item.model); };
        models.height = [](const SceneObject&) { return 0.2f; };
    }
    void TearDown() override { World::Clear(); }

    SceneObject* survivor = nullptr;
    SceneObject* model = nullptr;
    std::vector<SurvivorAccessory> items;
    SurvivorLook look;
    AccessoryFitting::Models models;
};

TEST_F(AccessoryFittingTest, ItemsSitOnTheirBonesAndAnItemWithoutOneIsDropped) {
    const std::vector<std::string> ids = AccessoryFitting::Attach(*survivor, *model, look, 1.25f, models);
    EXPECT_EQ(ids, (std::vector<std::string>{"cap", "pack", "scarf", "rod"})) << "no left hand, so no net";
    EXPECT_EQ(World::Find("from m/net"), nullptr) << "the dropped instance is gone";

    SceneObject* cap = model->Find("Spine02/Head/cap");
    ASSERT_NE(cap, nullptr);
    // Over the head bone, sunk into the head top by 0.45 of its 0.2 height.
    ExpectNear(cap->Position(), Vec3(0.02f, 1.25f - 0.09f, 0.01f));
    ExpectNear(cap->Forward(), Vec3(0, 0, 1));

    SceneObject* pack = model->Find("Spine02/pack");
    ASSERT_NE(pack, nullptr);
    // The offset from the spine at (0, 0.8, 0) is 0.06 down and 0.075 behind.
    ExpectNear(pack->Position(), Vec3(0, 0.74f, -0.075f));
    // A pack faces backwards.
    ExpectNear(pack->Forward(), Vec3(0, 0, -1));

    SceneObject* scarf = model->Find("Spine02/scarf");
    ASSERT_NE(scarf, nullptr) << "without a neck twist the scarf hangs from the spine";
    ExpectNear(scarf->Position(), Vec3(0, 0.765f, 0.01f));

    SceneObject* rod = model->Find("Spine02/R_Hand/rod");
    ASSERT_NE(rod, nullptr);
    // Tipped 20 degrees forward, and lowered along its own up by 0.3 of its height.
    const float tip = 20 * Math::Deg2Rad;
    ExpectNear(rod->Up(), Vec3(0, std::cos(tip), std::sin(tip)));
    // The drop is 0.3 * 0.2 = 0.06 along the tipped axis, so the rod moves about 0.056 down and
    // 0.021 back.
    ExpectNear(rod->Position(), Vec3(0.2f, 0.6f, 0) - rod->Up() * 0.06f);
}

TEST_F(AccessoryFittingTest, ItemsTurnWithTheSurvivorAndByTheirOwnYaw) {
    survivor->SetEuler(Vec3(0, 90, 0));  // now facing +x
    model->Find("Spine02")->SetPosition(Vec3(0, 0.8f, 0));
    // Reaches Attach through the pointers in look, so it has to be set before the call.
    items[0].yaw = 90;
    AccessoryFitting::Attach(*survivor, *model, look, 1.25f, models);

    SceneObject* pack = model->FindDeep("pack");
    ASSERT_NE(pack, nullptr);
    // The same offset as for an unturned survivor, rotated with the body: 0.075 towards -z becomes
    // 0.075 towards -x, while the height stays 0.74.
    ExpectNear(pack->Position(), Vec3(-0.075f, 0.74f, 0));
    ExpectNear(pack->Forward(), Vec3(-1, 0, 0));
    // The hat's own quarter turn comes on top of the survivor's.
    ExpectNear(model->FindDeep("cap")->Forward(), Vec3(0, 0, -1));
}

TEST(AccessoryFitTest, ALeftHandItemHangsBelowTheHand) {
    const SurvivorAccessory net = Item("net", AccessorySlot::LeftHand);
    const AccessoryPose pose =
        AccessoryFitting::Fit(net, Vec3(-0.2f, 0.6f, 0), Vec3(0, 0, 1), Vec3(0, 1, 0), 1.2f, 0.4f);
    // Only the height changes, from 0.6 to 0.22; x and z stay those of the hand.
    ExpectNear(pose.position, Vec3(-0.2f, 0.6f - 0.38f, 0));
}

}  // namespace

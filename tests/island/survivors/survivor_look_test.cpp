/*
 * Checks that a survivor's look depends on nothing but its name, traits and catalog, and that
 * tints turn wanted colours into bounded factors. AccessoryCatalog builds the small catalog the
 * accessory tests share, and Ids reduces a look to its accessory ids so that looks can be compared
 * as words. The tests go from the hash, through body and colours, to accessories and the bone
 * search; the last one covers the tint arithmetic alone.
 */
#include "island/survivors/survivor_look.h"

#include "engine/core/world.h"
#include "island/survivors/survivor_appearance.h"
#include "island/survivors/survivor_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// An empty trait list leaves an item to chance alone, while a chance of 0 leaves it to its traits
// alone.
SurvivorAccessory Item(const char* id, const char* model, AccessorySlot slot, std::vector<std::string> traitIds,
                       float chance) {
    SurvivorAccessory item;
    item.id = id;
    item.model = model;
    item.slot = slot;
    item.traitIds = std::move(traitIds);
    item.randomChance = chance;
    return item;
}

/// A catalog of five accessories: two hats for traits, then one item of each other slot; the last has no model.
SurvivorCatalog AccessoryCatalog() {
    SurvivorCatalog catalog;
    catalog.accessories = {
        Item("cap", "m/cap", AccessorySlot::Head, {"sailor"}, 0),
        Item("hat", "m/hat", AccessorySlot::Head, {"farmer"}, 1),
        Item("pack", "m/pack", AccessorySlot::Back, {}, 1),
        Item("scarf", "m/scarf", AccessorySlot::Neck, {}, 1),
        Item("ghost", "", AccessorySlot::LeftHand, {"sailor"}, 1),
    };
    return catalog;
}

// Keeps the order in which the look lists its items, since the trait test expects the cap in
// front.
std::vector<std::string> Ids(const SurvivorLook& look) {
    std::vector<std::string> ids;
    for (const SurvivorAccessory* item : look.accessories) ids.push_back(item->id);
    return ids;
}

TEST(SurvivorLookTest, TheHashIsFixedForEverOverUtf16Units) {
    EXPECT_EQ(SurvivorLook::StableHash(""), 23);
    // The hash starts at 23, and each unit multiplies it by 31 and is added: 23 * 31 + 97 = 810.
    EXPECT_EQ(SurvivorLook::StableHash("a"), 810);
    EXPECT_EQ(SurvivorLook::StableHash("阿汐"), 1242184);
    // The two units are 55360 and 56320, so (23 * 31 + 55360) * 31 + 56320 = 1794583.
    EXPECT_EQ(SurvivorLook::StableHash("𠀀"), 1794583) << "a character beyond the basic plane is two units";
    EXPECT_EQ(SurvivorLook::StableHash("老船长的孙女阿汐和她的猫"), 1986147667) << "wraps at 32 bits";
    EXPECT_GE(SurvivorLook::StableHash("\xff\xfe broken"), 0) << "invalid text still hashes";
}

TEST(SurvivorLookTest, TheBodyListsWinOverTheHash) {
    const SurvivorCatalog catalog;
    // Both hashes are even, so only the list makes 铁锚 male.
    EXPECT_TRUE(SurvivorLook::FemaleByName("阿汐", &catalog));
    EXPECT_FALSE(SurvivorLook::FemaleByName("铁锚", &catalog));
    // Without a catalog there are no lists, so the same name falls back on its even hash and
    // becomes female.
    EXPECT_TRUE(SurvivorLook::FemaleByName("铁锚", nullptr));
    EXPECT_TRUE(SurvivorLook::FemaleByName("a", &catalog)) << "even hash";
    EXPECT_FALSE(SurvivorLook::FemaleByName("", &catalog)) << "odd hash";
}

TEST(SurvivorLookTest, OneNameGivesOneLookAndColoursComeFromThePalettes) {
    SurvivorCatalog catalog = AccessoryCatalog();
    const std::vector<std::string> none;
    const SurvivorLook first = SurvivorLook::For("海生", none, &catalog);
    const SurvivorLook again = SurvivorLook::For("海生", none, &catalog);
    EXPECT_EQ(first.female, again.female);
    EXPECT_EQ(first.hair, again.hair);
    EXPECT_EQ(first.top, again.top);
    EXPECT_EQ(first.bottom, again.bottom);
    EXPECT_EQ(Ids(first), Ids(again));

    // Over many names every colour is one of its palette's, and the palettes are all used.
    std::vector<Color> hairs;
    // The number at the end of the name varies the hash, so 200 names spread over the palette.
    for (int i = 0; i < 200; ++i) {
        const SurvivorLook look = SurvivorLook::For("渔民" + std::to_string(i), none, &catalog);
        bool known = false;
        for (const auto& rgb : catalog.hairColors) known = known || look.hair == Color(rgb[0], rgb[1], rgb[2], 1);
        EXPECT_TRUE(known);
        if (std::find(hairs.begin(), hairs.end(), look.hair) == hairs.end()) hairs.push_back(look.hair);
    }
    // Equal sizes prove that every entry turned up, provided no two palette entries are the same
    // colour.
    EXPECT_EQ(hairs.size(), catalog.hairColors.size());

    catalog.hairColors.clear();
    EXPECT_EQ(SurvivorLook::For("海生", none, &catalog).hair, Color(0.25f, 0.16f, 0.1f, 1)) << "the fallback hair";
    EXPECT_TRUE(SurvivorLook::For("海生", none, nullptr).accessories.empty());
}

TEST(SurvivorLookTest, TraitItemsAreAlwaysWornFirstComeFirstServedPerSlot) {
    SurvivorCatalog catalog = AccessoryCatalog();
    // With no chance items allowed, whatever is worn comes from the traits.
    catalog.maxRandomAccessories = 0;
    const std::vector<std::string> traits{"farmer", "sailor"};
    // The cap comes first in the catalog, so the farmer's hat finds the head taken; the ghost has no model.
    EXPECT_EQ(Ids(SurvivorLook::For("小鸥", traits, &catalog)), std::vector<std::string>{"cap"});

    catalog.maxRandomAccessories = 2;
    const SurvivorLook look = SurvivorLook::For("小鸥", traits, &catalog);
    // Pack and scarf always pass their roll; the hat's slot is taken, so it is never chosen.
    EXPECT_EQ(look.accessories.size(), 3u);
    EXPECT_EQ(Ids(look).front(), "cap");

    // Pack and scarf both pass their roll, but one place is left for chance: the cap plus one of
    // them makes 2.
    catalog.maxRandomAccessories = 1;
    EXPECT_EQ(SurvivorLook::For("小鸥", traits, &catalog).accessories.size(), 2u) << "one by chance at most";
}

TEST(SurvivorLookTest, FindBoneSearchesDepthFirstInactiveObjectsIncluded) {
    World::Clear();
    // Two objects are called Hand: one below Spine02, one directly below Root. Depth first reaches
    // the deeper one because Spine02 was added earlier; a search level by level would return the
    // other.
    SceneObject& root = World::CreateObject("Root");
    SceneObject& spine = root.CreateChild("Spine02");
    SceneObject& deep = spine.CreateChild("Hand");
    root.CreateChild("Hand");
    spine.SetActive(false);
    EXPECT_EQ(SurvivorLook::FindBone(root, "Hand"), &deep);
    EXPECT_EQ(SurvivorLook::FindBone(root, "Root"), &root);
    // Names must match whole: "Hand" does not answer for "L_Hand".
    EXPECT_EQ(SurvivorLook::FindBone(root, "L_Hand"), nullptr);
    World::Clear();
}

TEST(SurvivorAppearanceTest, TintsDivideByTheRegionAverageWithinBounds) {
    EXPECT_FLOAT_EQ(SurvivorAppearance::Ratio(0.5f, 0.02f), 4) << "a dark region divides by 0.04 and clamps";
    EXPECT_FLOAT_EQ(SurvivorAppearance::Ratio(0.5f, 0.5f), 1);
    EXPECT_FLOAT_EQ(SurvivorAppearance::Ratio(0.5f, 1), 0.5f);
    EXPECT_FLOAT_EQ(SurvivorAppearance::Ratio(-1, 1), 0);

    const Color grey(0.5f, 0.5f, 0.5f, 1);
    // Each channel is divided by the same channel of its region's average: 0.5 over 0.02, 0.5 and
    // 1 gives 4, 1 and 0.5.
    const auto tints =
        SurvivorAppearance::Tints(grey, grey, Color(0.2f, 0.4f, 0.6f, 0.3f),
                                  {Color(0.02f, 0.5f, 1, 1), Color(1, 1, 1, 1), Color(0.4f, 0.4f, 0.6f, 1)});
    EXPECT_EQ(tints[0], Color(4, 1, 0.5f, 1));
    EXPECT_EQ(tints[1], grey);
    EXPECT_FLOAT_EQ(tints[2].r, 0.5f);
    EXPECT_FLOAT_EQ(tints[2].b, 1);
    // The wanted colour has alpha 0.3, yet the tint stays opaque.
    EXPECT_EQ(tints[2].a, 1.0f);
}

}  // namespace

/*
 * Follows single loot drops through their life: they pop out, land, wait, fly to the beacon and
 * pay into the bank, or, for a chest, open, spin a wheel and announce a prize. Tests spawn drops
 * at a fixed point and step time with Run or Step, reading the phase and the stock in between. The
 * bank starts empty, so what Stock returns is what drops have paid. The number of living drops is
 * shared by all of them and limits further spawns, except for chests.
 */
#include "defence/rewards/reward_fixture.h"
#include "engine/render/camera.h"

#include <fmt/core.h>

#include <cmath>
#include <set>

namespace {

class LootDropTest : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        // Must follow the base SetUp, which readies the bank; emptying it lets the tests compare
        // the stock directly with the rewards.
        bank->SetAll(std::vector<ResourceAmount>{});
        Loot::ResetNight(1);
    }
    int Stock() const {
        int sum = 0;
        for (ResourceType t : AllResources) sum += bank->Get(t);
        return sum;
    }
    static int Sum(const std::vector<ResourceAmount>& list) {
        int sum = 0;
        for (const ResourceAmount& a : list) sum += a.amount;
        return sum;
    }
    const Vec3 point{2, 1.2f, 1};
};

TEST_F(LootDropTest, ADropPopsLandsFliesHomeAndPays) {
    RewardLinks::Current().beaconPosition = [] { return std::optional<Vec3>(Vec3(0, 1, 0)); };
    // The common drop starts 0.2 s later than the rare one, so the two can be caught in different
    // phases.
    LootDrop* common = LootDrop::Spawn(LootRarity::Common, point, 0.2f);
    LootDrop* rare = LootDrop::Spawn(LootRarity::Rare, point, 0);
    ASSERT_TRUE(common != nullptr && rare != nullptr);
    // The rewards are read now, because a drop is gone once it has paid.
    const int commonPays = Sum(common->Reward());
    const int rarePays = Sum(rare->Reward());
    EXPECT_EQ(rare->Reward().size(), 3u);
    EXPECT_EQ(LootDrop::Alive(), 2);
    const Vec3 land = rare->Landing();
    const float away = std::hypot(land.x - point.x, land.z - point.z);
    // A drop lands a little to the side, between 0.4 and 1.1 from its origin on the ground plane,
    // and rests 0.25 above the terrain there.
    EXPECT_TRUE(away >= 0.4f && away <= 1.1f) << away;
    EXPECT_FLOAT_EQ(land.y, grid->GroundHeightAt(land) + 0.25f);

    Run(LootDrop::PopTime + Frame);
    EXPECT_EQ(rare->CurrentPhase(), LootDrop::Phase::Idle);
    EXPECT_EQ(common->CurrentPhase(), LootDrop::Phase::Pop) << "the delay holds it back";
    Run(0.7f + LootDrop::FlyTime + 0.2f);
    EXPECT_EQ(Stock(), commonPays) << "the common one has flown home; the rare one waits longer";
    EXPECT_EQ(LootDrop::Alive(), 1);
    Run(0.6f);
    EXPECT_EQ(Stock(), commonPays + rarePays);
    EXPECT_EQ(LootDrop::Alive(), 0);
}

TEST_F(LootDropTest, BeyondTheCapRewardsArePaidAtOnce) {
    // No frame runs in this test, so none of these drops leaves and the cap stays reached.
    for (int i = 0; i < LootDrop::MaxAlive; ++i) LootDrop::Spawn(LootRarity::Rare, point, 10);
    ASSERT_EQ(LootDrop::Alive(), LootDrop::MaxAlive);
    const int before = Stock();
    EXPECT_EQ(LootDrop::Spawn(LootRarity::Common, point, 0), nullptr);
    EXPECT_GT(Stock(), before);
    EXPECT_EQ(LootDrop::Alive(), LootDrop::MaxAlive);
    EXPECT_NE(LootDrop::Spawn(LootRarity::Legendary, point, 0), nullptr) << "chests always come";

    // The link now yields no bank while the drops are still at the cap, so the spawn is refused
    // and its reward has nowhere to go. Stock still reads the fixture's own bank.
    RewardLinks::Current().bank = [] { return static_cast<ResourceBank*>(nullptr); };
    const int still = Stock();
    EXPECT_EQ(LootDrop::Spawn(LootRarity::Common, point, 0), nullptr);
    EXPECT_EQ(Stock(), still) << "without a bank nothing is paid";
}

TEST_F(LootDropTest, AChestSpinsItsWheelThenGrantsAndShoutsItsPrize) {
    LootDrop* drop = LootDrop::Spawn(LootRarity::Legendary, point, 0);
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(drop->Lid(), nullptr);
    Run(LootDrop::PopTime + LootDrop::ChestIdle + 2 * Frame);
    ASSERT_EQ(drop->CurrentPhase(), LootDrop::Phase::Open);
    std::set<int> shown;
    // The wheel is sampled once per frame, so each face has to show for at least one frame to be
    // seen.
    while (drop->CurrentPhase() == LootDrop::Phase::Open) {
        shown.insert(drop->WheelValue());
        Step();
    }
    EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 5, 10})) << "the wheel runs through every face";
    ASSERT_TRUE(drop->PrizeText());
    EXPECT_EQ(drop->WheelValue(), drop->PrizeMultiplier()) << "and settles on the rolled multiplier";
    // Angles here run from 0 to 360, so a lid swung back by more than 90 degrees reads below 270;
    // 100 degrees back, for example, reads 260.
    EXPECT_LT(drop->Lid()->LocalEuler().x, 360 - 90) << "the lid stands open";
    ASSERT_FALSE(GameHUD::Shouts().empty());
    const ShoutItem& shout = GameHUD::Shouts().back();
    const std::string name(Loot::PrizeName(drop->Prize()));
    const int m = drop->PrizeMultiplier();
    // A multiplier of 1 shows the bare prize name, while 3 adds ×3. From 5 upwards the text is
    // also larger.
    EXPECT_EQ(shout.text, m < 2 ? name : fmt::format("{} ×{}！", name, m));
    EXPECT_FLOAT_EQ(shout.size, m >= 5 ? 1.7f : 1.35f);
    EXPECT_EQ(shout.sub, *drop->PrizeText());
    Run(LootDrop::FadeDelay + LootDrop::FadeTime + Frame);
    EXPECT_EQ(LootDrop::Alive(), 0);
}

TEST_F(LootDropTest, ATapCollectsEveryDropNearItAndAMouseClickNone) {
    Camera::SetScreenSize(1000, 1000);
    auto& eye = World::CreateObject("Main Camera");
    eye.AddComponent<Camera>();
    // The small offset in z keeps the view from being exactly vertical, where LookAt would have no
    // clear up direction.
    eye.SetPosition(point + Vec3(0, 30, -0.01f));  // high enough that all three lie within reach
    eye.LookAt(point);
    std::vector<LootDrop*> drops;
    for (int i = 0; i < 3; ++i) drops.push_back(LootDrop::Spawn(LootRarity::Rare, point, 0));
    Run(LootDrop::PopTime + 2 * Frame);
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const Vec3 seen = camera->WorldToScreenPoint(point);
    const Vec2 at(seen.x, seen.y);
    // Mouse and touch events share the position, finger and button, so the type alone decides the
    // outcome.
    auto event = [at](InputEvent::Type type) {
        InputEvent e;
        e.type = type;
        e.position = at;
        e.finger = 1;
        e.button = MouseButton::Left;
        return e;
    };

    // The mouse goes first because it must leave the drops idle; after a tap they would already be
    // flying.
    Step({event(InputEvent::Type::MouseMove), event(InputEvent::Type::MouseDown)});
    Step({event(InputEvent::Type::MouseUp)});
    for (LootDrop* d : drops) EXPECT_EQ(d->CurrentPhase(), LootDrop::Phase::Idle) << "a mouse never taps drops";

    Step({event(InputEvent::Type::TouchDown)});
    Step({event(InputEvent::Type::TouchUp)});
    for (LootDrop* d : drops) EXPECT_EQ(d->CurrentPhase(), LootDrop::Phase::Fly) << "one tap takes them all";
}

}  // namespace

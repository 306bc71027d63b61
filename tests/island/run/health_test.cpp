/*
 * Checks how a target's points fall, rise, run out and come back, and which events those changes
 * raise. All tests but the scene one build their targets through Make, then compare the stored
 * points with what the fixture recorded. The recorders are connected after the starting damage, so
 * they hold only what the test itself causes. Some tests also read the global registry, which
 * follows components as they are enabled, disabled and destroyed.
 */
#include "island/run/health.h"

#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override { World::Clear(); }
    void TearDown() override { World::Clear(); }

    /// A health of max points with current points left, its events counted.
    Health& Make(float max, float left) {
        Health& health = World::CreateObject("Target").AddComponent<Health>();
        health.Init(max, 0.5f, 1.2f);
        // Must run before the recorders are connected: Make(100, 30) deals 70 that never reaches
        // damaged, and a target made with 0 left dies without counting in deaths.
        if (left < max) health.Damage(max - left);
        health.Damaged.Connect([this](float amount) { damaged.push_back(amount); });
        health.Died.Connect([this] { ++deaths; });
        return health;
    }

    std::vector<float> damaged;
    int deaths = 0;
};

TEST_F(HealthTest, AFatalHitReportsTheAskedAmountThenDiesOnce) {
    Health& health = Make(100, 30);
    // Only 30 points are left, yet the event carries the full 50. The next two calls meet a dead
    // target and add neither an entry nor a second death.
    health.Damage(50);
    health.Damage(10);
    health.Damage(-5);

    EXPECT_EQ(health.Current(), 0.0f);
    EXPECT_TRUE(health.IsDead());
    EXPECT_EQ(damaged, std::vector<float>{50});
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(health.Heal(20), 0.0f) << "the dead are not healed";

    health.Revive(0.3f);
    EXPECT_FLOAT_EQ(health.Current(), 30);
    health.Damage(40);
    EXPECT_EQ(deaths, 2) << "a revived owner can die again";
}

TEST_F(HealthTest, ADamagedHandlerThatHealsPreventsTheDeath) {
    Health& health = Make(100, 10);
    // Damaged is raised before death is decided: the hit takes 10 to 0, this handler lifts it to
    // 50, and Died stays silent.
    health.Damaged.Connect([&health](float) { health.Revive(0.5f); });
    health.Damage(40);
    EXPECT_EQ(deaths, 0);
    EXPECT_FLOAT_EQ(health.Current(), 50);
}

TEST_F(HealthTest, ADiedHandlerMayDestroyTheOwner) {
    Health& health = Make(10, 10);
    health.Died.Connect([&health] { World::Destroy(health.Owner()); });
    health.Damage(10);
    // The owner is destroyed from inside its own event, so health must not be used past this
    // point; only the registry is asked.
    World::EndFrame();
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(Health::All().empty());
}

TEST_F(HealthTest, HealSetMaxReviveAndRestoreClampByTheirRules) {
    struct Case {
        const char* name;
        float max;
        float left;
        void (*act)(Health&);
        float current;
        float maximum;
    };
    // A raised maximum adds its growth to the current points: 100 to 150 turns 40 into 90. A
    // revive by 0.001 of 100 would give 0.1 and is lifted to 1.
    const std::vector<Case> cases = {
        {"heal stops at the maximum", 100, 90, [](Health& h) { EXPECT_FLOAT_EQ(h.Heal(25), 10); }, 100, 100},
        {"heal of nothing", 100, 40, [](Health& h) { EXPECT_EQ(h.Heal(0), 0.0f); }, 40, 100},
        {"rise lifts the current", 100, 40, [](Health& h) { h.SetMax(150); }, 90, 150},
        {"fall caps the current", 150, 130, [](Health& h) { h.SetMax(120); }, 120, 120},
        {"fall keeps a low current", 100, 50, [](Health& h) { h.SetMax(80); }, 50, 80},
        {"revive by a fraction", 100, 0, [](Health& h) { h.Revive(0.3f); }, 30, 100},
        {"revive to at least 1", 100, 0, [](Health& h) { h.Revive(0.001f); }, 1, 100},
        {"restore never dead", 100, 100, [](Health& h) { h.Restore(200, 0); }, 1, 200},
        {"restore never above", 100, 100, [](Health& h) { h.Restore(200, 250); }, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Health& health = Make(c.max, c.left);
        c.act(health);
        EXPECT_FLOAT_EQ(health.Current(), c.current);
        EXPECT_FLOAT_EQ(health.maxHealth, c.maximum);
        EXPECT_TRUE(damaged.empty()) << "only Damage raises events";
        EXPECT_EQ(deaths, 0);
    }
}

TEST_F(HealthTest, FractionIsZeroWithoutAMaximum) {
    // With left equal to max no damage is dealt, and the fraction must be 0 instead of the result
    // of 0 / 0.
    Health& health = Make(0, 0);
    EXPECT_EQ(health.Fraction(), 0.0f);
    Health& other = Make(80, 20);
    EXPECT_FLOAT_EQ(other.Fraction(), 0.25f);
}

TEST_F(HealthTest, TheRegistryListsEnabledInstancesInOrder) {
    Health& a = Make(10, 10);
    Health& b = Make(10, 10);
    EXPECT_EQ(Health::All(), (std::vector<Health*>{&a, &b}));
    a.SetEnabled(false);
    EXPECT_EQ(Health::All(), std::vector<Health*>{&b});
    a.SetEnabled(true);
    // Enabling again appends at the end, so the order is that of enabling, not of creation.
    EXPECT_EQ(Health::All(), (std::vector<Health*>{&b, &a}));
    World::Clear();
    EXPECT_TRUE(Health::All().empty());
}

TEST_F(HealthTest, ASceneBuiltHealthStartsFullAtItsMaximum) {
    // maxHealth is set after AddComponent has returned and Init is not called, so the starting
    // points must be taken from the field later than that.
    World::RegisterScene("Arena", [] { World::CreateObject("Wall").AddComponent<Health>().maxHealth = 250; });
    World::LoadSceneNow("Arena");
    ASSERT_EQ(Health::All().size(), 1u);
    EXPECT_EQ(Health::All()[0]->Current(), 250.0f);
}

}  // namespace

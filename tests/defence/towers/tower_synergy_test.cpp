/*
 * Checks the bonuses that towers and houses get from neighbouring tiles and from high ground,
 * along with the texts shown for them. No world is built: a test lists SynergySite records around
 * a centre tile and hands them to TowerSynergy, which works them out from that list. Bonuses
 * received and the hints about what a new building would give are asked for separately. The on/off
 * switch is kept in the preferences, outside the fixture, so it has to be put back after a test.
 */
#include "defence/towers/tower_synergy.h"

#include "engine/storage/preferences.h"
#include "island/terrain/island_tile.h"

#include <gtest/gtest.h>

namespace {

/// A tower at the centre of a small ring of buildings; each test fills the six sides it needs.
class TowerSynergyTest : public testing::Test {
protected:
    // Deletes the key first and reads the switch after, so a test that turned the rules off cannot
    // affect the next one.
    void TearDown() override {
        Preferences::Delete(TowerSynergy::SwitchKey);
        TowerSynergy::ReadSwitch();
    }

    // Adds a neighbour and returns it for further changes. The reference points into the vector,
    // and the next call may move the elements, so finish with one site before adding another. The
    // support speed is filled in for windmills alone.
    SynergySite& Side(int dir, TowerType tower, int housing = 0) {
        SynergySite site;
        site.building = &ids[sites.size()];
        site.at = Centre.Neighbor(dir);
        site.tower = tower;
        site.housing = housing;
        site.supportSpeed = tower == TowerType::Windmill ? 0.15f : 0;
        sites.push_back(site);
        return sites.back();
    }

    // Passes self as the asking building, so a site with that address is left out. Without a tile
    // there is no high ground to count.
    TowerBonus Bonus(TowerType kind, const IslandTile* tile = nullptr) {
        return TowerSynergy::For(kind, Centre, tile, CentreHeight, sites, &self);
    }

    // Away from the origin, so a neighbour test that forgot to measure from the centre would fail.
    static constexpr HexCoord Centre{2, -1};
    static constexpr float CentreHeight = 1.9f;
    std::vector<SynergySite> sites;
    char ids[8]{};  // addresses that stand for the buildings
    int self = 0;
};

TEST_F(TowerSynergyTest, CrossbowsBesideCrossbowsAreCapped) {
    for (int dir = 0; dir < 4; ++dir) Side(dir, TowerType::Single);
    const TowerBonus bonus = Bonus(TowerType::Single);
    // Four neighbours at 10% each would make 40%; the cap holds it at 30%.
    EXPECT_FLOAT_EQ(bonus.speed, 0.3f);
    EXPECT_EQ(bonus.Text(), "弩阵 攻速+30%");
}

TEST_F(TowerSynergyTest, BellsAndWindmillsAddUpForOthersButNotTheirOwnKind) {
    Side(0, TowerType::Slow);
    Side(1, TowerType::Slow);
    Side(2, TowerType::Windmill);
    Side(3, TowerType::Flare);
    const TowerBonus crossbow = Bonus(TowerType::Single);
    // Two bells give 0.15 each and the windmill adds 0.15, so speeds from different kinds are
    // summed, 0.45 here, past the 0.3 where crossbows stop.
    EXPECT_FLOAT_EQ(crossbow.speed, 0.3f + 0.15f);
    EXPECT_FLOAT_EQ(crossbow.range, 0.12f);
    EXPECT_FLOAT_EQ(crossbow.damage, 0.25f);
    EXPECT_EQ(crossbow.Text(), "钟声 攻速+30% · 顺风 射程+12% 攻速+15% · 照明 伤害+25%");

    const TowerBonus bell = Bonus(TowerType::Slow);
    EXPECT_FLOAT_EQ(bell.speed, 0.15f);  // the windmill's, not the bells'
    EXPECT_EQ(bell.labels.size(), 1u);
    // Drops the two bells, leaving a windmill and a flare tower; with a second windmill added, a
    // windmill in the centre still gains nothing from them.
    sites.erase(sites.begin(), sites.begin() + 2);
    Side(4, TowerType::Windmill);
    const TowerBonus windmill = Bonus(TowerType::Windmill);
    EXPECT_FALSE(windmill.Any());
    EXPECT_EQ(windmill.Text(), std::nullopt);
}

TEST_F(TowerSynergyTest, HeavyShotsBesideABrazierSetFires) {
    Side(0, TowerType::Burn);
    EXPECT_FLOAT_EQ(Bonus(TowerType::Harpoon).burnDps, 4);
    EXPECT_EQ(Bonus(TowerType::Catapult).Text(), "火光 命中点燃");
    EXPECT_FLOAT_EQ(Bonus(TowerType::Single).burnDps, 0);
}

TEST_F(TowerSynergyTest, OnlyLivingNeighboursOneTileAwayCountAndNeverSelf) {
    Side(0, TowerType::Slow).alive = false;
    // Three sites fail for three different reasons: the first is not alive, this one is moved two
    // tiles off, and the last carries the address of the asking building.
    SynergySite& far = Side(1, TowerType::Slow);
    far.at = HexCoord(Centre.q + 2, Centre.r);
    SynergySite& me = Side(2, TowerType::Slow);
    me.building = &self;
    EXPECT_FALSE(Bonus(TowerType::Single).Any());
    EXPECT_FALSE(Bonus(TowerType::None).Any());
}

TEST_F(TowerSynergyTest, HighGroundReachesFurther) {
    // The limit lies 0.05 below the reference height of 1.9: ground at 1.85 counts and at 1.84
    // does not. Height alone is not enough, as water level with the reference is refused.
    const struct {
        TerrainType terrain;
        float height;
        bool high;
    } table[] = {{TerrainType::Grass, CentreHeight - 0.05f, true},
                 {TerrainType::Rock, CentreHeight + 1, true},
                 {TerrainType::Grass, CentreHeight - 0.06f, false},
                 {TerrainType::Water, CentreHeight, false}};
    for (const auto& row : table) {
        IslandTile tile;
        tile.coord = Centre;
        tile.terrain = row.terrain;
        tile.topHeight = row.height;
        EXPECT_EQ(TowerSynergy::IsHighGround(&tile, CentreHeight), row.high) << row.height;
        const TowerBonus bonus = Bonus(TowerType::Lens, &tile);
        EXPECT_EQ(bonus.highGround, row.high);
        EXPECT_FLOAT_EQ(bonus.range, row.high ? 0.2f : 0);
        if (row.high) {
            EXPECT_EQ(bonus.Text(), "高台 射程+20%");
        }
    }
    EXPECT_FALSE(TowerSynergy::IsHighGround(nullptr, CentreHeight));
}

TEST_F(TowerSynergyTest, NeighbouringHousesAddAtMostTwoBeds) {
    Side(0, TowerType::None, 2);
    Side(1, TowerType::None, 2);
    Side(2, TowerType::None, 2);
    Side(3, TowerType::Single);
    // Three houses would add three beds, but the sum stops at 2. A building with no housing of its
    // own, as in the next check, gains none.
    EXPECT_EQ(TowerSynergy::HousingBonus(2, Centre, sites, &self), 2);
    EXPECT_EQ(TowerSynergy::HousingBonus(0, Centre, sites, &self), 0);
    // The hint counts the houses that would gain, one bed for each, so the cap of 2 does not show
    // here.
    EXPECT_EQ(TowerSynergy::GivesTo(TowerType::None, 2, 0, Centre, sites), "旁边 3 座住屋 住房+1");
}

TEST_F(TowerSynergyTest, ThePreviewNamesWhatEachNeighbourWouldGet) {
    Side(0, TowerType::Single);
    Side(1, TowerType::Lens);
    Side(2, TowerType::Harpoon);
    Side(3, TowerType::Slow);
    const struct {
        TowerType kind;
        std::optional<std::string> text;
    } table[] = {
        {TowerType::Single, "旁边 1 座弩塔 攻速+10%"},
        {TowerType::Burn, "旁边 1 座重炮 命中点燃"},
        {TowerType::Slow, "旁边 4 座塔 攻速+15%"},  // the neighbouring bell counts here, though it gains nothing
        {TowerType::Windmill, "旁边 4 座塔 射程+12%、攻速+15%"},
        {TowerType::Flare, "旁边 2 座弩塔 / 透镜塔 伤害+25%"},
        {TowerType::Catapult, std::nullopt},
    };
    // The support speed of 0.15 is passed for the other kinds too, yet the crossbow's hint keeps
    // its own 10%. A kind with nothing to give returns no text instead of an empty one.
    for (const auto& row : table)
        EXPECT_EQ(TowerSynergy::GivesTo(row.kind, 0, 0.15f, Centre, sites), row.text) << static_cast<int>(row.kind);
}

TEST_F(TowerSynergyTest, TheSwitchTurnsTheBonusesOffButNotTheHints) {
    Side(0, TowerType::Single);
    Side(1, TowerType::None, 2);
    // The stored value 1 means off. ReadSwitch has to follow for the rules to take it up.
    Preferences::SetInt(TowerSynergy::SwitchKey, 1);
    TowerSynergy::ReadSwitch();
    ASSERT_FALSE(TowerSynergy::RulesOn());
    IslandTile plateau;
    plateau.terrain = TerrainType::Grass;
    plateau.topHeight = CentreHeight;
    // With the rules on, both the crossbow next door and the plateau would give something here, so
    // an empty bonus shows that the switch covers neighbours and ground alike.
    EXPECT_FALSE(Bonus(TowerType::Single, &plateau).Any());
    EXPECT_EQ(TowerSynergy::HousingBonus(2, Centre, sites, &self), 0);
    EXPECT_TRUE(TowerSynergy::IsHighGround(&plateau, CentreHeight));
    EXPECT_EQ(TowerSynergy::GivesTo(TowerType::Single, 0, 0, Centre, sites), "旁边 1 座弩塔 攻速+10%");
}

}  // namespace

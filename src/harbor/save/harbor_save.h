#pragma once

#include "harbor/catalog/harbor_good.h"
#include "harbor/save/harbor_placed.h"
#include "harbor/save/harbor_quest.h"
#include "harbor/save/harbor_resident.h"
#include "harbor/save/harbor_stored_building.h"

#include <string>
#include <vector>

/// Everything the harbor keeps between sessions. A fresh record is a new game.
struct HarborSave {
    static constexpr int CurrentVersion = 2;
    static constexpr int FreshGold = 60;
    static constexpr float FreshShipTimer = 45;
    static constexpr float FreshQuestTimer = 120;
    static constexpr int FirstChapter = 1;
    static constexpr int LastChapter = 4;

    int version = CurrentVersion;
    int gold = FreshGold;
    int techPoints = 0;
    /// The dock's stock, by good.
    std::vector<int> goods = std::vector<int>(HarborGoodCount, 0);
    std::vector<HarborStoredBuilding> buildings;
    std::vector<HarborPlaced> roads;
    std::vector<std::string> techs;
    std::vector<std::string> blueprints;
    std::vector<std::string> unlockedTowers;
    std::vector<std::string> seenStory;
    /// Goods the dock refuses, each at most once.
    std::vector<int> dockReject;
    /// Goods sold by themselves when the ship docks, each at most once.
    std::vector<int> autoExport;
    /// Price factor per good; empty until the market first sets it.
    std::vector<float> market;
    int hotGood = -1;
    int hotShips = 0;
    float hotMult = 3;
    std::vector<int> exported = std::vector<int>(HarborGoodCount, 0);
    std::vector<HarborResident> residents;
    std::vector<HarborQuest> quests;
    int tutorialStep = 0;
    float questTimer = FreshQuestTimer;
    int chapter = FirstChapter;
    int expeditions = 0;
    int bestNights = 0;
    int journalPages = 0;
    float shipTimer = FreshShipTimer;
    bool initialized = false;
    std::string goal;
    bool everBuiltSmelter = false;
    bool firstRunStarted = false;
    int bestEndless = 0;
    /// Level per refit line; grows to one entry per line on the first purchase.
    std::vector<int> refit;

    /// The dock stock of a good; 0 when the list is short.
    int Goods(HarborGood good) const;
    /// Adds to the dock stock, saturating and never below 0.
    void AddGoods(HarborGood good, int amount);

    template <typename Fields>
    void Describe(Fields& f) {
        f("version", version);
        f("gold", gold);
        f("techPoints", techPoints);
        f("goods", goods);
        f("buildings", buildings);
        f("roads", roads);
        f("techs", techs);
        f("blueprints", blueprints);
        f("unlockedTowers", unlockedTowers);
        f("seenStory", seenStory);
        f("dockReject", dockReject);
        f("autoExport", autoExport);
        f("market", market);
        f("hotGood", hotGood);
        f("hotShips", hotShips);
        f("hotMult", hotMult);
        f("exported", exported);
        f("residents", residents);
        f("quests", quests);
        f("tutorialStep", tutorialStep);
        f("questTimer", questTimer);
        f("chapter", chapter);
        f("expeditions", expeditions);
        f("bestNights", bestNights);
        f("journalPages", journalPages);
        f("shipTimer", shipTimer);
        f("initialized", initialized);
        f("goal", goal);
        f("everBuiltSmelter", everBuiltSmelter);
        f("firstRunStarted", firstRunStarted);
        f("bestEndless", bestEndless);
        f("refit", refit);
    }
};

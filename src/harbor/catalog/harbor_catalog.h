#pragma once

#include "engine/storage/data_error.h"
#include "harbor/catalog/float_pair.h"
#include "harbor/catalog/harbor_building_def.h"
#include "harbor/catalog/harbor_tech_def.h"
#include "harbor/catalog/story_scene.h"

#include <filesystem>
#include <string_view>
#include <vector>

/// What the harbor is made of: its building kinds, research, story scenes and tuning. Loaded once and
/// never changed while the harbor runs; the defaults below are what a catalogue gets that sets nothing.
struct HarborCatalog {
    /// The files of the catalogue folder.
    static constexpr std::string_view TuningFile = "tuning.json";
    static constexpr std::string_view BuildingsFile = "buildings.json";
    static constexpr std::string_view TechsFile = "techs.json";
    static constexpr std::string_view StoryFile = "story.json";

    /// In build-bar order.
    std::vector<HarborBuildingDef> buildings;
    std::vector<HarborTechDef> techs;
    std::vector<StoryScene> story;

    /// Import price = current price × importMarkup + 1.
    float importMarkup = 1.35f;
    /// Half-width of every price factor's random step per ship visit.
    float marketVolatility = 0.12f;
    float marketMin = 0.7f;
    float marketMax = 1.5f;
    /// Chance per visit of a new good in demand.
    float hotChance = 0.25f;
    FloatPair hotMultiplier{2.5f, 3.5f};
    /// Ship visits a good in demand lasts.
    int hotShips = 2;
    float shipInterval = 75;
    float shipIntervalWithTrade = 50;
    float shipStay = 40;
    /// Dock stock that automatic export keeps back.
    int autoExportKeep = 10;
    /// Goods a building holds at its door before it stops.
    int outputCap = 6;
    /// Stock of each input a workshop takes.
    int inputCap = 4;
    /// Food a house takes, all kinds together.
    int houseFoodCap = 3;
    int carrierCapacity = 4;
    int cartCapacity = 6;
    int wagonCapacity = 10;
    /// World units per second.
    float carrierSpeed = 1.7f;
    /// Production speed of a building with an assigned resident.
    float residentBonus = 1.5f;
    /// Period of the food and tax cycle.
    float cycleSeconds = 40;
    /// Extra tax of a house near a garden.
    float gardenBonus = 0.5f;
    /// Wood per road tile.
    int roadWood = 2;
    /// Range of the wait between quest requests, in seconds.
    FloatPair questInterval{90, 150};
    /// Open requests at most, tutorial quests not counted.
    int maxQuests = 3;
    int baseTechPoints = 4;
    int nightsPerTechPoint = 3;
    int victoryTechPoints = 5;
    float blueprintBaseChance = 0.25f;
    float blueprintPerNight = 0.06f;
    /// Share of the run's leftover wood, stone and oil brought home.
    float salvageRatio = 0.3f;
    int journalPages = 6;

    /// The first entry with that id, or nothing.
    const HarborBuildingDef* Building(std::string_view id) const;
    const HarborTechDef* Tech(std::string_view id) const;
    const StoryScene* Story(std::string_view id) const;

    /// Reads the four files of the folder into the catalogue. Every fault of every file is listed, with its
    /// file, JSON path and reason: a wrong type, an unknown key, a dangling id, a number out of its range or
    /// an input above inputCap. The catalogue is fit to play only when the list is empty.
    static std::vector<DataError> Load(const std::filesystem::path& folder, HarborCatalog& catalog);

    /// The tuning values, as tuning.json holds them.
    template <typename Fields>
    void DescribeTuning(Fields& f) {
        f("importMarkup", importMarkup);
        f("marketVolatility", marketVolatility);
        f("marketMin", marketMin);
        f("marketMax", marketMax);
        f("hotChance", hotChance);
        f("hotMultiplier", hotMultiplier);
        f("hotShips", hotShips);
        f("shipInterval", shipInterval);
        f("shipIntervalWithTrade", shipIntervalWithTrade);
        f("shipStay", shipStay);
        f("autoExportKeep", autoExportKeep);
        f("outputCap", outputCap);
        f("inputCap", inputCap);
        f("houseFoodCap", houseFoodCap);
        f("carrierCapacity", carrierCapacity);
        f("cartCapacity", cartCapacity);
        f("wagonCapacity", wagonCapacity);
        f("carrierSpeed", carrierSpeed);
        f("residentBonus", residentBonus);
        f("cycleSeconds", cycleSeconds);
        f("gardenBonus", gardenBonus);
        f("roadWood", roadWood);
        f("questInterval", questInterval);
        f("maxQuests", maxQuests);
        f("baseTechPoints", baseTechPoints);
        f("nightsPerTechPoint", nightsPerTechPoint);
        f("victoryTechPoints", victoryTechPoints);
        f("blueprintBaseChance", blueprintBaseChance);
        f("blueprintPerNight", blueprintPerNight);
        f("salvageRatio", salvageRatio);
        f("journalPages", journalPages);
    }
};

#pragma once

#include "defence/towers/perk_tier.h"
#include "engine/core/random.h"
#include "island/hex/hex_coord.h"
#include "island/run/resource_amount.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One perk a tower took; its name and the tower's kind find it in the perk catalogue.
struct RunPerkSave {
    std::string name;
    PerkTier tier = PerkTier::Silver;

    template <typename Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("tier", tier);
    }
    friend bool operator==(const RunPerkSave&, const RunPerkSave&) = default;
};

/// One placed building as the checkpoint keeps it.
struct RunBuildingSave {
    std::string id;
    HexCoord coord;
    int level = 0;
    float hp = 0;
    float maxHp = 0;
    /// The model's turn about the vertical, in degrees.
    float yaw = 0;
    /// Seconds into the current production cycle.
    float production = 0;
    /// In the order they were taken; empty for buildings other than towers.
    std::vector<RunPerkSave> perks;

    template <typename Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("coord", coord);
        f("level", level);
        f("hp", hp);
        f("maxHp", maxHp);
        f("yaw", yaw);
        f("production", production);
        f("perks", perks);
    }
    friend bool operator==(const RunBuildingSave&, const RunBuildingSave&) = default;
};

/// One survivor as the checkpoint keeps it.
struct RunResidentSave {
    std::string name;
    /// Trait ids, in order.
    std::vector<std::string> traits;
    bool hungry = false;
    bool employed = false;
    int hungryDays = 0;
    /// The tile of its job's building; (0, 0) without a job.
    HexCoord job;

    template <typename Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("traits", traits);
        f("hungry", hungry);
        f("employed", employed);
        f("hungryDays", hungryDays);
        f("job", job);
    }
    friend bool operator==(const RunResidentSave&, const RunResidentSave&) = default;
};

/// Everything a run needs to go on from its last safe moment: one compact JSON object whose keys are these
/// fields in this order, read leniently (unknown keys ignored, missing keys left at these defaults). When
/// it is written, checked and put back into the run is the checkpoint's business; this is the file.
struct RunSave {
    static constexpr int CurrentVersion = 1;
    static constexpr std::string_view FileName = "corvane_run.json";
    static constexpr std::string_view BackupSuffix = ".bak";

    int version = CurrentVersion;
    /// The island's seed; the resumed scene grows the same island from it.
    int seed = 0;
    int day = 0;
    /// The endless round, 1 outside endless runs.
    int round = 0;
    /// Nights to hold for victory.
    int target = 0;
    int kills = 0;
    int builds = 0;
    /// Memories found as loot.
    int memories = 0;
    int nights = 0;
    /// The day of the last survivor arrival; -1 without a survivor manager.
    int arrivalDay = 0;
    /// Chests opened since the last rare relic.
    int chestPity = 0;
    /// 32 lower-case hexadecimal digits.
    std::string id;
    std::string destination;
    /// The gameplay generator's four words as compact JSON ({"s0":..,"s3":..}); see RandomStateText.
    std::string randomState;
    /// The tutorial's current step by name; empty when no tutorial runs.
    std::string tutorialStep;
    bool endless = false;
    bool fromHarbor = false;
    bool tutorial = false;
    /// 0 by day, 1 by night.
    int phase = 0;
    /// Seconds left in the phase.
    float remaining = 0;
    float hp = 0;
    float maxHp = 0;
    /// The beacon's maximum before relic and level bonuses.
    float baseHp = 0;
    /// How much of the flash's cooldown is still to run: 0 is ready.
    float flash = 0;
    float gunnery = 0;
    float craft = 0;
    /// Draws since the last legendary, the night's counter, legendaries this night, legendaries this run.
    /// A list of any other length is read but left unused, so the rest of the run still comes back.
    std::vector<int> lootPity;
    int corvaneLevel = 0;
    /// Wood, stone, food and oil, in that order.
    std::vector<ResourceAmount> resources;
    std::vector<RunBuildingSave> buildings;
    std::vector<RunResidentSave> residents;
    /// Relic ids in the order they were gained.
    std::vector<std::string> relics;

    template <typename Fields>
    void Describe(Fields& f) {
        f("version", version);
        f("seed", seed);
        f("day", day);
        f("round", round);
        f("target", target);
        f("kills", kills);
        f("builds", builds);
        f("memories", memories);
        f("nights", nights);
        f("arrivalDay", arrivalDay);
        f("chestPity", chestPity);
        f("id", id);
        f("destination", destination);
        f("randomState", randomState);
        f("tutorialStep", tutorialStep);
        f("endless", endless);
        f("fromHarbor", fromHarbor);
        f("tutorial", tutorial);
        f("phase", phase);
        f("remaining", remaining);
        f("hp", hp);
        f("maxHp", maxHp);
        f("baseHp", baseHp);
        f("flash", flash);
        f("gunnery", gunnery);
        f("craft", craft);
        f("lootPity", lootPity);
        f("corvaneLevel", corvaneLevel);
        f("resources", resources);
        f("buildings", buildings);
        f("residents", residents);
        f("relics", relics);
    }
    friend bool operator==(const RunSave&, const RunSave&) = default;

    /// A record a run can go on from: this version, a seed, a day and an id.
    bool IsValid() const;

    /// The compact text the file holds.
    std::string ToText() const;
    /// The record in the text, when it parses, fits the record and is valid; none otherwise.
    static std::optional<RunSave> FromText(std::string_view text);

    /// The generator's state as the record keeps it, and back; none for text that is not four words.
    static std::string RandomStateText(const Random::State& state);
    static std::optional<Random::State> ParseRandomState(std::string_view text);
};

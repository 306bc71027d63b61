#pragma once

#include "defence/relics/modifier_filter.h"
#include "engine/core/component.h"
#include "engine/core/signal.h"
#include "island/run/resource_amount.h"
#include "meta/progression/meta_save.h"
#include "meta/progression/run_result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Blueprint;
struct BuildingDefinition;
struct MetaCatalog;
struct RelicDefinition;
struct TalentDefinition;

/// What outlasts a run: memories, bought talent ranks, unlocked blueprints, the lifetime records and the
/// heir. One in the run scene; it reads the meta save when it is created and writes it whole after every
/// change that must last (a purchase, a booked run, an heir chosen or taken). While it exists it is the
/// talents' share of every stat sum.
///
/// A missing file is a fresh start. A file that cannot be read is logged, kept beside itself with
/// BrokenSuffix added, and replaced by an empty save at the next write. A write that fails is logged and
/// the state in memory stays, so play goes on. Without a catalogue there are no talents and no blueprints,
/// and scoring uses the default factors without a victory bonus.
class MetaProgression : public Component {
public:
    static constexpr std::string_view SaveFileName = "corvane_meta.json";
    static constexpr std::string_view BrokenSuffix = ".broken";
    static constexpr int SaveIndent = 2;
    static constexpr int DefaultPerNight = 12;
    static constexpr int DefaultPerKill = 1;
    static constexpr int DefaultPerBuild = 2;
    static constexpr float DefaultDefeatMultiplier = 0.6f;

    /// The run scene's instance, or null.
    static MetaProgression* Current() { return current; }
    /// The meta save in the data folder.
    static std::filesystem::path SavePath();
    static std::filesystem::path BrokenPath();
    /// Deletes the meta save; a failure is logged.
    static void DeleteSave();

    /// Wired by the scene; may stay null.
    const MetaCatalog* catalog = nullptr;

    /// Raised after a purchase, a booked run and a chosen heir.
    Signal<> Changed;

    const MetaSave& Save() const { return save; }
    int Memories() const { return save.memories; }

    /// Reads the file into the save (see the class comment for what a bad file does).
    void Load();
    void Write();

    /// The bought rank; 0 for none or a talent never bought.
    int RankOf(const TalentDefinition* talent) const;
    /// Why the next rank cannot be bought, in the order max rank, prerequisite, memories; none when it can.
    std::optional<std::string> CannotBuyReason(const TalentDefinition& talent) const;
    bool Buy(const TalentDefinition& talent);
    /// Over the catalogue's talents with a rank, rank × value of each per-rank modifier of the stat that
    /// passes the filter; 0 without a catalogue.
    float Sum(RelicStat stat, const ModifierFilter& filter = {}) const;

    /// What the talents grant at a run's start: per resource in slot order, its GrantResource sum rounded
    /// half to even, where that is above 0.
    std::vector<ResourceAmount> StartingGrants() const;

    /// The first blueprint naming it, or null.
    const Blueprint* BlueprintFor(const BuildingDefinition& building) const;
    const Blueprint* BlueprintFor(const RelicDefinition& relic) const;
    /// True for none: what no blueprint names is always there.
    bool IsUnlocked(const Blueprint* blueprint) const;
    bool IsUnlocked(const BuildingDefinition& building) const { return IsUnlocked(BlueprintFor(building)); }
    bool IsUnlocked(const RelicDefinition& relic) const { return IsUnlocked(BlueprintFor(relic)); }
    /// The unlock test for the rest of the game: true wherever no instance exists.
    static bool Unlocked(const BuildingDefinition& building);
    static bool Unlocked(const RelicDefinition& relic);
    /// The lifetime record the blueprint's condition measures.
    int Progress(const Blueprint& blueprint) const;
    /// "{target}：{condition}（{progress}/{value}）" of the locked blueprint nearest to unlocking, the
    /// earliest on a tie; none when no locked one has a value above 0.
    std::optional<std::string> NextUnlockHint() const;
    /// Unlocks every blueprint whose record is reached and returns them in catalogue order. Does not write.
    std::vector<const Blueprint*> UnlockReached();

    /// The memories a run would earn, loot not included.
    int Preview(int nights, int kills, int builds, bool victory) const;
    /// Books a finished run: pays it and the loot memories, raises the records, unlocks what they reach and
    /// writes the save.
    RunResult RecordRun(int nights, int kills, int builds, bool victory, int lootMemories);

    bool HasHeir() const { return !save.heirName.empty(); }
    void SetHeir(std::string name, std::vector<std::string> traitIds);
    /// Hands the stored heir out once: true with its name and traits, after which the save holds none.
    bool TakeHeir(std::string& name, std::vector<std::string>& traitIds);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    struct Score {
        int fromNights = 0;
        int fromKills = 0;
        int fromBuilds = 0;
        float multiplier = 1;
        int paid = 0;
        int bonus = 0;
    };
    Score ScoreOf(int nights, int kills, int builds, bool victory) const;
    void KeepBroken(const std::string* text) const;

    static inline MetaProgression* current = nullptr;

    MetaSave save;
};

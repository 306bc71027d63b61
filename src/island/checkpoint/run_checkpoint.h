#pragma once

#include "engine/core/component.h"
#include "island/checkpoint/checkpoint_links.h"
#include "island/checkpoint/run_save.h"

#include <filesystem>
#include <optional>
#include <string>

struct PerkCatalog;
struct SurvivorCatalog;

/// The run's checkpoint: the file that lets an expedition go on from its last safe moment. Other parts only
/// ask for a save (Request); the component in the run scene writes it in the first late update in which the
/// run is safe, so a checkpoint never holds a monster in flight, an open choice or a running upgrade. It
/// also reads the files back (the main file, else its backup), carries a record from the harbor into the run
/// scene (Pending) and puts the run back together from it in its first late update.
///
/// No file error escapes: a failed write is kept in LastError and logged, an unreadable file is logged and
/// passed over, a failed delete is logged and returned. A record that cannot be put back is logged as an
/// error; the run is then frozen and sent back to the harbor with its files untouched. Main thread only;
/// the static state lives for the whole process, across both scenes.
class RunCheckpoint : public Component {
public:
    /// The record a resume carries into the run scene; none for a fresh run. Cleared once applied or failed.
    static inline std::optional<RunSave> Pending;
    /// The current run's id, written into every checkpoint: 32 lower-case hexadecimal digits.
    static inline std::string RunId;
    /// Why the last save failed; none after a successful one.
    static inline std::optional<std::string> LastError;

    /// Wired by the scene: the perks a tower's saved perk names are looked up in, and the traits of the
    /// saved survivors. Without them a record that names one cannot be restored.
    const PerkCatalog* perks = nullptr;
    const SurvivorCatalog* survivors = nullptr;
    CheckpointLinks links;

    /// The checkpoint of the loaded run scene, or null.
    static RunCheckpoint* Current() { return current; }

    static std::filesystem::path PathName();
    static std::filesystem::path BackupPath();

    /// Asks for a save at the next safe moment.
    static void Request() { requested = true; }
    static bool Requested() { return requested; }
    /// A fresh run: the old files go, a new id is drawn and the first save is asked for.
    static void NewRun();
    /// Deletes both files and forgets the pending record, the remembered one and any save request. Returns
    /// why a file could not be deleted (also logged); none when both are gone.
    static std::optional<std::string> Delete();

    /// The checkpoint waiting on disk, read once and remembered until NewRun, Delete or a save replace it.
    static const std::optional<RunSave>& Available();
    /// The first usable record of the main file, then the backup; none when neither is.
    static std::optional<RunSave> Read();

    /// Whether a save may be taken now: the run is being played with nothing pending, no monster, loot or
    /// soul is about, no choice is open, no upgrade runs and no perk choice waits.
    static bool Safe();
    /// Saves now if it is safe and, at night, the night or endless round has not begun to spawn. False when
    /// refused (the request stays) or when the write failed (the request goes; see LastError).
    static bool TrySave();
    /// Rebuilds the scene's run from a record. Throws std::invalid_argument, naming the first thing it could
    /// not find or a value out of range, and leaves what it had restored so far.
    void Restore(const RunSave& data);

    /// Leaves the run for the harbor with it kept in its checkpoint (the expedition is suspended). From then
    /// until the run scene goes, the run stands still and no checkpoint is written, since the expedition it
    /// belongs to has already been put away. False when a curtain is already running.
    static bool Leave();

    /// The harbor's continue: plays the curtain into the run scene with the checkpoint pending. False when
    /// no usable checkpoint exists or a curtain is already running.
    static bool Resume();

    /// One line for a record: "尚无检查点", "无尽第 3 轮开始", "第 4 夜".
    static std::string Description(const std::optional<RunSave>& save);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

    void ApplyPending();
    void LeaveAfterFailure();
    RunSave Capture() const;
    void RestoreBuildings(const RunSave& data) const;
    void RestoreResidents(const RunSave& data) const;
    static void Write(const RunSave& save);

    bool initialized = false;
    bool restoreFailed = false;
    bool leaving = false;

    static inline RunCheckpoint* current = nullptr;
    static inline bool requested = false;
    static inline std::optional<RunSave> cached;
    static inline bool loaded = false;
};

#pragma once

#include "engine/core/component.h"
#include "island/checkpoint/run_save.h"

#include <optional>

/// The run checkpoint as the run's root calls it. A record is pending only when a resume carried one into
/// the run scene; nothing does so yet, so every run starts fresh. A save request is remembered until the
/// checkpoint is deleted. No file is read or written here: with no checkpoint file ever written, deleting
/// one has nothing to remove. Main thread only.
class RunCheckpoint : public Component {
public:
    /// The record a resume carries into the run scene; none for a fresh run.
    static inline std::optional<RunSave> Pending;

    /// Asks for a save at the next safe moment.
    static void Request() { requested = true; }
    /// A fresh run: the old checkpoint goes and the first save is asked for.
    static void NewRun() {
        Delete();
        requested = true;
    }
    /// The run has ended or been abandoned: the pending record and any save request go.
    static void Delete() {
        Pending.reset();
        requested = false;
    }
    static bool Requested() { return requested; }

private:
    static inline bool requested = false;
};

#pragma once

#include <functional>
#include <string>
#include <vector>

/// What the survivor manager asks of run parts that the run scene wires: the session, the other two open
/// choices, the checkpoint and the meta progression. Each one left empty is taken as its collaborator being
/// absent, with the outcome written beside it.
struct SurvivorLinks {
    /// The session's state is Playing. Empty: no session, and the run counts as being played.
    std::function<bool()> sessionPlaying;
    /// The dawn chest is choosing. Empty: there is no chest.
    std::function<bool()> chestChoosing;
    /// A perk choice is open. Empty: there is no upgrade manager.
    std::function<bool()> perkChoosing;
    /// A checkpoint is waiting to be restored, so the heir came back already. Empty: none is.
    std::function<bool()> checkpointPending;
    /// Hands over the heir stored for this run (name and trait ids) and clears it; false when there is none.
    /// Empty: no meta progression, so no heir.
    std::function<bool(std::string& name, std::vector<std::string>& traitIds)> takeHeir;
    /// Stores the heir of the next run. Empty: no meta progression, and nothing is kept.
    std::function<void(const std::string& name, const std::vector<std::string>& traitIds)> setHeir;
};

#pragma once

#include "engine/storage/save_store.h"
#include "island/checkpoint/run_checkpoint.h"
#include "island/checkpoint/run_save.h"

#include <filesystem>
#include <string>

/// A record that every check passes: day 2 of a run with a full stock list, and the files to put it in.
namespace CheckpointFiles {

inline RunSave Record(const std::string& id = "0123456789abcdef0123456789abcdef") {
    RunSave save;
    save.seed = 77;
    save.day = 2;
    save.round = 1;
    save.target = 5;
    save.id = id;
    save.randomState = RunSave::RandomStateText({9u, 8u, 7u, 6u});
    save.hp = 300;
    save.maxHp = 400;
    save.baseHp = 400;
    save.corvaneLevel = 1;
    save.resources = {
        {ResourceType::Wood, 10}, {ResourceType::Stone, 4}, {ResourceType::Food, 3}, {ResourceType::Oil, 0}};
    return save;
}

inline void Put(const std::filesystem::path& path, const std::string& text) {
    SaveStore::Write(path, text);
}

/// Both files gone and nothing remembered, as at the start of a process that never saved.
inline void Clear() {
    RunCheckpoint::Delete();
    RunCheckpoint::LastError.reset();
    RunCheckpoint::RunId.clear();
}

}  // namespace CheckpointFiles

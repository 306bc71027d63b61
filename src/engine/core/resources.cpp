/*
 * Keeps one process-wide table of shared assets. The type is part of the key, so the header's
 * templates can cast the untyped pointer back to what was stored.
 */
#include "engine/core/resources.h"

#include <map>
#include <utility>

namespace {
using Key = std::pair<std::string, std::type_index>;
std::map<Key, std::shared_ptr<void>>& Table() {
    static std::map<Key, std::shared_ptr<void>> table;
    return table;
}
}  // namespace

void Resources::Put(std::string_view path, std::type_index type, std::shared_ptr<void> asset) {
    // Replaces an earlier asset under the same key; holders of the old pointer keep it alive.
    Table()[Key(std::string(path), type)] = std::move(asset);
}

std::shared_ptr<void> Resources::Get(std::string_view path, std::type_index type) {
    auto it = Table().find(Key(std::string(path), type));
    return it == Table().end() ? nullptr : it->second;
}

void Resources::Remove(std::string_view path) {
    std::erase_if(Table(), [path](const auto& entry) { return entry.first.first == path; });
}

void Resources::Clear() {
    Table().clear();
}

/*
 * Turns files into JSON and checks ids across all of them, collecting faults in one list instead
 * of stopping. Each Load adds the ids it declares and references to shared lists, and Finish then
 * matches them. Finish belongs after the last Load, since a reference may name an id from a file
 * read later.
 */
#include "engine/storage/strict_loader.h"

#include "engine/storage/save_store.h"

#include <map>
#include <set>
#include <utility>

StrictLoader::StrictLoader(std::filesystem::path dataFolder) : folder(std::move(dataFolder)) {}

// On failure the error sits at the root path "$" and json stays as it was. A folder with that name
// also counts as not found.
bool StrictLoader::Parse(std::string_view file, nlohmann::ordered_json& json) {
    const std::filesystem::path path = folder / std::filesystem::path(file);
    if (!SaveStore::Exists(path)) {
        errors.push_back(DataError{std::string(file), "$", "file not found"});
        return false;
    }
    try {
        json = nlohmann::ordered_json::parse(SaveStore::Read(path));
        return true;
    } catch (const std::exception& error) {
        errors.push_back(DataError{std::string(file), "$", error.what()});
        return false;
    }
}

bool StrictLoader::Finish() {
    // Rebuilt from all declarations on each call, so new references can still name ids from
    // earlier calls. Keyed by set and id, so two sets may use the same id. The pointers are good
    // because declared does not change here.
    std::map<std::pair<std::string, std::string>, const JsonIdUse*> known;
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const JsonIdUse& use = declared[i];
        // A repeated key leaves the first entry in place, so a third copy is also reported against
        // the first.
        auto [it, fresh] = known.emplace(std::make_pair(use.set, use.id), &use);
        // Duplicates among ids checked by an earlier call were reported then.
        if (!fresh && i >= declaredChecked)
            errors.push_back(DataError{use.file, use.path,
                                       "duplicate " + use.set + " id \"" + use.id + "\", first at " + it->second->file +
                                           ": " + it->second->path});
    }
    for (const JsonIdUse& use : referenced)
        if (!known.contains(std::make_pair(use.set, use.id)))
            errors.push_back(DataError{use.file, use.path, "no " + use.set + " has the id \"" + use.id + "\""});
    declaredChecked = declared.size();
    // Cleared so that a dangling reference is not reported again by the next call.
    referenced.clear();
    return errors.empty();
}

std::string StrictLoader::Report() const {
    std::string text;
    for (const DataError& error : errors) text += error.ToString() + "\n";
    return text;
}

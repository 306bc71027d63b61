/*
 * Does the bookkeeping behind JsonReader's templates: looking up keys, building JSON paths, and
 * adding faults and ids to the context's lists. A null list means that such entries are dropped.
 */
#include "engine/storage/json_reader.h"

#include <algorithm>

const nlohmann::ordered_json* JsonReader::Take(std::string_view key) {
    if (!node.is_object()) return nullptr;
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    // Noted before the value is read, so a key with a wrong type is not reported as unknown too.
    seen.emplace_back(key);
    return &*it;
}

bool JsonReader::Seen(const std::string& key) const {
    return std::find(seen.begin(), seen.end(), key) != seen.end();
}

void JsonReader::Fail(const std::string& where, std::string reason) {
    if (context.errors != nullptr) context.errors->push_back(DataError{context.file, where, std::move(reason)});
}

void JsonReader::Use(std::vector<JsonIdUse>* list, std::string_view set, const std::string& id, std::string where) {
    if (list != nullptr) list->push_back(JsonIdUse{std::string(set), id, context.file, std::move(where)});
}

std::string JsonReader::Child(std::string_view key) const {
    return path + "." + std::string(key);
}

std::string JsonReader::Index(const std::string& where, std::size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

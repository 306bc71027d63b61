/*
 * Holds the settings in one in-memory JSON object that every getter, setter and Save works on.
 * Loading replaces that object and remembers which file it came from, so a later Save writes to
 * the same place. Getters never fail: a missing key, an unsuitable type or a number that does not
 * fit gives the caller's fallback. Setters and Delete change memory only, and nothing reaches the
 * disk until Save is called.
 */
#include "engine/storage/preferences.h"

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/json_float.h"
#include "engine/storage/save_store.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Json = nlohmann::ordered_json;

constexpr int Indent = 2;

// Stays a JSON object at all times, which lookup, insertion and erasing by key rely on. The
// ordered variant keeps keys in insertion order, so saving does not reshuffle the file.
Json values = Json::object();
std::optional<std::filesystem::path> file;

// Settles the path on first use and keeps it, so Save also has a target when nothing was loaded
// before.
std::filesystem::path FilePath() {
    if (!file) file = DataFolder::File(Preferences::FileName);
    return *file;
}

// The pointer leads into the shared object and holds only until the next change to it; the getters
// use it at once and return copies.
const Json* Find(std::string_view key) {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

/// Keeps the numbers, strings and booleans of a parsed file and says which entries it dropped.
void Adopt(Json parsed, const std::filesystem::path& path) {
    // A valid file may still have an array or a bare number at its root, which has no keys to
    // adopt.
    if (!parsed.is_object()) {
        Log::Warning("The preferences in {} are not an object; using the defaults", path.string());
        return;
    }
    for (auto& [key, value] : parsed.items()) {
        // Null, arrays and nested objects are dropped, so Has is false for them: {"volume": 0.5,
        // "keys": [1]} keeps just volume.
        if (value.is_number() || value.is_string() || value.is_boolean())
            values[key] = std::move(value);
        else
            Log::Warning("Dropped the preference \"{}\" in {}: not a number, string or boolean", key, path.string());
    }
}

}  // namespace

void Preferences::Load() {
    // Forgets a path set by an earlier LoadFrom, so that FilePath goes back to the data folder.
    file.reset();
    LoadFrom(FilePath());
}

void Preferences::LoadFrom(const std::filesystem::path& path) {
    // Set before the file is looked for, so that Save creates it there even when it does not exist
    // yet.
    file = path;
    values = Json::object();
    if (!SaveStore::Exists(path)) return;
    try {
        Adopt(Json::parse(SaveStore::Read(path)), path);
    } catch (const std::exception& error) {
        Log::Warning("The preferences in {} cannot be read ({}); using the defaults", path.string(), error.what());
        // Discards anything adopted before the exception, so a failed load leaves no partial
        // settings.
        values = Json::object();
    }
}

int Preferences::GetInt(std::string_view key, int fallback) {
    const Json* value = Find(key);
    if (value == nullptr) return fallback;
    if (value->is_number_integer()) {
        // Unsigned and signed 64-bit values both go through the wider signed check.
        if (value->is_number_unsigned() && value->get<std::uint64_t>() > std::numeric_limits<int>::max())
            return fallback;
        const auto wide = value->get<std::int64_t>();
        // 3000000000 does not fit an int and gives the fallback instead of a wrapped number.
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return fallback;
        return static_cast<int>(wide);
    }
    // A stored true reads as 1 and false as 0. A number with a fraction part, even 2.0, is not an
    // integer here and gives the fallback.
    if (value->is_boolean()) return value->get<bool>() ? 1 : 0;
    return fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) {
    const Json* value = Find(key);
    if (value == nullptr || !value->is_number()) return fallback;
    const auto wide = value->get<double>();
    // Checked as a double because narrowing comes last: 1e39 is a valid double but above the
    // largest float, about 3.4e38.
    if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max()))
        return fallback;
    return static_cast<float>(wide);
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) {
    const Json* value = Find(key);
    if (value == nullptr || !value->is_string()) return std::string(fallback);
    return value->get<std::string>();
}

void Preferences::SetInt(std::string_view key, int value) {
    values[std::string(key)] = value;
}
void Preferences::SetFloat(std::string_view key, float value) {
    values[std::string(key)] = JsonFloat(value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
    values[std::string(key)] = std::string(value);
}
bool Preferences::Has(std::string_view key) {
    return Find(key) != nullptr;
}
void Preferences::Delete(std::string_view key) {
    values.erase(std::string(key));
}

bool Preferences::Save() {
    try {
        // Invalid UTF-8 in a string is written as the replacement character instead of throwing,
        // so one bad value does not stop the other settings from being saved.
        SaveStore::Write(FilePath(), values.dump(Indent, ' ', false, Json::error_handler_t::replace));
        return true;
    } catch (const std::exception& error) {
        Log::Warning("The preferences were not saved: {}", error.what());
        return false;
    }
}

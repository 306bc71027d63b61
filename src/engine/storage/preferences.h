#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The player's settings: one flat JSON object of numbers and strings in preferences.json in the data
/// folder. Reading a key that is missing, or that holds another type, gives the caller's default.
/// Main thread only.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.json";

    /// Reads the file in the data folder. A missing file means nothing is set. A damaged file, or one that
    /// is not a flat object, means defaults, with a warning; entries that are neither numbers, strings nor
    /// booleans are dropped, with a warning. Never throws.
    static void Load();
    /// As Load, from another file, which Save then writes.
    static void LoadFrom(const std::filesystem::path& file);

    static int GetInt(std::string_view key, int fallback);
    static float GetFloat(std::string_view key, float fallback);
    static std::string GetString(std::string_view key, std::string_view fallback);
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool Has(std::string_view key);
    static void Delete(std::string_view key);

    /// Writes every setting, crash-safely. False, with a warning, when the file could not be written; the
    /// settings stay in memory either way.
    static bool Save();
};

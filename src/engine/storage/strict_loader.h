#pragma once

#include "engine/storage/data_error.h"
#include "engine/storage/json_reader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Reads the game's data files into records strictly: a file that is missing or not JSON, a wrong type,
/// a key that no field reads, a duplicate id and a reference to an id that nothing declares are all
/// errors, each with its file, JSON path and reason. It goes on after an error, so that one start-up
/// shows every fault at once.
class StrictLoader {
public:
    /// Files are named relative to this folder.
    explicit StrictLoader(std::filesystem::path folder);

    /// Reads the file into the record; false (with errors added) when anything was wrong with it.
    template <JsonDescribed T>
    bool Load(std::string_view file, T& record) {
        const std::size_t before = errors.size();
        nlohmann::ordered_json json;
        if (!Parse(file, json)) return false;
        Read(file, json, record);
        return errors.size() == before;
    }
    /// As Load, for a file whose root is an array of records.
    template <JsonDescribed T>
    bool Load(std::string_view file, std::vector<T>& records) {
        const std::size_t before = errors.size();
        nlohmann::ordered_json json;
        if (!Parse(file, json)) return false;
        Read(file, json, records);
        return errors.size() == before;
    }

    /// Checks the ids once every file has been read: each must be declared once in its set, and each
    /// reference must name one of them. True when no error was found at all. Each fault is reported
    /// once, however often this is called.
    bool Finish();

    const std::vector<DataError>& Errors() const { return errors; }

    /// Reads a catalogue kept in one file and checks its ids; once the file was read without a fault, the
    /// catalogue's own checks (`Check(errors).Run(record)`) go over it too. Every fault, the reader's first.
    template <class Check, JsonDescribed T>
    static std::vector<DataError> LoadChecked(const std::filesystem::path& folder, std::string_view file, T& record) {
        StrictLoader loader(folder);
        const bool read = loader.Load(file, record);
        loader.Finish();
        std::vector<DataError> errors = loader.Errors();
        if (read) Check(errors).Run(record);
        return errors;
    }
    /// Every error, one to a line.
    std::string Report() const;

private:
    bool Parse(std::string_view file, nlohmann::ordered_json& json);
    template <typename T>
    void Read(std::string_view file, const nlohmann::ordered_json& json, T& target) {
        JsonReader::Context context{.strict = true,
                                    .file = std::string(file),
                                    .errors = &errors,
                                    .declared = &declared,
                                    .referenced = &referenced};
        JsonReader(json, "$", context).ReadRoot(target);
    }

    std::filesystem::path folder;
    std::vector<DataError> errors;
    std::vector<JsonIdUse> declared;
    std::vector<JsonIdUse> referenced;
    std::size_t declaredChecked = 0;
};

#pragma once

#include "engine/storage/json_reader.h"
#include "engine/storage/json_writer.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

/// A save or other JSON text that does not fit its record. The message gives the JSON path and why.
class JsonRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Plain records to and from JSON text, for saves: absent keys keep the record's defaults and keys that
/// no field reads are ignored. Any other fault throws JsonRecordError, so the owner can fall back.
class JsonRecord {
public:
    static constexpr int Compact = -1;

    template <JsonDescribed T>
    static nlohmann::ordered_json ToJson(const T& record) {
        return JsonWriter::Write(record);
    }
    /// Compact text by default, or indented by the given number of spaces. Text that is not valid UTF-8
    /// is written with replacement characters rather than failing the save.
    template <JsonDescribed T>
    static std::string ToText(const T& record, int indent = Compact) {
        return ToJson(record).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    /// Reads into the record, which keeps its values where the JSON says nothing. The reading goes into a
    /// copy first, so on a fault the record is left exactly as it was, never half read.
    template <JsonDescribed T>
    static void FromJson(const nlohmann::ordered_json& json, T& record) {
        std::vector<DataError> errors;
        JsonReader::Context context{.strict = false, .file = {}, .errors = &errors};
        T read = record;
        JsonReader(json, "$", context).ReadRoot(read);
        if (!errors.empty()) throw JsonRecordError(errors.front().path + ": " + errors.front().reason);
        record = std::move(read);
    }
    /// As FromJson from text; text that is not JSON throws JsonRecordError too.
    template <JsonDescribed T>
    static void FromText(std::string_view text, T& record) {
        FromJson(Parse(text), record);
    }

private:
    static nlohmann::ordered_json Parse(std::string_view text);
};

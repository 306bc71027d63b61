#pragma once

#include "engine/storage/json_float.h"
#include "engine/storage/json_reader.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

/// Writes a record that describes its fields (see JsonDescribed) as a JSON object, keys in the order
/// listed. Floats are written in their shortest form, the same under any locale.
class JsonWriter {
public:
    template <JsonDescribed T>
    static nlohmann::ordered_json Write(const T& record) {
        JsonWriter writer;
        // Describe is one function for reading and writing; writing only reads the fields.
        const_cast<T&>(record).Describe(writer);
        return std::move(writer.object);
    }

    template <typename T>
    void operator()(std::string_view key, const T& field) {
        object[std::string(key)] = Encode(field);
    }
    void Id(std::string_view key, const std::string& field, std::string_view) { operator()(key, field); }
    template <typename T>
    void Ref(std::string_view key, const T& field, std::string_view) {
        operator()(key, field);
    }

private:
    template <typename T>
    static nlohmann::ordered_json Encode(const T& value) {
        if constexpr (std::is_same_v<T, float>) {
            return JsonFloat(value);
        } else if constexpr (std::is_enum_v<T>) {
            return static_cast<std::underlying_type_t<T>>(value);
        } else if constexpr (JsonDescribed<T>) {
            return Write(value);
        } else {
            return nlohmann::ordered_json(value);
        }
    }
    template <typename T>
    static nlohmann::ordered_json Encode(const std::vector<T>& values) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const T& value : values) list.push_back(Encode(value));
        return list;
    }
    template <typename T, std::size_t N>
    static nlohmann::ordered_json Encode(const std::array<T, N>& values) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const T& value : values) list.push_back(Encode(value));
        return list;
    }
    template <typename T>
    static nlohmann::ordered_json Encode(const std::optional<T>& value) {
        return value ? Encode(*value) : nlohmann::ordered_json(nullptr);
    }

    nlohmann::ordered_json object = nlohmann::ordered_json::object();
};

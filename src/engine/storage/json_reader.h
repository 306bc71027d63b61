#pragma once

#include "engine/storage/data_error.h"

#include <nlohmann/json.hpp>

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class JsonReader;

/// A plain record that lists its fields once, for reading and writing alike:
///
///     template <typename Fields>
///     void Describe(Fields& f) { f("id", id); f("level", level); f.Ref("tower", tower, "towers"); }
///
/// Keys are written in the order listed. Fields may be bool, integers, enums (as integers), float,
/// double, std::string, std::optional, std::vector and std::array of these, and other such records.
template <typename T>
concept JsonDescribed = requires(T& record, JsonReader& reader) {
    record.Describe(reader);
};

/// An id that a record declares, or one that it refers to, for the check for dangling references.
struct JsonIdUse {
    std::string set;
    std::string id;
    std::string file;
    std::string path;
};

/// Reads JSON into records that describe their fields. An absent key leaves its field as it was. What is
/// wrong (a wrong type, a number out of range, and in strict mode a key that no field reads) is added to
/// the error list with its JSON path; the field then keeps its value.
class JsonReader {
public:
    struct Context {
        bool strict = false;
        std::string file;
        std::vector<DataError>* errors = nullptr;
        /// Filled in strict mode only.
        std::vector<JsonIdUse>* declared = nullptr;
        std::vector<JsonIdUse>* referenced = nullptr;
    };

    JsonReader(const nlohmann::ordered_json& json, std::string where, Context& shared)
        : node(json), path(std::move(where)), context(shared) {}

    /// Reads the reader's whole node into a record, a list or any other field type.
    template <typename T>
    void ReadRoot(T& target) {
        Read(node, path, target);
    }

    /// Reads a whole record from this reader's node, which must be an object.
    template <JsonDescribed T>
    void ReadRecord(T& record) {
        if (!node.is_object()) return Fail(path, "expected an object");
        record.Describe(*this);
        if (context.strict)
            for (const auto& item : node.items())
                if (!Seen(item.key())) Fail(Child(item.key()), "unknown key");
    }

    template <typename T>
    void operator()(std::string_view key, T& field) {
        if (const nlohmann::ordered_json* value = Take(key)) Read(*value, Child(key), field);
    }
    /// An id that other records may refer to; it must be unique within its set.
    void Id(std::string_view key, std::string& field, std::string_view set) {
        operator()(key, field);
        Use(context.declared, set, field, Child(key));
    }
    /// The id of a record of the set; an empty string refers to nothing.
    void Ref(std::string_view key, std::string& field, std::string_view set) {
        operator()(key, field);
        if (!field.empty()) Use(context.referenced, set, field, Child(key));
    }
    void Ref(std::string_view key, std::vector<std::string>& field, std::string_view set) {
        operator()(key, field);
        for (std::size_t i = 0; i < field.size(); ++i)
            if (!field[i].empty()) Use(context.referenced, set, field[i], Index(Child(key), i));
    }

private:
    const nlohmann::ordered_json* Take(std::string_view key);
    bool Seen(const std::string& key) const;
    void Fail(const std::string& where, std::string reason);
    void Use(std::vector<JsonIdUse>* list, std::string_view set, const std::string& id, std::string where);
    std::string Child(std::string_view key) const;
    static std::string Index(const std::string& where, std::size_t i);

    template <typename T>
    void Read(const nlohmann::ordered_json& value, const std::string& where, T& field) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) return Fail(where, "expected true or false");
            field = value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(value, where, raw);
            field = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(value, where, field);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) return Fail(where, "expected a number");
            const auto wide = value.get<double>();
            if constexpr (std::is_same_v<T, float>)
                if (!(wide >= -static_cast<double>(std::numeric_limits<float>::max()) &&
                      wide <= static_cast<double>(std::numeric_limits<float>::max())))
                    return Fail(where, "number out of range");
            field = static_cast<T>(wide);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) return Fail(where, "expected a string");
            field = value.get<std::string>();
        } else if constexpr (JsonDescribed<T>) {
            JsonReader nested(value, where, context);
            nested.ReadRecord(field);
        } else {
            ReadContainer(value, where, field);
        }
    }

    template <typename T>
    void ReadInteger(const nlohmann::ordered_json& value, const std::string& where, T& field) {
        if (!value.is_number_integer()) return Fail(where, "expected an integer");
        const bool fits = value.is_number_unsigned()
                              ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                              : std::in_range<T>(value.get<std::int64_t>());
        if (!fits) return Fail(where, "integer out of range");
        field = value.is_number_unsigned() ? static_cast<T>(value.get<std::uint64_t>())
                                           : static_cast<T>(value.get<std::int64_t>());
    }

    template <typename T>
    void ReadContainer(const nlohmann::ordered_json& value, const std::string& where, std::vector<T>& field) {
        if (!value.is_array()) return Fail(where, "expected an array");
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < items.size(); ++i) Read(value[i], Index(where, i), items[i]);
        field = std::move(items);
    }
    template <typename T, std::size_t N>
    void ReadContainer(const nlohmann::ordered_json& value, const std::string& where, std::array<T, N>& field) {
        if (!value.is_array() || value.size() != N) return Fail(where, "expected an array of " + std::to_string(N));
        for (std::size_t i = 0; i < N; ++i) Read(value[i], Index(where, i), field[i]);
    }
    template <typename T>
    void ReadContainer(const nlohmann::ordered_json& value, const std::string& where, std::optional<T>& field) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        T inner{};
        Read(value, where, inner);
        field = std::move(inner);
    }

    const nlohmann::ordered_json& node;
    std::string path;
    Context& context;
    std::vector<std::string> seen;
};

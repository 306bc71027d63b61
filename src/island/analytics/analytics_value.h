#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

/// One property of an analytics event: nothing, a whole number, a yes or no, or a text. Nothing is sent as
/// the empty text.
using AnalyticsValue = std::variant<std::monostate, int, bool, std::string>;

/// Properties in the order they were set. Setting a key that is already there replaces its value in place,
/// so the common properties keep their places when an event overrides them.
class AnalyticsProps {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsProps() = default;
    AnalyticsProps(std::initializer_list<Entry> entries);

    void Set(std::string key, AnalyticsValue value);
    /// The value under the key, or null.
    const AnalyticsValue* Find(std::string_view key) const;
    const std::vector<Entry>& Entries() const { return entries; }
    std::size_t Size() const { return entries.size(); }

    bool operator==(const AnalyticsProps&) const = default;

private:
    std::vector<Entry> entries;
};

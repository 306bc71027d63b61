/*
 * Keeps event properties in a flat list searched by key.
 */
#include "island/analytics/analytics_value.h"

AnalyticsProps::AnalyticsProps(std::initializer_list<Entry> list) {
    for (const Entry& entry : list) Set(entry.first, entry.second);
}

void AnalyticsProps::Set(std::string key, AnalyticsValue value) {
    for (Entry& entry : entries) {
        if (entry.first != key) continue;
        entry.second = std::move(value);
        return;
    }
    entries.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the vector, so a later Set that appends can leave it dangling.
const AnalyticsValue* AnalyticsProps::Find(std::string_view key) const {
    for (const Entry& entry : entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

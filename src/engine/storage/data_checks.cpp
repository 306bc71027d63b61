/*
 * Records faults in the caller's list and carries on, so one pass can gather several of them.
 */
#include "engine/storage/data_checks.h"

#include <fmt/core.h>

void DataChecks::Fail(const std::string& at, std::string reason) {
    errors.push_back(DataError{file, at, std::move(reason)});
}

void DataChecks::Enum(const std::string& at, int value, int count) {
    if (value < 0 || value >= count) Fail(at, fmt::format("{} is not one of 0..{}", value, count - 1));
}

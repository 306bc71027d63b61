#pragma once

#include "engine/storage/data_error.h"

#include <string>
#include <string_view>
#include <vector>

/// The checks of a data file that the strict loader cannot make itself: enum numbers in range, and the rules
/// between fields that each catalogue states. A catalogue's check derives from this; every fault joins the
/// loader's own list with the file and the JSON path, so the game stops at start with all of them.
class DataChecks {
public:
    DataChecks(std::string_view fileName, std::vector<DataError>& list) : file(fileName), errors(list) {}

protected:
    void Fail(const std::string& at, std::string reason);
    /// A number read into an enum must name one of its count members.
    void Enum(const std::string& at, int value, int count);

private:
    std::string file;
    std::vector<DataError>& errors;
};

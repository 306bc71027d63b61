#pragma once

#include <string>

/// One fault found in a JSON file: where it is and what is wrong.
struct DataError {
    std::string file;
    /// Where in the file, such as $.buildings[2].cost.
    std::string path;
    std::string reason;

    /// "file: path: reason", the line the game prints.
    std::string ToString() const { return file + ": " + path + ": " + reason; }
};

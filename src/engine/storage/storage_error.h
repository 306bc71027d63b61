#pragma once

#include <stdexcept>
#include <string>

/// A file could not be read, written or deleted. The message names the file and the reason.
class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

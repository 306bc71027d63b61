#pragma once

#include <string>

/// Numbers in the harbor's texts, rounded half away from zero as every shown number is.
class HarborText {
public:
    /// Exactly that many decimals: Fixed(2.75, 1) is "2.8".
    static std::string Fixed(float value, int decimals);
};

#pragma once

#include <string>

/// A signed-in store account: the id the store knows the player by, and the name to greet them with.
struct StoreAccount {
    std::string openId;
    std::string nickname;
};

#pragma once

#include <string>

/// A talent's bought rank in the meta save.
struct TalentRank {
    std::string id;
    /// 1 or more once present.
    int rank = 0;

    template <typename Fields>
    void Describe(Fields& f) {
        f("id", id);
        f("rank", rank);
    }
};

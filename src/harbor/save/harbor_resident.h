#pragma once

#include <string>

/// A named resident brought home from a run.
struct HarborResident {
    std::string name;
    bool female = false;
    /// The trait's text; may be empty.
    std::string trait;

    template <typename Fields>
    void Describe(Fields& f) {
        f("name", name);
        f("female", female);
        f("trait", trait);
    }
};

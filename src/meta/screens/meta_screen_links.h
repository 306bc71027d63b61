#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// What the results page asks of the run's survivors, which lie beside it on a lower floor. The run scene
/// fills it from its survivor manager. Left empty, there is no survivor manager: no heir or recruit is
/// offered and the harbor gets no first survivor as its fallback recruit.
struct MetaScreenLinks {
    /// One survivor of the run as the heir list shows it.
    struct Person {
        std::string name;
        bool female = false;
        /// The trait names joined with a blank, as the harbor keeps a resident's trait.
        std::string traitText;
        /// One line per trait, "name：description".
        std::string traitDetail;
    };

    /// The survivors still on the island, in arrival order.
    std::function<std::vector<Person>()> survivors;
    /// Keeps the survivor at that place of the survivors list as the heir of the next run, through the survivor
    /// manager and meta progression. Empty: the choice is not kept.
    std::function<void(std::size_t)> chooseHeir;
};

#pragma once

#include "island/survivors/trait_definition.h"

#include <span>

/// What a building reads of the survivor working in it: the traits it carries and whether it went hungry.
/// The survivor implements it; the building only borrows it while the survivor manager keeps the job link.
class BuildingWorker {
public:
    virtual ~BuildingWorker() = default;
    virtual std::span<const TraitDefinition> WorkerTraits() const = 0;
    virtual bool Hungry() const = 0;
};

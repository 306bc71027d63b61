/*
 * Looks up replacement models by shape, deposit or resource and hands out plain pointers into the
 * catalogue's own vectors. Those pointers stay good only while the catalogue lives and its vectors
 * are unchanged, so a caller should hold the shared pointer from Current for as long as it uses
 * them.
 */
#include "harbor_ui/models/harbor_model_catalog.h"

#include "engine/core/resources.h"

namespace {
// A slot counts as filled by its recipe alone; one with a name but no recipe still answers null.
const HarborModel* Slot(const std::vector<HarborModel>& slots, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= slots.size()) return nullptr;
    const HarborModel& model = slots[static_cast<std::size_t>(index)];
    return model ? &model : nullptr;
}
}  // namespace

std::shared_ptr<const HarborModelCatalog> HarborModelCatalog::Current() {
    // A weak reference, so a catalogue removed from the resources (a new scene set-up, a test) is not kept alive.
    if (auto live = cached.lock()) return live;
    std::shared_ptr<const HarborModelCatalog> loaded = Resources::Load<HarborModelCatalog>(ResourcePath);
    cached = loaded;
    return loaded;
}

const HarborModelEntry* HarborModelCatalog::Find(HarborShape shape) const {
    for (const HarborModelEntry& entry : buildings)
        if (entry.shape == shape && entry.model) return &entry;
    return nullptr;
}

const HarborModel* HarborModelCatalog::Ore(HarborDeposit deposit) const {
    return Slot(ores, static_cast<int>(deposit));
}

const HarborModel* HarborModelCatalog::Pile(ResourceType resource) const {
    return Slot(piles, ResourceIndex(resource));
}

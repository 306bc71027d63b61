#include "engine/render/dynamic_geometry.h"

#include <algorithm>

namespace {
std::vector<const DynamicProducer*>& Producers() {
    static std::vector<const DynamicProducer*> producers;
    return producers;
}
}  // namespace

DynamicProducer::~DynamicProducer() {
    Unregister(*this);
}

void DynamicProducer::Register(const DynamicProducer& producer) {
    auto& all = Producers();
    if (std::find(all.begin(), all.end(), &producer) == all.end()) all.push_back(&producer);
}

void DynamicProducer::Unregister(const DynamicProducer& producer) {
    auto& all = Producers();
    all.erase(std::remove(all.begin(), all.end(), &producer), all.end());
}

const std::vector<const DynamicProducer*>& DynamicProducer::All() {
    return Producers();
}

/*
 * Keeps one shared list of enabled lights, which each light joins and leaves by itself.
 */
#include "engine/render/light.h"

#include <algorithm>

namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

const std::vector<Light*>& Light::Active() {
    return Lights();
}

void Light::OnEnable() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}

void Light::OnDisable() {
    std::erase(Lights(), this);
}

// Covers destruction without a prior OnDisable; erasing an absent pointer changes nothing.
Light::~Light() {
    std::erase(Lights(), this);
}

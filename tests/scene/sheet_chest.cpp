#include "scene/sheet_chest.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float OpenDegrees = 105;
constexpr float CycleSpeed = 0.9f;

}  // namespace

void SheetChest::OnUpdate() {
    SceneObject* l = lid.Get();
    if (l == nullptr) return;
    // Held open and shut a while at each end of the swing.
    const float open = std::clamp(0.5f + 0.8f * std::sin(CycleSpeed * Time::Now()), 0.0f, 1.0f);
    l->SetLocalEuler({-OpenDegrees * open, 0, 0});
}

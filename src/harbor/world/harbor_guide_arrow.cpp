/*
 * Keeps one arrow model over the guide target that HarborGame reports. The model is made once at
 * start and then only shown, hidden and moved, on unscaled time.
 */
#include "harbor/world/harbor_guide_arrow.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor/story/harbor_story.h"
#include "harbor/world/harbor_game.h"
#include "harbor/world/harbor_session.h"
#include "harbor_ui/models/harbor_visuals.h"

#include <algorithm>
#include <cmath>

namespace {

// An arrow still at the world origin has just been made and jumps to its first goal.
constexpr float AtOriginSquared = 0.01f;

}  // namespace

void HarborGuideArrow::OnStart() {
    SceneObject& model = HarborVisuals::GuideArrow();
    model.SetParent(&Owner(), false);
    model.SetActive(false);
    arrow = &model;
}

// A hidden arrow keeps its last position, so when shown again it glides from there. GuideTarget is
// not asked while a story is active.
void HarborGuideArrow::OnUpdate() {
    SceneObject* model = arrow.Get();
    HarborGame* harbor = game.Get();
    if (model == nullptr || harbor == nullptr) return;
    const HarborSession* session = harbor->Session();
    const bool story = session != nullptr && session->rules.story.ActiveStory() != nullptr;
    const std::optional<Vec3> target = story ? std::nullopt : harbor->GuideTarget();
    const bool show = target.has_value();
    if (model->ActiveSelf() != show) model->SetActive(show);
    if (!show) return;

    const float t = Time::UnscaledNow();
    const Vec3 goal = *target + Vec3(0, Height + Bob * std::sin(BobRate * t), 0);
    const Vec3 current = model->Position();
    // Exponential easing covers the same share per second at any frame rate: at 1/60 s the step is
    // 1 - exp(-0.2), about 0.18 of the remaining way.
    float c = std::clamp(1 - std::exp(-Approach * Time::UnscaledDelta()), 0.0f, 1.0f);
    if (glm::dot(current, current) < AtOriginSquared) c = 1;
    model->SetPosition(current + (goal - current) * c);
    model->SetEuler(Vec3(0, SpinDegreesPerSecond * t, 0));
}

/*
 * Turns a standing character each frame, toward the avatar when it is near and along a slow sweep
 * otherwise. Init must run once the owner is in its place, because it stores that position as
 * home. OnUpdate reads the current HarborPlayer and leaves the rotation alone when there is none.
 * Talking and watching both scale with talkRadius.
 */
#include "harbor_ui/actors/harbor_npc.h"

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "harbor_ui/actors/harbor_player.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "presentation/models/survivor_walk.h"

#include <cmath>

namespace {
constexpr float MaxIdlePhase = 10;
constexpr float IdleRate = 0.3f;
constexpr float IdleLookDegrees = 50;
constexpr float TurnSharpness = 3;
// Nearer than this the avatar is on top of the person, and its direction means nothing.
constexpr float MinFacingSquared = 0.01f;
}  // namespace

void HarborNpc::Init(Role asRole, std::string name, const SurvivorCatalog* catalog, bool female, Color hair, Color top,
                     Color bottom, const std::vector<std::string>& accessories) {
    role = asRole;
    displayName = std::move(name);
    home = Owner().Position();
    // The random phase keeps several people from sweeping in step.
    idlePhase = Random::Range(0.0f, MaxIdlePhase);
    SceneObject& visual = Owner().CreateChild("Visual");
    HarborVisuals::Character(visual, catalog, female, hair, top, bottom, accessories, &animator);
}

bool HarborNpc::InReach(Vec3 p) const {
    return Math::DistanceXZ(Owner().Position(), p) <= talkRadius;
}

void HarborNpc::OnUpdate() {
    const HarborPlayer* player = HarborPlayer::Current();
    if (player == nullptr) return;
    SceneObject& self = Owner();
    const Vec3 offset = player->Owner().Position() - self.Position();
    const Vec3 d(offset.x, 0, offset.z);
    const float squared = glm::dot(d, d);
    Vec3 wanted;
    // With the default talkRadius the avatar is watched within 2.5 * 1.6 = 4 units. Closer than
    // 0.1, whose square is 0.01, the idle sweep takes over.
    if (std::sqrt(squared) < WatchRanges * talkRadius && squared > MinFacingSquared)
        wanted = d;
    else
        wanted = Math::AngleAxis(std::sin(IdleRate * Time::Now() + idlePhase) * IdleLookDegrees, Vec3(0, 1, 0)) *
                 Vec3(0, 0, 1);
    const float dt = Time::Delta();
    const Quat facing = Math::LookRotation(Math::Normalize(wanted), Vec3(0, 1, 0));
    // The exponential share keeps the turning speed independent of the frame rate: at dt 0.1 it
    // covers 1 - e^-0.3, about 26 percent of the remaining angle.
    self.SetRotation(Math::Slerp(self.Rotation(), facing, Math::Clamp01(1 - std::exp(-TurnSharpness * dt))));
    if (animator != nullptr) animator->SetBool("Moving", false);
}

/*
 * Moves the avatar once per frame: input becomes a target velocity relative to the camera, the
 * velocity eases toward it, and the step is tried against the grid. Height, heading, dust and
 * animation follow from the result. The HUD's input arrives through static fields, and OnCreate
 * and OnDestroy maintain the static pointer behind Current. grid, rigCamera and follow may be
 * unset, and the update has a fallback for each.
 */
#include "harbor_ui/actors/harbor_player.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "harbor_ui/actors/harbor_walk_ground.h"
#include "harbor_ui/models/harbor_model_services.h"
#include "harbor_ui/models/harbor_visuals.h"
#include "presentation/models/survivor_walk.h"

#include <cmath>

namespace {
constexpr float VelocitySharpness = 20;
constexpr float GroundSharpness = 25;
constexpr float TurnSharpness = 12;
constexpr float FootstepSeconds = 0.32f;
constexpr float DustLift = 0.03f;
constexpr float DustSize = 0.18f;
constexpr float DustLife = 0.5f;
constexpr float DustSpread = 0.03f;
constexpr float MinFlatLength = 0.00001f;
const Color Dust{0.85f, 0.80f, 0.70f, 0.35f};
const Color Hair{0.30f, 0.20f, 0.14f, 1};
const Color Top{0.22f, 0.30f, 0.45f, 1};
const Color Bottom{0.36f, 0.32f, 0.30f, 1};

// The share of the remaining gap to close in dt. Two steps of dt / 2 leave the same gap as one of
// dt, so the easing does not depend on the frame rate. Sharpness 20 at dt 0.05 gives 1 - e^-1,
// about 0.63.
float Approach(float sharpness, float dt) {
    return Math::Clamp01(1 - std::exp(-sharpness * dt));
}

// A view straight down has almost no ground direction; zero is returned then, as normalizing so
// short a vector would give a meaningless one.
Vec3 Flat(Vec3 v) {
    const Vec3 flat(v.x, 0, v.z);
    return glm::length(flat) < MinFlatLength ? Vec3(0) : Math::Normalize(flat);
}

bool Held(const char* a, const char* b) {
    return Input::KeyHeld(a) || Input::KeyHeld(b);
}
}  // namespace

void HarborPlayer::OnCreate() {
    current = this;
}

void HarborPlayer::OnDestroy() {
    // A newer avatar may already have registered itself, and its pointer must survive this one's
    // end.
    if (current == this) current = nullptr;
}

void HarborPlayer::Init(const SurvivorCatalog* catalog) {
    SceneObject& visual = Owner().CreateChild("Visual");
    HarborVisuals::Character(visual, catalog, true, Hair, Top, Bottom, {"chr_acc_sailorcap_01", "chr_acc_lantern_01"},
                             &animator);
}

Vec2 HarborPlayer::ReadInput() const {
    Vec2 input = Joystick;
    // Text focus silences the keys but not the joystick; InputBlocked below silences both.
    if (!TextFocus) {
        if (Held("W", "Up")) input.y += 1;
        if (Held("S", "Down")) input.y -= 1;
        if (Held("D", "Right")) input.x += 1;
        if (Held("A", "Left")) input.x -= 1;
    }
    if (InputBlocked) return Vec2(0);
    // W and D together give (1, 1), cut to about 0.71 each so that diagonals are no faster. A
    // half-pushed stick keeps its shorter length and walks slower.
    if (glm::length(input) > 1) input = Math::Normalize(input);
    return input;
}

bool HarborPlayer::Walkable(Vec3 world) const {
    if (grid == nullptr) return true;
    const HexCoord target = HexCoord::FromWorld(grid->ToLocal(world), grid->HexSize());
    const auto tile = grid->TileAt(target);
    if (!tile || tile->water) return false;
    const Vec3 here = Owner().Position();
    const HexCoord own = HexCoord::FromWorld(grid->ToLocal(here), grid->HexSize());
    // Off gentle islands the climb is measured from the avatar's own height: standing at 1.0, a
    // top of 1.7 passes and one of 1.9 does not. Going down has no limit here.
    if (!grid->Gentle()) {
        if (tile->topHeight > here.y + MaxClimb) return false;
    } else if (!(target == own) && !grid->CanStep(own, target)) {
        // CanStep has refused this edge, but that bars only the way up: a tile of equal or lower
        // height may still be entered.
        if (const auto ownTile = grid->TileAt(own); ownTile && tile->topHeight > ownTile->topHeight) return false;
    }
    // A building put up where the avatar stands must not wall it in: its own tile never blocks it.
    if (!(target == own) && grid->BlocksWalking(target)) return false;
    return true;
}

float HarborPlayer::GroundAt(Vec3 world) const {
    return grid != nullptr ? grid->GroundAt(world) : 0.0f;
}

void HarborPlayer::OnUpdate() {
    const float dt = Time::Delta();
    // With no time passed nothing is touched, so moving and velocity keep their values through a
    // pause.
    if (dt <= 0) return;
    const Vec2 input = ReadInput();
    const Camera* camera = rigCamera ? rigCamera.Get() : Camera::Main();
    const Vec3 forward = camera != nullptr ? Flat(camera->Owner().Forward()) : Vec3(0, 0, 1);
    const Vec3 right = camera != nullptr ? Flat(camera->Owner().Right()) : Vec3(1, 0, 0);
    const Vec3 target = speed * (input.y * forward + input.x * right);
    velocity = Math::Lerp(velocity, Vec3(target.x, 0, target.z), Approach(VelocitySharpness, dt));
    moving = glm::length(velocity) > MovingSpeed;

    SceneObject& self = Owner();
    Vec3 position = self.Position();
    const Vec3 step = velocity * dt;
    // Tries the whole step, then x alone, then z alone, which makes the avatar slide along an
    // obstacle. The velocity is not reduced when blocked, so the avatar still counts as moving
    // while it pushes against a wall.
    if (Walkable(position + step))
        position += step;
    else if (Walkable(position + Vec3(step.x, 0, 0)))
        position.x += step.x;
    else if (Walkable(position + Vec3(0, 0, step.z)))
        position.z += step.z;
    // Sampled after the horizontal move, so the height eases toward the ground under the new spot.
    position.y = Math::Lerp(position.y, GroundAt(position), Approach(GroundSharpness, dt));
    self.SetPosition(position);

    if (moving) {
        const Quat heading = Math::LookRotation(Vec3(velocity.x, 0, velocity.z), Vec3(0, 1, 0));
        self.SetRotation(Math::Slerp(self.Rotation(), heading, Approach(TurnSharpness, dt)));
        // Counts down only while moving. It starts at 0, so the first puff comes with the first
        // moving frame and the next ones 0.32 seconds apart or a little more.
        footstep -= dt;
        if (footstep <= 0) {
            footstep = FootstepSeconds;
            if (HarborModelServices::smoke)
                HarborModelServices::smoke(position + Vec3(0, DustLift, 0), 1, Dust, DustSize, DustLife, DustSpread);
        }
    }
    if (animator != nullptr) animator->SetBool("Moving", moving);
    if (follow && moving) follow(position);
}

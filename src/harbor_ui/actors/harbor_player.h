#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <functional>

class Camera;
class HarborWalkGround;
class SurvivorWalk;
struct SurvivorCatalog;

/// The player's character "小守" in the harbor: walks by keys and the HUD's joystick, relative to the camera,
/// with smoothed velocity; slides along what blocks it; follows the ground; turns to its heading; puffs dust
/// while it walks; and has the camera follow it. Runs on game time, so it stands still while the game is
/// paused. Without a ground every point is walkable and the ground is at height 0.
class HarborPlayer : public Component {
public:
    static constexpr float DefaultSpeed = 4.4f;
    static constexpr float MovingSpeed = 0.2f;
    static constexpr float MaxClimb = 0.8f;

    /// What the HUD writes for the avatar: its joystick (x right, y forward, length up to 1), whether a text
    /// field has the keyboard, and whether a modal blocks world input.
    static inline Vec2 Joystick{0};
    static inline bool TextFocus = false;
    static inline bool InputBlocked = false;

    /// The harbor scene's avatar, or null.
    static HarborPlayer* Current() { return current; }

    float speed = DefaultSpeed;
    /// Set by the harbor root; must outlive the avatar.
    const HarborWalkGround* grid = nullptr;
    /// The camera rig's camera; the main camera without one.
    Handle<Camera> rigCamera;
    /// The camera rig's follow, called with the avatar's position while it walks.
    std::function<void(Vec3)> follow;
    /// The model's walk; null for the primitive person.
    SurvivorWalk* animator = nullptr;

    /// Builds the avatar's look into a child "Visual".
    void Init(const SurvivorCatalog* catalog);
    bool Moving() const { return moving; }
    Vec3 Velocity() const { return velocity; }
    /// Whether the avatar, where it stands now, may step onto the point.
    bool Walkable(Vec3 world) const;
    float GroundAt(Vec3 world) const;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    Vec2 ReadInput() const;

    static inline HarborPlayer* current = nullptr;
    Vec3 velocity{0};
    float footstep = 0;
    bool moving = false;
};

#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

#include <string>
#include <vector>

class SurvivorWalk;
struct SurvivorCatalog;

/// One of the harbor's three townsfolk, whom the player talks to for a panel. It stands on its spot, turns
/// toward the avatar when it comes near and otherwise looks idly about; it never walks.
class HarborNpc : public Component {
public:
    /// Which panel the HUD opens for this person.
    enum class Role { Captain, Scholar, Shipwright };
    static constexpr float DefaultTalkRadius = 1.6f;
    /// The avatar is watched from this many talking ranges away.
    static constexpr float WatchRanges = 2.5f;

    Role role = Role::Captain;
    /// Shown above the person and in the talk prompt.
    std::string displayName;
    float talkRadius = DefaultTalkRadius;
    /// The model's walk; null for the primitive person.
    SurvivorWalk* animator = nullptr;

    /// Remembers where it stands and builds its look into a child "Visual".
    void Init(Role asRole, std::string name, const SurvivorCatalog* catalog, bool female, Color hair, Color top,
              Color bottom, const std::vector<std::string>& accessories);
    /// Whether a point is within talking range, measured on the ground (height does not count).
    bool InReach(Vec3 p) const;
    Vec3 Home() const { return home; }

private:
    void OnUpdate() override;

    Vec3 home{0};
    float idlePhase = 0;
};

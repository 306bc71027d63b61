#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

class HarborGame;
class SceneObject;

/// The floating arrow over whatever the open tutorial quest asks the player to reach: a building, a
/// suggested building site or a townsperson. It bobs 1.9 above the target, spins a quarter turn a second,
/// glides to a new target, and hides while there is none or a story scene is playing. Unscaled time.
class HarborGuideArrow : public Component {
public:
    static constexpr float Height = 1.9f;
    static constexpr float Bob = 0.18f;
    static constexpr float BobRate = 3;
    static constexpr float Approach = 12;
    static constexpr float SpinDegreesPerSecond = 90;

    Handle<HarborGame> game;

private:
    void OnStart() override;
    void OnUpdate() override;

    Handle<SceneObject> arrow;
};

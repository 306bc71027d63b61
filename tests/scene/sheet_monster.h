#pragma once

#include "engine/core/component.h"
#include "presentation/models/monster_look.h"

/// A monster on the model sheet, walking on the spot in its own gait, striking and flinching now and then
/// so its lunge, hit kick and flash show.
class SheetMonster : public Component {
public:
    MonsterLook look;
    MonsterPoseInput pose;
    float phase = 0;

private:
    void OnUpdate() override;

    float clock = 0;
};

#pragma once

#include "engine/core/component.h"

/// The harbor has no day and night: at start this halts the scene's clock, if it has one, and lets time
/// run at its normal pace whatever the run left it at.
class HarborDayLock : public Component {
private:
    void OnStart() override;
};

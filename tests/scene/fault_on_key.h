#pragma once

#include "engine/core/component.h"

/// Logs an error in the frame the key "E" goes down.
class FaultOnKey : public Component {
private:
    void OnUpdate() override;
};

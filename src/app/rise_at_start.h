#pragma once

#include "engine/core/component.h"

/// Lifts the scene's island out of the sea as the scene starts. It waits for the start because the island
/// is generated, and its motion reset, only once the whole scene is built. Without an island motion it
/// does nothing.
class RiseAtStart : public Component {
private:
    void OnStart() override;
};

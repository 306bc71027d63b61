#pragma once

/// The code-built halves of the treasure chest: a banded wooden body and a lid with a rounded top, both
/// with their pivot at the origin of the chest's space, registered at the chest builder's paths.
class ChestHalves {
public:
    /// How far the lid sits below the body's top, as a share of the chest's width: it sits flush.
    static constexpr float LidDrop = 0;
    static void Register();
};

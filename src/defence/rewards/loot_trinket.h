#pragma once

class SceneObject;

/// The code-built coin of a common drop and gem of a rare one, for when no imported model is given: at unit
/// size with their base at the origin, so a drop scales and places them as it would an imported model.
class LootTrinket {
public:
    /// A gold coin standing on its rim, about 1 across.
    static SceneObject& Coin(SceneObject& parent);
    /// A six-sided cut gem, about 1.3 high, its crown in the given colour's light.
    static SceneObject& Gem(SceneObject& parent);
};

#pragma once

#include <vector>

/// A value over 0..1 (a particle's life, a line's length) given by keyframes. Between two keys it follows a
/// cubic with the keys' tangents; before the first key and after the last it holds their values. A curve
/// without keys is 1 everywhere, so an unset multiplier changes nothing.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        /// Slopes in value per unit of time, arriving at and leaving the key.
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    static Curve Constant(float value);
    /// A straight line from `from` at 0 to `to` at 1.
    static Curve Linear(float from, float to);
    /// From `from` at 0 to `to` at 1, starting and ending flat.
    static Curve EaseInOut(float from, float to);

    /// Inserts a key in time order; a key at the same time as another goes after it.
    void AddKey(Key key);
    const std::vector<Key>& Keys() const { return keys; }

    float Evaluate(float time) const;

private:
    std::vector<Key> keys;
};

#pragma once

/// Two floats read and written as {"x": .., "y": ..}: a range from x to y.
struct FloatPair {
    float x = 0;
    float y = 0;

    template <typename Fields>
    void Describe(Fields& f) {
        f("x", x);
        f("y", y);
    }
};

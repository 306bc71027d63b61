/*
 * Checks curves and gradients at, between and beyond their keys, and with no keys at all, against
 * values worked out by hand.
 */
#include "engine/particles/curve.h"
#include "engine/particles/gradient.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveTest, EvaluatesLinearEasedAndKeyedCurves) {
    struct Case {
        const char* name;
        Curve curve;
        float time;
        float expected;
    };
    Curve keyed;
    keyed.AddKey({1, 4});
    keyed.AddKey({0, 2});  // Out of order on purpose: keys sort themselves.
    // The eased cases follow t * t * (3 - 2t): at 0.25 that is 0.0625 x 2.5 = 0.15625, and 1 -
    // 0.15625 = 0.84375 when shrinking. The keyed curve is halfway between 2 and 4.
    const Case cases[] = {
        {"no keys", Curve(), 0.3f, 1},
        {"constant", Curve::Constant(0.7f), 0.9f, 0.7f},
        {"linear start", Curve::Linear(1, 0), 0, 1},
        {"linear quarter", Curve::Linear(1, 0), 0.25f, 0.75f},
        {"linear rising", Curve::Linear(0.5f, 1.8f), 0.5f, 1.15f},
        {"eased middle", Curve::EaseInOut(0, 1), 0.5f, 0.5f},
        {"eased quarter is slow", Curve::EaseInOut(0, 1), 0.25f, 0.15625f},
        {"eased shrinking", Curve::EaseInOut(1, 0), 0.25f, 0.84375f},
        {"before first key", Curve::Linear(0.55f, 1.6f), -1, 0.55f},
        {"after last key", Curve::Linear(0.55f, 1.6f), 2, 1.6f},
        {"flat keys sorted", keyed, 0.5f, 3},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f) << c.name;
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
    Gradient fade;
    // The single colour key holds for all times, while alpha stays 1 up to 0.5 and then falls,
    // reaching 0.5 at 0.75.
    fade.SetKeys({{0, Color(1, 1, 1, 1)}}, {{0, 1}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(fade.Evaluate(0.25f).a, 1);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.75f).a, 0.5f);
    EXPECT_FLOAT_EQ(fade.Evaluate(1).a, 0);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.75f).r, 1);

    Gradient ends = Gradient::TwoColors(Color(1, 0, 0, 0.9f), Color(0, 0, 1, 0));
    Color middle = ends.Evaluate(0.5f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-6f);
    EXPECT_NEAR(middle.a, 0.45f, 1e-6f);
    // Times outside 0 to 1 take the nearest end colour instead of running on past it.
    EXPECT_EQ(ends.Evaluate(-3), Color(1, 0, 0, 0.9f));
    EXPECT_EQ(ends.Evaluate(7), Color(0, 0, 1, 0));

    // Without keys a gradient is opaque white.
    EXPECT_EQ(Gradient().Evaluate(0.4f), Color(1));
}

}  // namespace

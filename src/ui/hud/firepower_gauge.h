#pragma once

#include <functional>

/// Whether tonight's planned monsters would outlast the towers' fire, asked at most twice a second of
/// unscaled time because the answer sums every tower. Only the early nights warn, and never the first day
/// of the tutorial, which teaches the towers itself.
class FirepowerGauge {
public:
    static constexpr float CheckEvery = 0.5f;

    struct Day {
        int day = 1;
        /// The last day whose night is warned about.
        int warnNights = 5;
        bool tutorial = false;
    };

    /// ratio is the towers' fire over what the night needs (1 is just enough); it is asked only when the
    /// cached answer is due.
    bool Low(const Day& day, const std::function<float()>& ratio, float now);

private:
    float ratio = 1;
    float checkAt = 0;
};

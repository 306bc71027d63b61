/*
 * Answers from a cached ratio, calling measure again only when checkAt has come; ineligible days
 * return before measuring.
 */
#include "ui/hud/firepower_gauge.h"

bool FirepowerGauge::Low(const Day& day, const std::function<float()>& measure, float now) {
    if (!measure || day.day > day.warnNights || (day.tutorial && day.day == 1)) return false;
    if (now >= checkAt) {
        ratio = measure();
        checkAt = now + CheckEvery;
    }
    return ratio < 1;
}

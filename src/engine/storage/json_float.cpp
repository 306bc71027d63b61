#include "engine/storage/json_float.h"

#include <charconv>
#include <cmath>

double JsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;  // JSON has no infinities; a save must still read back.
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double wide = 0.0;
    std::from_chars(text, written.ptr, wide);
    return wide;
}

#pragma once

#include "engine/core/math.h"

/// The colour of a hue (0..1 round the wheel) at a saturation and value, opaque. Rainbow perks and rainbow
/// shots cycle through it.
Color HueColor(float hue, float saturation, float value);

#pragma once

#include "engine/gui/gui.h"
#include "engine/input/device_info.h"

/// Makes the screen this many pixels wide and high for the GUI, at a scale of 1, and for the device that the
/// layouts ask about, with nothing else of the device set.
inline void UseScreen(int width, int height) {
    Gui::SetScreen(width, height, 1);
    DeviceInfo device;
    device.screenWidth = width;
    device.screenHeight = height;
    DeviceInfo::Set(device);
}

/*
 * Holds the one device description that Current hands out by reference, and keeps its safe area in
 * step with the screen size.
 */
#include "engine/input/device_info.h"

namespace {

DeviceInfo current;

bool CoversWholeScreen(const DeviceInfo& info) {
    return info.safeArea.x == 0 && info.safeArea.y == 0 && info.safeArea.z == static_cast<float>(info.screenWidth) &&
           info.safeArea.w == static_cast<float>(info.screenHeight);
}

}  // namespace

const DeviceInfo& DeviceInfo::Current() {
    return current;
}

void DeviceInfo::Set(const DeviceInfo& info) {
    current = info;
}

void DeviceInfo::SetScreenSize(int width, int height) {
    // Decided before the size is overwritten, because the test compares the safe area with the old
    // size.
    const bool whole = CoversWholeScreen(current) || current.safeArea.z <= 0 || current.safeArea.w <= 0;
    current.screenWidth = width;
    current.screenHeight = height;
    if (whole) current.safeArea = Vec4(0, 0, static_cast<float>(width), static_cast<float>(height));
}

/*
 * Keeps the window's orientation, fullscreen state and size, stores them in the preferences and
 * applies them to the host window. Create loads the stored values and makes the one object that
 * listens for F11; after that the settings section and the key go through the setters, which
 * change the fields, then Save, then Apply. Options decides which sizes a mode offers on this
 * desktop, and the other steps take their fallbacks from it. On a phone the values are still
 * loaded, but no window is touched and no section is drawn. desktopSource and windowSink, when
 * set, stand in for the host.
 */
#include "platform/display/display_settings.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "engine/host/host.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/storage/preferences.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {

// SetLandscape looks for the offered size whose height comes nearest to these.
constexpr int LandscapeTargetHeight = 1080;
constexpr int PortraitTargetHeight = 1280;
constexpr float MinChoiceWidth = 10;

// The whole text has to be a number. With trailing characters, as in "12a", out is already written
// when false comes back, so a caller must drop it, as Parse does.
bool ReadInt(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

bool Listed(const std::vector<ScreenSize>& list, ScreenSize size) {
    return std::find(list.begin(), list.end(), size) != list.end();
}

bool Fits(ScreenSize size, ScreenSize room) {
    return size.width <= room.width && size.height <= room.height;
}

/// The size scaled down, its shape kept, until it fits the room; at least one pixel each way.
ScreenSize ShrunkInto(ScreenSize size, ScreenSize room) {
    // A size without extent is returned as it is, since it would divide by zero. The smaller of
    // the two scales wins: 1600 x 900 into 800 x 600 gives min(0.5, 0.67) = 0.5 and so 800 x 450.
    if (size.width <= 0 || size.height <= 0) return size;
    const float scale = std::min(static_cast<float>(room.width) / static_cast<float>(size.width),
                                 static_cast<float>(room.height) / static_cast<float>(size.height));
    return {std::max(1, static_cast<int>(static_cast<float>(size.width) * scale)),
            std::max(1, static_cast<int>(static_cast<float>(size.height) * scale))};
}

}  // namespace

bool DisplaySettings::Supported() {
    return !DeviceInfo::Current().phone;
}

void DisplaySettings::Create() {
    // Asked before anything is saved, because Save writes this key and would hide the first start.
    const bool firstStart = !Preferences::Has(KeyLandscape);
    landscape = Preferences::GetInt(KeyLandscape, 0) == 1;
    fullscreen = Preferences::GetInt(KeyFull, 0) == 1;
    resolution = Parse(Preferences::GetString(KeyRes, ""));
    if (!Supported()) return;

    // The object survives scene changes, so a further call of Create must not add a second one:
    // two would each answer F11 and toggle fullscreen twice.
    if (World::FindFirst<DisplaySettings>() == nullptr) {
        SceneObject& object = World::CreateObject("DisplaySettings");
        World::KeepAcrossScenes(object);
        object.AddComponent<DisplaySettings>();
    }
    // The window opened at the host's default; the stored choice replaces it, and a desktop's very first
    // start is a landscape window.
    if (firstStart && !landscape)
        SetLandscape(true);
    else
        Apply();
}

ScreenSize DisplaySettings::Desktop() {
    const DeviceInfo& device = DeviceInfo::Current();
    ScreenSize size{device.screenWidth, device.screenHeight};
    ScreenSize system;
    if (desktopSource)
        system = desktopSource();
    else
        Host::DesktopSize(system.width, system.height);
    // Width and height are replaced separately, so a source that reports zero for one leaves the
    // device's figure for it.
    if (system.width > 0) size.width = system.width;
    if (system.height > 0) size.height = system.height;
    return size;
}

// The list is never empty and runs from narrow to wide, which callers rely on when they take
// front() or back() as the widest. When nothing fits, the table's first size stands in although it
// is larger than the desktop; Apply shrinks it then.
std::vector<ScreenSize> DisplaySettings::Options(bool wantLandscape, bool wantFullscreen) {
    const ScreenSize desktop = Desktop();
    const int maxWidth = desktop.width;
    // A window needs room for its frame as well, so a size as high as the desktop is offered in
    // fullscreen only.
    const int maxHeight = wantFullscreen ? desktop.height : desktop.height - WindowFrameHeight;
    const auto& table = wantLandscape ? LandscapeSizes : PortraitSizes;
    std::vector<ScreenSize> options;
    for (const ScreenSize& size : table)
        if (size.width <= maxWidth && size.height <= maxHeight) options.push_back(size);
    if (wantLandscape && wantFullscreen && !Listed(options, desktop)) options.push_back(desktop);
    if (options.empty()) options.push_back(table.front());
    std::stable_sort(options.begin(), options.end(),
                     [](const ScreenSize& a, const ScreenSize& b) { return a.width < b.width; });
    return options;
}

// Exactly one "x" between two whole numbers is accepted: "1280x720" gives 1280 x 720, while "",
// "1280" and "1x2x3" give an empty size, which Apply replaces with the widest option.
ScreenSize DisplaySettings::Parse(std::string_view text) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos || text.find('x', x + 1) != std::string_view::npos) return {};
    ScreenSize size;
    if (!ReadInt(text.substr(0, x), size.width) || !ReadInt(text.substr(x + 1), size.height)) return {};
    return size;
}

void DisplaySettings::SetFullscreen(bool value) {
    const bool full = value && landscape;
    fullscreen = full;
    // A size that the new mode offers too is kept. Otherwise fullscreen takes the desktop's size
    // and a window the widest that fits, for instance when a size as high as the desktop leaves
    // fullscreen.
    if (!Listed(Options(landscape, full), resolution)) resolution = full ? Desktop() : Options(landscape, full).back();
    Save();
    Apply();
}

void DisplaySettings::SetLandscape(bool value) {
    // Pressing the orientation that is already on must not throw away the chosen resolution.
    if (value == landscape) return;
    landscape = value;
    if (!landscape) fullscreen = false;
    const int target = landscape ? LandscapeTargetHeight : PortraitTargetHeight;
    const std::vector<ScreenSize> options = Options(landscape, fullscreen);
    ScreenSize best = options.front();
    // The comparison is strict, so of two equally near sizes the narrower one, which comes first,
    // stays. For the target 1080, heights of 720 and 900 are 360 and 180 away, so 900 wins.
    for (const ScreenSize& size : options)
        if (std::abs(size.height - target) < std::abs(best.height - target)) best = size;
    resolution = best;
    Save();
    Apply();
}

void DisplaySettings::SetResolution(ScreenSize size) {
    resolution = size;
    Save();
    Apply();
}

void DisplaySettings::Save() {
    Preferences::SetInt(KeyLandscape, landscape ? 1 : 0);
    Preferences::SetInt(KeyFull, fullscreen ? 1 : 0);
    Preferences::SetString(KeyRes, fmt::format("{}x{}", resolution.width, resolution.height));
    Preferences::Save();
}

// A fallback size chosen here changes the field but is not saved, so the stored choice stays until
// a setter saves again. A shrunken window does not even change the field.
void DisplaySettings::Apply() {
    if (resolution.width <= 0) resolution = Options(landscape, fullscreen).back();
    if (!Supported()) return;
    // The window never opens larger than the desktop: a size chosen on a bigger screen gives way to the
    // widest that fits this one, and on a desktop smaller than every size the window keeps the choice's
    // shape and shrinks until it fits.
    const ScreenSize desktop = Desktop();
    const ScreenSize room{desktop.width, fullscreen ? desktop.height : desktop.height - WindowFrameHeight};
    if (!Fits(resolution, room)) resolution = Options(landscape, fullscreen).back();
    const ScreenSize window = Fits(resolution, room) ? resolution : ShrunkInto(resolution, room);
    if (windowSink)
        windowSink(window, fullscreen);
    else
        Host::SetWindowMode(window.width, window.height, fullscreen);
}

void DisplaySettings::OnUpdate() {
    // Portrait has no fullscreen, so the key does nothing there.
    if (Input::KeyDown("F11") && landscape) SetFullscreen(!fullscreen);
}

bool DisplaySettings::Choice(const std::string& text, bool on, float height) {
    return UiAnim::LayoutButton(
        text, on ? UiSkin::ButtonGold : UiSkin::Button,
        {GuiLayout::Height(height), GuiLayout::MinWidth(MinChoiceWidth), GuiLayout::ExpandWidth(true)});
}

void DisplaySettings::DrawSection(float buttonHeight) {
    if (!Supported()) return;
    GuiLayout::Label("显示（电脑版）", UiSkin::Heading);
    GuiLayout::BeginHorizontal();
    if (Choice("横屏", landscape, buttonHeight)) SetLandscape(true);
    if (Choice("竖屏", !landscape, buttonHeight)) SetLandscape(false);
    if (landscape && Choice(fullscreen ? "全屏：开" : "全屏：关", fullscreen, buttonHeight)) SetFullscreen(!fullscreen);
    GuiLayout::EndHorizontal();
    GuiLayout::Label(landscape ? "横屏可全屏，F11 快速切换全屏 / 窗口" : "竖屏为窗口模式；想全屏请切到横屏",
                     UiSkin::Small);
    GuiLayout::BeginHorizontal();
    // The list is a separate vector made once for the loop, so a press that changes the resolution
    // does not disturb the iteration.
    for (const ScreenSize& size : Options(landscape, fullscreen))
        if (Choice(fmt::format("{}×{}", size.width, size.height), size == resolution, buttonHeight))
            SetResolution(size);
    GuiLayout::EndHorizontal();
}

// Clears the fields and both replacements only; the stored preferences, the window and the object
// that listens for F11 are left as they are.
void DisplaySettings::Reset() {
    landscape = false;
    fullscreen = false;
    resolution = {};
    desktopSource = nullptr;
    windowSink = nullptr;
}

#pragma once

#include "engine/core/component.h"
#include "platform/display/screen_size.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

/// The desktop's display options: a portrait or landscape window, fullscreen (landscape only) and a size
/// from a fixed list that fits the desktop. The choices live in the preferences and are read at start-up.
/// On a phone they are inert: the section draws nothing and nothing touches the window. On a desktop the
/// choices change the window at once and F11 flips fullscreen in landscape; the very first start picks a
/// landscape window. The state is static; the one instance only listens for F11. Main thread only.
class DisplaySettings : public Component {
public:
    static constexpr std::string_view KeyLandscape = "orant_display_landscape";
    static constexpr std::string_view KeyFull = "orant_display_full";
    static constexpr std::string_view KeyRes = "orant_display_res";
    static constexpr std::array<ScreenSize, 5> PortraitSizes = {
        {{540, 960}, {720, 1280}, {810, 1440}, {900, 1600}, {1080, 1920}}};
    static constexpr std::array<ScreenSize, 5> LandscapeSizes = {
        {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}};
    /// A window leaves this much of the desktop's height for the title bar and the task bar.
    static constexpr int WindowFrameHeight = 90;

    /// The start-up hook before the first scene: reads the three keys. On a desktop it also brings the
    /// window to the stored choice (landscape on the very first start) and listens for F11.
    static void Create();
    /// False on phones.
    static bool Supported();

    /// The display block of a settings panel, in the current automatic layout; nothing unless Supported.
    static void DrawSection(float buttonHeight);
    /// One option button of that height, as wide as the layout allows; true when clicked.
    static bool Choice(const std::string& text, bool on, float height);

    static bool Landscape() { return landscape; }
    static bool Fullscreen() { return fullscreen; }
    static ScreenSize Resolution() { return resolution; }

    /// Each changes the choice, stores it and applies it.
    static void SetLandscape(bool value);
    static void SetFullscreen(bool value);
    static void SetResolution(ScreenSize size);

    /// The sizes that fit the desktop for that mode, narrowest first; never empty.
    static std::vector<ScreenSize> Options(bool landscape, bool fullscreen);
    static ScreenSize Desktop();
    /// "WxH" as two whole numbers; anything else is none.
    static ScreenSize Parse(std::string_view text);
    static void Save();
    /// Picks the widest option when no size is chosen, then brings the window to the choice on a desktop.
    static void Apply();

    /// Where the desktop's size and the window's changes come from; tests put in their own. Unset, the
    /// host's are used.
    static void SetDesktopSource(std::function<ScreenSize()> source) { desktopSource = std::move(source); }
    static void SetWindowSink(std::function<void(ScreenSize, bool fullscreen)> sink) { windowSink = std::move(sink); }
    /// Portrait, windowed, no size, the host's desktop and window: between tests.
    static void Reset();

private:
    void OnUpdate() override;

    static inline bool landscape = false;
    static inline bool fullscreen = false;
    static inline ScreenSize resolution;
    static inline std::function<ScreenSize()> desktopSource;
    static inline std::function<void(ScreenSize, bool)> windowSink;
};

/*
 * Drives the display settings against a pretend desktop and a recording window, so no real window
 * is opened or resized. The settings, the preferences, the device info and the input are static
 * state, so the fixture points them at a temporary folder and its own members, then puts them
 * back. A test changes the desktop size or the stored keys, calls a setter or Create, and compares
 * the chosen resolution with the sizes sent to the window sink. What is stored and what the window
 * receives may differ, and several tests check both.
 */
#include "platform/display/display_settings.h"

#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

using Sizes = std::vector<ScreenSize>;

class DisplaySettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("display_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Preferences move to the temporary folder before any setting is touched, so the tests
        // neither read nor overwrite a player's own choices.
        Preferences::LoadFrom(folder / "preferences.json");
        DisplaySettings::Reset();
        // The lambda reads the member each time it is called, so a test can assign a new desktop
        // size midway and the next query sees it.
        DisplaySettings::SetDesktopSource([this] { return desktop; });
        DisplaySettings::SetWindowSink([this](ScreenSize size, bool full) { windows.push_back({size, full}); });
        saved = DeviceInfo::Current();
        DeviceInfo desk = saved;
        // The tests run as a desktop whatever the machine reports; the phone test switches this
        // back on for itself.
        desk.phone = false;
        DeviceInfo::Set(desk);
    }
    void TearDown() override {
        World::Clear();
        DisplaySettings::Reset();
        DeviceInfo::Set(saved);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    ScreenSize desktop{1920, 1080};
    std::vector<std::pair<ScreenSize, bool>> windows;
    DeviceInfo saved;
};

TEST_F(DisplaySettingsTest, OptionsFitTheDesktopLeavingRoomForTheWindowFrame) {
    // 1920x1080 is missing because a window as tall as the desktop leaves no room for its frame.
    // Fullscreen has no frame, so the next check includes it.
    EXPECT_EQ(DisplaySettings::Options(true, false), (Sizes{{1280, 720}, {1600, 900}}));
    EXPECT_EQ(DisplaySettings::Options(true, true), (Sizes{{1280, 720}, {1600, 900}, {1920, 1080}}));
    EXPECT_EQ(DisplaySettings::Options(false, false), (Sizes{{540, 960}}));
    // An odd desktop is offered itself in fullscreen, in width order; a tiny one still gets one size.
    desktop = {1700, 1000};
    EXPECT_EQ(DisplaySettings::Options(true, true), (Sizes{{1280, 720}, {1600, 900}, {1700, 1000}}));
    desktop = {800, 600};
    // Not even 540x960 fits a desktop 600 high, yet the list is never left empty, so callers can
    // always pick an entry.
    EXPECT_EQ(DisplaySettings::Options(false, false), (Sizes{{540, 960}}));
}

TEST_F(DisplaySettingsTest, ParseTakesExactlyTwoWholeNumbers) {
    EXPECT_EQ(DisplaySettings::Parse("1600x900"), (ScreenSize{1600, 900}));
    // The bad inputs cover nothing at all, a missing half, a third number, letters and an inner
    // space. Each gives the empty size rather than a partly read one.
    for (const char* bad : {"", "1600", "1600x900x2", "abcx900", "1600x", "16 00x900"})
        EXPECT_EQ(DisplaySettings::Parse(bad), ScreenSize{}) << bad;
}

TEST_F(DisplaySettingsTest, TheFirstDesktopStartOpensALandscapeWindowAndStoresIt) {
    DisplaySettings::Create();
    EXPECT_TRUE(DisplaySettings::Landscape());
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{1600, 900}));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0], std::make_pair(ScreenSize{1600, 900}, false));
    // The fallback of 0 differs from the expected 1, so this passes only if Create really wrote
    // the key.
    EXPECT_EQ(Preferences::GetInt(DisplaySettings::KeyLandscape, 0), 1);
    EXPECT_EQ(Preferences::GetString(DisplaySettings::KeyRes, ""), "1600x900");

    // The next start keeps the stored choice, even a portrait one.
    Preferences::SetInt(DisplaySettings::KeyLandscape, 0);
    Preferences::SetString(DisplaySettings::KeyRes, "540x960");
    windows.clear();
    // Create reads the stored keys again without a Reset in between, which stands in for a second
    // start.
    DisplaySettings::Create();
    EXPECT_FALSE(DisplaySettings::Landscape());
    EXPECT_EQ(windows, (std::vector<std::pair<ScreenSize, bool>>{{{540, 960}, false}}));
}

TEST_F(DisplaySettingsTest, TheWindowNeverOpensLargerThanTheDesktop) {
    // A size chosen on a bigger screen gives way to the widest that fits this one.
    Preferences::SetInt(DisplaySettings::KeyLandscape, 1);
    Preferences::SetString(DisplaySettings::KeyRes, "3840x2160");
    DisplaySettings::Create();
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{1600, 900}));
    EXPECT_EQ(windows, (std::vector<std::pair<ScreenSize, bool>>{{{1600, 900}, false}}));

    // On a desktop smaller than every size the window keeps the choice's shape and shrinks to fit.
    desktop = {800, 600};
    DisplaySettings::SetLandscape(false);
    // The setting keeps 540x960 although it does not fit. Only the size handed to the window is
    // shrunk, so the stored choice is not replaced by an odd one.
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{540, 960}));
    const ScreenSize window = windows.back().first;
    EXPECT_LE(window.width, 800);
    EXPECT_LE(window.height, 600 - DisplaySettings::WindowFrameHeight);
    // Whole pixels cannot hold the ratio 0.5625 exactly, hence the tolerance.
    EXPECT_NEAR(static_cast<float>(window.width) / static_cast<float>(window.height), 540.0f / 960.0f, 0.01f);
}

TEST_F(DisplaySettingsTest, APhoneReadsTheKeysButNeverTouchesTheWindow) {
    DeviceInfo phone = DeviceInfo::Current();
    phone.phone = true;
    DeviceInfo::Set(phone);
    Preferences::SetString(DisplaySettings::KeyRes, "1x2x3");
    DisplaySettings::Create();
    EXPECT_FALSE(DisplaySettings::Supported());
    EXPECT_FALSE(DisplaySettings::Landscape());
    // On a phone Create leaves an unreadable size empty. The widest size is filled in only by
    // Apply, which still sends nothing to the window.
    EXPECT_EQ(DisplaySettings::Resolution(), ScreenSize{});
    DisplaySettings::Apply();
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{540, 960})) << "a bad stored size becomes the widest";
    EXPECT_TRUE(windows.empty());
}

TEST_F(DisplaySettingsTest, FullscreenNeedsLandscapeAndPortraitTurnsItOff) {
    // Create has not run and no key is stored, so the settings are portrait here and the request
    // is refused.
    DisplaySettings::SetFullscreen(true);
    EXPECT_FALSE(DisplaySettings::Fullscreen()) << "a portrait window is never fullscreen";

    // This desktop is large enough for a framed 1920x1080 window, and tall enough for the portrait
    // size of 720x1280 expected further down.
    desktop = {2560, 1600};
    DisplaySettings::SetLandscape(true);
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{1920, 1080}));
    DisplaySettings::SetFullscreen(true);
    EXPECT_TRUE(DisplaySettings::Fullscreen());
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{1920, 1080})) << "a size that still fits is kept";
    EXPECT_EQ(windows.back(), std::make_pair(ScreenSize{1920, 1080}, true));

    DisplaySettings::SetLandscape(false);
    EXPECT_FALSE(DisplaySettings::Fullscreen());
    EXPECT_EQ(DisplaySettings::Resolution(), (ScreenSize{720, 1280}));
    // The fallback of 1 shows that the 0 was stored, not merely assumed.
    EXPECT_EQ(Preferences::GetInt(DisplaySettings::KeyFull, 1), 0);
}

TEST_F(DisplaySettingsTest, F11FlipsFullscreenInLandscapeOnly) {
    // Plays one full key press. The key goes down before the updates run, so they see it as
    // pressed in that frame; the release follows in a new frame, so that the next call counts as a
    // fresh press.
    auto pressF11 = [] {
        Input::BeginFrame();
        InputEvent key;
        key.type = InputEvent::Type::KeyDown;
        key.text = "F11";
        Input::Apply(key);
        // Starts run before updates, so that a component created since the last frame is ready for
        // its first one.
        World::RunStarts();
        World::RunUpdates();
        Input::BeginFrame();
        key.type = InputEvent::Type::KeyUp;
        Input::Apply(key);
    };
    DisplaySettings::Create();
    ASSERT_TRUE(DisplaySettings::Landscape());
    pressF11();
    EXPECT_TRUE(DisplaySettings::Fullscreen());
    EXPECT_EQ(windows.back(), std::make_pair(ScreenSize{1600, 900}, true));
    pressF11();
    EXPECT_FALSE(DisplaySettings::Fullscreen());

    DisplaySettings::SetLandscape(false);
    pressF11();
    EXPECT_FALSE(DisplaySettings::Fullscreen());
    // Input is static, so its state would otherwise carry over into the next test.
    Input::Reset();
}

}  // namespace

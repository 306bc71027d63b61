#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class FrameLoop;
class FrameStages;
struct InputEvent;

struct HostOptions {
    std::string title = "Oranthe";
    /// The window's size in the system's points; the framebuffer may be larger on HiDPI screens.
    int width = 1280;
    int height = 720;
    /// Waits for the display between frames. The play-test driver steps frames itself and turns it off.
    bool paced = true;
    /// The window keeps this size whatever the game asks for later; the play-test driver, whose scripts
    /// give the size, sets it. Otherwise the window never opens larger than the desktop.
    bool keepSize = false;
    /// The window's icon, square RGBA pixels from the top row, iconSize on a side; none when empty. Asked
    /// for once the window stands, so it may be painted elsewhere while the window opens.
    std::function<std::vector<std::uint8_t>()> icon;
    int iconSize = 0;
};

/// The process's window, GL context and frame loop. Everything here runs on the main thread.
class Host {
public:
    /// Opens a resizable HiDPI window with an OpenGL ES 3.0 context (OpenGL 3.3 core where ES is missing),
    /// then the renderer, the font check, the preferences and the sound device. On failure everything is
    /// closed again, without the quit hooks, and the result is one line for the player that says what to
    /// install; empty on success.
    /// A missing sound device is not a failure: the game runs silent. The global generator is seeded afresh,
    /// so each start rolls differently; whoever wants a fixed seed sets it after this.
    static std::string Open(const HostOptions& options, FrameStages& stages);
    static bool IsOpen();

    /// Runs the hooks before the first scene, loads it, and runs the hooks after it.
    static void StartFirstScene(std::string_view scene);

    /// Runs frames paced to the display until the game quits, then closes. While the window is minimised
    /// it draws nothing and sleeps. Returns the process's exit status.
    static int Run();
    /// One frame of the given length with the window's events and any injected ones. While minimised it
    /// only waits for the window to come back. False once the game has quit.
    static bool Step(float seconds);
    /// An input event for the next frame, as if the window had sent it (the play-test driver).
    static void Inject(const InputEvent& event);

    /// Turns GL work on or off; off, frames still run everything else.
    static void SetRenderEnabled(bool enabled);
    static bool RenderEnabled();

    /// Runs the quit hooks, once however often it is asked.
    static void Quit();
    static bool HasQuit();
    /// Quits if not yet done, then destroys the scene, closes the sound device, the renderer and the window.
    static void Close();

    /// Resizes the window to width x height points (centred), or makes it fill the desktop when fullscreen.
    /// Nothing without a window or when the window keeps its size.
    static void SetWindowMode(int width, int height, bool fullscreen);
    /// Opens the address in the system's browser; false when the system could not.
    static bool OpenUrl(const std::string& url);
    /// The main display's desktop size in points; 0 x 0 when the system does not say.
    static void DesktopSize(int& width, int& height);

    /// The framebuffer's size in pixels.
    static int PixelWidth();
    static int PixelHeight();
    /// Framebuffer pixels to one of the system's points: 2 on a typical HiDPI screen.
    static float PixelsPerPoint();
    static FrameLoop& Loop();
    static FrameStages& Stages();

    /// Makes SIGINT and SIGTERM end the game through the quit hooks at the next frame.
    static void CatchStopSignals();
    /// A stop signal has arrived.
    static bool StopSignalled();
};

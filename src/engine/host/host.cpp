#include "engine/host/host.h"

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/host/frame_loop.h"
#include "engine/host/frame_stages.h"
#include "engine/host/sdl_input.h"
#include "engine/input/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_event.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int DepthBits = 24;
constexpr int FallbackRefreshRate = 60;
/// How long a minimised window sleeps between looks at its events, in milliseconds.
constexpr int MinimisedWaitMs = 100;

volatile std::sig_atomic_t stopSignalled = 0;

struct GlVersion {
    int profile;
    int major;
    int minor;
    const char* name;
};
constexpr GlVersion GlVersions[] = {
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"},
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"},
};

struct HostState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    FrameStages* stages = nullptr;
    std::unique_ptr<FrameLoop> loop;
    std::vector<InputEvent> pending;
    WindowScale scale;
    bool paced = true;
    bool vsync = false;
    int refreshRate = FallbackRefreshRate;
    bool minimised = false;
    bool quitDone = false;
    bool renderEnabled = true;
    bool textInputOn = false;
    bool keepSize = false;
    // Frames to draw before the allocator gives back what the start of a scene freed; 0 when nothing waits.
    int framesUntilTrim = 0;
    Connection trimAfterScene;
};

HostState host;
FrameStages fallbackStages;

void OnStopSignal(int) {
    stopSignalled = 1;
}

void MeasureWindow() {
    if (host.window == nullptr) return;
    SDL_GetWindowSize(host.window, &host.scale.windowWidth, &host.scale.windowHeight);
    SDL_GL_GetDrawableSize(host.window, &host.scale.pixelWidth, &host.scale.pixelHeight);
    DeviceInfo::SetScreenSize(host.scale.pixelWidth, host.scale.pixelHeight);
}

/// Dedicated graphics memory where the driver tells (NVIDIA's extension); 0, unknown, elsewhere.
int GraphicsMemoryMb() {
    constexpr int KilobytesPerMegabyte = 1024;
    if (!epoxy_has_gl_extension("GL_NVX_gpu_memory_info")) return 0;
    GLint kilobytes = 0;
    glGetIntegerv(GL_GPU_MEMORY_INFO_DEDICATED_VIDMEM_NVX, &kilobytes);
    return kilobytes / KilobytesPerMegabyte;
}

void FillDeviceInfo() {
    DeviceInfo info = DeviceInfo::Current();
    float diagonal = 0;
    float horizontal = 0;
    float vertical = 0;
    if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) == 0) info.dpi = diagonal;
    info.systemMemoryMb = SDL_GetSystemRAM();
    info.graphicsMemoryMb = GraphicsMemoryMb();
    const std::string_view platform = SDL_GetPlatform();
    info.phone = platform == "Android" || platform == "iOS";
    info.mouse = !info.phone;
    DeviceInfo::Set(info);
    MeasureWindow();
}

/// The window and context for the first GL version the system offers; the reason when none works.
std::string CreateWindowAndContext(const HostOptions& options) {
    std::string reason;
    int width = options.width;
    int height = options.height;
    SDL_Rect usable;
    if (!options.keepSize && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    for (const GlVersion& version : GlVersions) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, version.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, version.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, version.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, DepthBits);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        host.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                       height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (host.window == nullptr) {
            reason = SDL_GetError();
            continue;
        }
        host.context = SDL_GL_CreateContext(host.window);
        if (host.context != nullptr) {
            const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            Log::Info("Opened a {}x{} window with {} on {}", width, height, version.name,
                      renderer != nullptr ? renderer : "an unknown renderer");
            return {};
        }
        reason = SDL_GetError();
        SDL_DestroyWindow(host.window);
        host.window = nullptr;
    }
    return reason;
}

/// Hands the desktop the game's icon for the title bar and the task switcher.
void SetIcon(const HostOptions& options) {
    const auto side = static_cast<std::size_t>(std::max(options.iconSize, 0));
    if (side == 0 || !options.icon) return;
    const std::vector<std::uint8_t> icon = options.icon();
    if (icon.size() != side * side * 4) return;
    // SDL only reads the pixels while setting the icon, so the surface may borrow the buffer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.data()), options.iconSize, options.iconSize,
                                           32, options.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(host.window, surface);
    SDL_FreeSurface(surface);
}

void SetUpPacing(const HostOptions& options) {
    host.paced = options.paced;
    host.vsync = options.paced && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.paced) SDL_GL_SetSwapInterval(0);
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(host.window);
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        host.refreshRate = mode.refresh_rate;
}

void SetMinimised(bool minimised) {
    if (host.minimised == minimised) return;
    host.minimised = minimised;
    // What was held when the window went away would otherwise stay held for ever.
    if (minimised) Input::Reset();
    Lifecycle::Paused.Emit(minimised);
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetMinimised(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: SetMinimised(false); break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: MeasureWindow(); break;
    default: break;
    }
}

void PollWindow() {
    if (host.window == nullptr) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            Lifecycle::RequestQuit();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else {
            SdlInput::Translate(event, host.scale, host.pending);
        }
    }
}

/// Opens the input method's candidate box beside the caret of the focused field, and closes it without one.
void PlaceTextInput() {
    if (host.window == nullptr) return;
    const std::optional<Vec4> caret = host.stages->CaretRect();
    if (!caret) {
        if (host.textInputOn) SDL_StopTextInput();
        host.textInputOn = false;
        return;
    }
    if (!host.textInputOn) SDL_StartTextInput();
    host.textInputOn = true;
    const float toPointsX =
        static_cast<float>(host.scale.windowWidth) / static_cast<float>(std::max(host.scale.pixelWidth, 1));
    const float toPointsY =
        static_cast<float>(host.scale.windowHeight) / static_cast<float>(std::max(host.scale.pixelHeight, 1));
    SDL_Rect rect{static_cast<int>(caret->x * toPointsX), static_cast<int>(caret->y * toPointsY),
                  std::max(1, static_cast<int>(caret->z * toPointsX)),
                  std::max(1, static_cast<int>(caret->w * toPointsY))};
    SDL_SetTextInputRect(&rect);
}

/// Closes what Open opened, without the quit hooks: a failed start has nothing to save, and saving then
/// would write defaults over the player's settings before they were read.
void TearDown() {
    World::Clear();
    if (host.stages != nullptr) {
        host.stages->CloseAudio();
        if (host.context != nullptr) host.stages->StopRenderer();
    }
    if (host.context != nullptr) SDL_GL_DeleteContext(host.context);
    if (host.window != nullptr) SDL_DestroyWindow(host.window);
    SDL_Quit();
    // The stop has been honoured; a host opened again in this process starts afresh.
    host = HostState{};
    stopSignalled = 0;
}

/// A seed that differs from one start to the next: the system's entropy, or the clock where it has none.
std::uint32_t FreshSeed() {
    try {
        std::random_device device;
        return device();
    } catch (const std::exception&) {
        return static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

std::string NoDisplay(const std::string& reason) {
    return "无法打开窗口：没有可用的显示（" + reason +
           "）。请在桌面环境中运行，或安装 xvfb（apt install xvfb）后用 xvfb-run 启动。";
}

/// Without a display SDL quietly settles for a driver that shows nothing, and the game would run unseen
/// until killed. Only the play-test driver and tests, which name that driver themselves, want one.
bool FellBackToNoScreen(std::string_view driver) {
    if (driver != "offscreen" && driver != "dummy") return false;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked == nullptr || std::string_view(asked).find(driver) == std::string_view::npos;
}

void Present() {
    if (host.window != nullptr && host.renderEnabled) SDL_GL_SwapWindow(host.window);
}

/// A new scene frees a great deal in its first frames: the old scene, the data read to build the new one,
/// and the shader compiler's working memory as its first draws link their programs. The allocator keeps such
/// holes in its heap, resident, until it is asked to hand them back, which is done once those frames are over.
constexpr int FramesBeforeTrim = 3;

void TrimWhenSettled() {
    if (host.framesUntilTrim == 0 || --host.framesUntilTrim > 0) return;
    malloc_trim(0);
}

/// How the process's allocator treats the driver's large blocks and its threads. The software renderer's
/// buffers, textures and per-frame data are hundreds of kilobytes each and come and go with every scene;
/// left to itself the allocator raises the size it maps on its own after each such block is freed, and then
/// keeps them all in its heap for good. A fixed threshold hands them back to the system when they go, and
/// two arenas keep the driver's many rasteriser threads from each holding a heap of its own.
void SettleAllocator() {
    constexpr int LargeBlockBytes = 256 * 1024;
    constexpr int Arenas = 2;
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    mallopt(M_ARENA_MAX, Arenas);
}

}  // namespace

std::string Host::Open(const HostOptions& options, FrameStages& stages) {
    SettleAllocator();
    // A host opened again (as the tests do) would otherwise leave the last one's handler connected.
    host.trimAfterScene.Disconnect();
    host = HostState{};
    host.framesUntilTrim = FramesBeforeTrim;
    host.trimAfterScene =
        World::SceneLoaded.Connect([](const std::string&) { host.framesUntilTrim = FramesBeforeTrim; });
    host.keepSize = options.keepSize;
    host.stages = &stages;
    host.loop = std::make_unique<FrameLoop>(stages);
    host.loop->present = Present;
    Lifecycle::ResetQuit();
    // A player's every new run would otherwise roll the same island, survivors and loot.
    Random::InitState(FreshSeed());

    // A finger is a touch and nothing else; the game reads mouse and touch apart.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Our own handlers run the quit hooks; SDL's would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The input method shows its own candidate box, which we place at the caret; the composition itself
    // is drawn by the GUI, however long it grows.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    CatchStopSignals();
    stages.StartAhead();

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        return NoDisplay(reason);
    }
    const char* driverName = SDL_GetCurrentVideoDriver();
    if (const std::string_view driver = driverName != nullptr ? driverName : ""; FellBackToNoScreen(driver)) {
        SDL_Quit();
        return NoDisplay("只找到了不显示画面的 " + std::string(driver) + " 驱动");
    }
    const std::string glReason = CreateWindowAndContext(options);
    if (!glReason.empty()) {
        SDL_Quit();
        return "无法创建 OpenGL ES 3.0 或 OpenGL 3.3 环境（" + glReason +
               "）。请安装 Mesa（apt install libgl1-mesa-dri libegl-mesa0 libgles2）或显卡驱动。";
    }
    SetIcon(options);
    SetUpPacing(options);
    SDL_StopTextInput();
    FillDeviceInfo();

    const std::string rendererReason = stages.StartRenderer();
    if (!rendererReason.empty()) {
        TearDown();
        return "无法初始化图形：" + rendererReason + "。请安装 Mesa（apt install libgl1-mesa-dri libegl-mesa0）。";
    }
    std::string fontReason = stages.OpenGui();
    if (!fontReason.empty()) {
        TearDown();
        return fontReason;
    }
    stages.LoadPreferences();
    stages.OpenAudio();
    return {};
}

void Host::SetWindowMode(int width, int height, bool fullscreen) {
    if (host.window == nullptr || host.keepSize) return;
    if (fullscreen) {
        SDL_SetWindowFullscreen(host.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(host.window, 0);
        SDL_SetWindowSize(host.window, std::max(1, width), std::max(1, height));
        SDL_SetWindowPosition(host.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    MeasureWindow();
}

bool Host::OpenUrl(const std::string& url) {
    return !url.empty() && SDL_OpenURL(url.c_str()) == 0;
}

void Host::DesktopSize(int& width, int& height) {
    width = 0;
    height = 0;
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GetDesktopDisplayMode(0, &mode) != 0) return;
    width = std::max(0, mode.w);
    height = std::max(0, mode.h);
}

bool Host::IsOpen() {
    return host.window != nullptr;
}

void Host::StartFirstScene(std::string_view scene) {
    Lifecycle::BeforeFirstScene.Emit();
    World::LoadSceneNow(scene);
    Lifecycle::AfterFirstScene.Emit();
}

int Host::Run() {
    bool shownFirst = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        const Uint64 start = SDL_GetPerformanceCounter();
        const float seconds = static_cast<float>(static_cast<double>(start - last) / frequency);
        last = start;
        if (!Step(seconds)) break;
        // The moment a player first sees the game, which the benchmark times from launch.
        if (!shownFirst) Log::Info("First frame drawn");
        shownFirst = true;
        if (!host.vsync && !host.minimised) {
            // Without vsync the frame waits out the rest of the display's refresh, so it neither spins nor tears
            // through frames nobody sees.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency;
            const double budget = 1.0 / host.refreshRate;
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    Close();
    return 0;
}

bool Host::Step(float seconds) {
    if (host.quitDone) return false;
    PollWindow();
    while (host.minimised && !stopSignalled && !Lifecycle::QuitRequested()) {
        SDL_WaitEventTimeout(nullptr, MinimisedWaitMs);
        PollWindow();
    }
    if (stopSignalled || Lifecycle::QuitRequested()) {
        Quit();
        return false;
    }
    std::vector<InputEvent> events;
    events.swap(host.pending);
    if (host.loop == nullptr) host.loop = std::make_unique<FrameLoop>(Stages());
    host.loop->Run(events, seconds, host.scale.pixelWidth, host.scale.pixelHeight);
    TrimWhenSettled();
    PlaceTextInput();
    if (Lifecycle::QuitRequested() || stopSignalled) {
        Quit();
        return false;
    }
    return true;
}

void Host::Inject(const InputEvent& event) {
    host.pending.push_back(event);
}

void Host::SetRenderEnabled(bool enabled) {
    host.renderEnabled = enabled;
    Stages().SetRenderEnabled(enabled);
}

bool Host::RenderEnabled() {
    return host.renderEnabled;
}

void Host::Quit() {
    if (host.quitDone) return;
    host.quitDone = true;
    Lifecycle::Quitting.Emit();
}

bool Host::HasQuit() {
    return host.quitDone;
}

void Host::Close() {
    Quit();
    TearDown();
}

int Host::PixelWidth() {
    return host.scale.pixelWidth;
}

int Host::PixelHeight() {
    return host.scale.pixelHeight;
}

float Host::PixelsPerPoint() {
    return static_cast<float>(host.scale.pixelWidth) / static_cast<float>(std::max(host.scale.windowWidth, 1));
}

FrameLoop& Host::Loop() {
    if (host.loop == nullptr) host.loop = std::make_unique<FrameLoop>(Stages());
    return *host.loop;
}

FrameStages& Host::Stages() {
    return host.stages != nullptr ? *host.stages : fallbackStages;
}

void Host::CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Host::StopSignalled() {
    return stopSignalled != 0;
}

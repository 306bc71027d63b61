#pragma once

#include "engine/core/component.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class IStartGateBackend;

/// The start-up gate: keeps the game closed until the player has signed in and the real-name and age check
/// lets them play, stops game time meanwhile and paints the title screen with its one login button over
/// whatever scene is loaded. It lives on the object "StartGate" for the whole process. Permission can be
/// withdrawn during play (a logout, the end of a minor's time); the gate then comes back over the game and
/// holds every key and click. Without a backend it never blocks and never draws. The gate never logs:
/// every failure text comes from the backend, or is its own "已退出登录".
class StartGateScreen : public Component {
public:
    static constexpr int GuiDepth = -100;
    static constexpr const char* ObjectName = "StartGate";

    /// The app's entry point, before the first scene: makes the gate over the local store with the game's
    /// settings. A second call does nothing.
    static void Create();
    /// As Create, over the given backend; tests pass their own.
    static StartGateScreen& CreateWith(std::shared_ptr<IStartGateBackend> backend);

    static StartGateScreen* Current() { return current; }
    /// A gate with a backend exists and the backend does not let the player play.
    static bool Blocking();
    static bool HasBackend();
    static std::string Nickname();
    /// Signs out; the gate blocks again and says "已退出登录".
    static void Logout();

    /// What else may hold the game paused (an open choice, a panel, the player's own pause, the camp, the
    /// results), handed down by the scene. When the gate lets the player back in it keeps time stopped
    /// while any of them holds, and otherwise brings back the speed the game had when the gate came up.
    static void SetPauseHolders(std::vector<std::function<bool()>> holders);

    bool InitDone() const { return initDone; }
    bool Busy() const { return busy; }
    const std::string& Message() const { return message; }
    /// The text of the status line, as the screen shows it.
    std::string StatusLine() const;
    /// Presses the login button as a click would: only when the button is enabled.
    bool PressLogin();

    /// Opens the privacy policy's address; unset, the system's browser opens it. Tests put in their own.
    static void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener = std::move(opener); }

    /// No gate, no holders, no opener, nothing published: between tests.
    static void Reset();

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDestroy() override;

    void Draw();
    /// The time scale to go back to when the gate lets the player in.
    float ReleaseScale() const;

    static inline StartGateScreen* current = nullptr;
    static inline std::vector<std::function<bool()>> pauseHolders;
    static inline std::function<void(const std::string&)> urlOpener;

    std::shared_ptr<IStartGateBackend> backend;
    std::string message;
    bool initDone = false;
    bool busy = false;
    bool wasBlocking = false;
    /// The time scale when the gate last came up, before it stopped time.
    float scaleBefore = 1;
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

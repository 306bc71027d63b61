#include "platform/gate/start_gate_screen.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/host/host.h"
#include "engine/render/texture.h"
#include "platform/gate/gate_backdrop.h"
#include "platform/gate/start_gate_backend.h"
#include "platform/store/local_store.h"
#include "platform/store/store_service.h"
#include "platform/store/store_settings.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/kit/ui_tap_runner.h"
#include "ui/state/game_hud.h"
#include "ui/state/start_gate.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr std::string_view GameVersion = "0.1.0";
/// Below this the speed at the gate's coming was a hit-stop's brief slow-down, which must not outlast it.
constexpr float SlowMotionBelow = 0.5f;

const Color TitleGold{0.98f, 0.86f, 0.56f, 1};
const Color TitleShadow{0.07f, 0.09f, 0.18f, 0.9f};
const Color Ornament{0.98f, 0.84f, 0.50f, 1};
const Color Tagline{0.93f, 0.90f, 0.82f, 1};
const Color Halo{1, 0.78f, 0.35f, 1};
const Color Caption{0.16f, 0.11f, 0.05f, 1};
const Color BadgeDisc{0.08f, 0.10f, 0.20f, 0.9f};
const Color BadgeGlyph{0.27f, 0.85f, 0.82f, 1};
const Color StatusStrip{0.02f, 0.04f, 0.10f, 0.6f};
const Color Version{1, 1, 1, 0.35f};

Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

/// A copy of one of the skin's text styles at that size and colour, so the gate never changes the styles
/// the other screens share.
GuiStyle Styled(const GuiStyle& base, float size, Color color, TextAnchor anchor = TextAnchor::MiddleCenter) {
    GuiStyle style = base;
    style.fontSize = size;
    style.alignment = anchor;
    style.normal.textColor = color;
    style.wordWrap = false;
    return style;
}

/// The gate stands on its own night sky whatever the hour of the scene below, so the skin's text tokens are
/// taken in their night form: by day they are ink for paper and would barely show on the dark.
Color OnSky(Color token) {
    return UiSkin::NightOf(token);
}

void Fill(const Rect& r, Color color) {
    const Color before = Gui::color;
    Gui::color = color;
    Gui::DrawTexture(r, UiSkin::White.get());
    Gui::color = before;
}

/// The gold title over a dark outline and a copy shifted down, so it reads on any backdrop.
void DrawTitle(const Rect& r, const std::string& text, float size) {
    const float o = static_cast<float>(std::max(2, static_cast<int>(size) / 22));
    const GuiStyle shadow = Styled(UiSkin::Title, size, TitleShadow);
    Gui::recordTexts = false;
    for (int dy = 0; dy <= 2; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 1) continue;
            Gui::Label(Rect(r.x + static_cast<float>(dx) * o, r.y + static_cast<float>(dy) * o, r.width, r.height),
                       text, shadow);
        }
    Gui::recordTexts = true;
    Gui::Label(r, text, Styled(UiSkin::Title, size, TitleGold));
}

/// Two gold lines fading outward from a diamond on each side of the centre.
void DrawOrnament(float cx, float y, float halfGap, float length) {
    constexpr int Segments = 12;
    constexpr float LineAlpha = 0.85f;
    const float segment = length / Segments;
    for (const float side : {-1.0f, 1.0f}) {
        const float a = cx + side * halfGap;
        for (int j = 0; j < Segments; ++j) {
            const float x = side < 0 ? a - static_cast<float>(j + 1) * segment : a + static_cast<float>(j) * segment;
            Fill(Rect(x, y, segment, 2), WithAlpha(Ornament, (1 - static_cast<float>(j) / Segments) * LineAlpha));
        }
        const Mat4 before = Gui::matrix;
        Gui::matrix = Gui::matrix * Gui::RotateAbout(45, Vec2(a, y + 1));
        Fill(Rect(a - 5, y - 4, 10, 10), WithAlpha(Ornament, LineAlpha));
        Gui::matrix = before;
    }
}

void DrawAgeBadge(float x, float y) {
    const Color line = WithAlpha(Ornament, 0.9f);
    constexpr float Width = 48;
    constexpr float Height = 30;
    Fill(Rect(x, y, Width, 2), line);
    Fill(Rect(x, y + Height - 2, Width, 2), line);
    Fill(Rect(x, y, 2, Height), line);
    Fill(Rect(x + Width - 2, y, 2, Height), line);
    Gui::Label(Rect(x, y, Width, Height), "8+", Styled(UiSkin::Title, 16, Ornament));
}

/// The legal line is one line at its size; on a narrow phone it would run off both edges, so there it
/// shrinks until it fits with a small margin.
void DrawLegalLine(const Rect& r) {
    constexpr float Size = 12;
    constexpr float MinSize = 8;
    constexpr float Margin = 8;
    constexpr std::string_view Text =
        "根据国家规定，游戏需要实名认证；未成年人游戏时间受防沉迷限制。抵制不良游戏，拒绝盗版游戏。";
    GuiStyle style = Styled(UiSkin::RichSmall, Size, OnSky(UiSkin::TextSoft));
    const float width = Gui::MeasureText(Text, style).x;
    const float room = r.width - 2 * Margin;
    if (width > room && width > 0) style.fontSize = std::max(MinSize, std::floor(Size * room / width));
    Gui::Label(r, std::string(Text), style);
}

bool IsWebAddress(std::string_view url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

void StartGateScreen::Create() {
    if (current != nullptr) return;
    CreateWith(
        std::make_shared<StoreService>(std::make_shared<LocalStore>(), StoreSettings::Load, std::string(GameVersion)));
}

StartGateScreen& StartGateScreen::CreateWith(std::shared_ptr<IStartGateBackend> gateBackend) {
    SceneObject& object = World::CreateObject(ObjectName);
    World::KeepAcrossScenes(object);
    StartGateScreen& gate = object.AddComponent<StartGateScreen>();
    gate.backend = std::move(gateBackend);
    current = &gate;
    StartGate::SetBlocking(Blocking());
    return gate;
}

bool StartGateScreen::Blocking() {
    return current != nullptr && current->backend && !current->backend->CanPlay();
}

bool StartGateScreen::HasBackend() {
    return current != nullptr && current->backend != nullptr;
}

std::string StartGateScreen::Nickname() {
    return HasBackend() ? current->backend->Nickname() : std::string();
}

void StartGateScreen::Logout() {
    if (!HasBackend()) return;
    current->backend->Logout();
    current->message = "已退出登录";
}

void StartGateScreen::SetPauseHolders(std::vector<std::function<bool()>> holders) {
    pauseHolders = std::move(holders);
}

void StartGateScreen::Reset() {
    if (current != nullptr) World::DestroyNow(current->Owner());
    current = nullptr;
    pauseHolders.clear();
    urlOpener = nullptr;
    StartGate::SetBlocking(false);
}

void StartGateScreen::OnDestroy() {
    if (current == this) current = nullptr;
}

void StartGateScreen::OnStart() {
    if (!backend) return;
    // On a phone the login button answers taps, which only the tap runner turns into clicks.
    UiTapRunner::Create();
    backend->Init([this, alive = std::weak_ptr<int>(life)](bool) {
        if (alive.expired()) return;
        initDone = true;
        if (!backend->CanPlay() && !backend->LoggedIn()) message.clear();
    });
}

float StartGateScreen::ReleaseScale() const {
    for (const auto& holds : pauseHolders)
        if (holds && holds()) return 0;
    if (scaleBefore <= 0) return 0;
    return scaleBefore < SlowMotionBelow ? 1 : scaleBefore;
}

void StartGateScreen::OnUpdate() {
    const bool blocking = Blocking();
    StartGate::SetBlocking(blocking);
    if (blocking) {
        if (!wasBlocking) scaleBefore = Time::Scale();
        Time::SetScale(0);
    } else if (wasBlocking) {
        Time::SetScale(ReleaseScale());
    }
    wasBlocking = blocking;
}

std::string StartGateScreen::StatusLine() const {
    if (!backend) return {};
    std::string text = backend->Status();
    if (text.empty()) text = message;
    if (text.empty() && backend->LoggedIn() && !backend->Nickname().empty()) text = "欢迎回来，" + backend->Nickname();
    return text;
}

bool StartGateScreen::PressLogin() {
    if (!backend || !initDone || busy) return false;
    busy = true;
    message.clear();
    backend->Login([this, alive = std::weak_ptr<int>(life)](bool ok, const std::string& reason) {
        if (alive.expired()) return;
        busy = false;
        if (!ok) message = reason;
    });
    return true;
}

void StartGateScreen::OnGui() {
    if (!Blocking()) return;
    if (Gui::CurrentPass() == GuiPass::Layout) Gui::SetDepth(GuiDepth);
    UiSkin::Ensure();
    const Mat4 before = Gui::matrix;
    // The screens beneath switch the kit's buttons off while a modal is up, and the gate is one to them;
    // the gate's own button and link stay live, and the screens get their switch back afterwards.
    const bool suppressed = UiAnim::InputSuppressed;
    UiAnim::InputSuppressed = false;
    Draw();
    UiAnim::InputSuppressed = suppressed;
    Gui::matrix = before;
    // Whatever the screen did not take stays with the gate: nothing reaches the game beneath it.
    GuiEvent& event = Gui::CurrentEvent();
    if (Gui::CurrentPass() == GuiPass::Input && event.type != GuiEventType::Used) event.Use();
}

void StartGateScreen::Draw() {
    const float pixelsPerUnit = Gui::PixelsPerUnit();
    const float s = GameHUD::UiScale(static_cast<int>(Gui::ScreenWidth() * pixelsPerUnit),
                                     static_cast<int>(Gui::ScreenHeight() * pixelsPerUnit)) /
                    std::max(pixelsPerUnit, 0.01f);
    Gui::matrix = Gui::matrix * Gui::ScaleAbout(s, Vec2(0));
    const float w = Gui::ScreenWidth() / s;
    const float h = Gui::ScreenHeight() / s;
    const bool landscape = w > h;
    const float cx = w / 2;
    const float now = Time::UnscaledNow();

    const float titleY = h * (landscape ? 0.20f : 0.24f);
    GateBackdrop::Draw(w, h, Vec2(cx, titleY - (landscape ? 30.0f : 40.0f)), now);

    const float titleSize = landscape ? 96.0f : 80.0f;
    DrawTitle(Rect(0, titleY, w, titleSize + 24), "Oranthe", titleSize);
    Gui::Label(Rect(0, titleY + titleSize + 30, w, 32), "点亮Selvern里的每一座灯塔",
               Styled(UiSkin::RichSmall, landscape ? 22.0f : 20.0f, Tagline));
    DrawOrnament(cx, titleY + titleSize + 46, 140, landscape ? 160.0f : 110.0f);

    const float buttonY = h * (landscape ? 0.62f : 0.64f);
    const std::string status = StatusLine();
    if (!status.empty()) {
        GateBackdrop::Glow(Rect(cx - 220, buttonY - 60, 440, 32), StatusStrip);
        Gui::Label(Rect(cx - 260, buttonY - 64, 520, 40), status, Styled(UiSkin::Center, 17, OnSky(UiSkin::Accent)));
    }

    const float buttonX = cx - 190;
    const bool usable = initDone && !busy;
    if (usable) {
        const float pulse = (std::sin(2.4f * now) * 0.5f + 0.5f) * 0.14f + 0.18f;
        GateBackdrop::Glow(Rect(buttonX - 30, buttonY - 24, 440, 126), WithAlpha(Halo, pulse));
    }
    const bool enabledBefore = Gui::enabled;
    Gui::enabled = enabledBefore && usable;
    const bool clicked = UiAnim::Button(Rect(buttonX, buttonY, 380, 78), GuiContent(), UiSkin::ButtonGold);
    Gui::enabled = enabledBefore;
    UiSkin::DrawCircle(Rect(buttonX + 22, buttonY + 16, 46, 46), BadgeDisc);
    Gui::recordTexts = false;
    Gui::Label(Rect(buttonX + 22, buttonY + 16, 46, 46), "登", Styled(UiSkin::Title, 26, BadgeGlyph));
    Gui::recordTexts = true;
    const char* caption = busy ? "请稍候…" : initDone ? "账号登录" : "正在连接…";
    Gui::Label(Rect(buttonX + 60, buttonY, 310, 78), caption, Styled(UiSkin::Title, 26, Caption));
    if (clicked) PressLogin();

    Gui::Label(Rect(0, buttonY + 90, w, 24), "使用商店账号登录，自动完成实名认证",
               Styled(UiSkin::RichSmall, 14, OnSky(UiSkin::TextSoft)));

    const float footerY = h - 96;
    // The link shows only when the game's settings name a privacy policy on the web: the address is handed
    // to the system, which would as readily run a local file or another program's scheme.
    const std::optional<StoreSettings> settings = StoreSettings::Load();
    if (settings && IsWebAddress(settings->privacyUrl)) {
        const Rect link(cx - 150, footerY, 130, 34);
        Gui::Label(link, "<u>《隐私政策》</u>", Styled(UiSkin::RichSmall, 15, Ornament));
        if (UiAnim::Click(link)) {
            if (urlOpener)
                urlOpener(settings->privacyUrl);
            else
                Host::OpenUrl(settings->privacyUrl);
        }
    }
    DrawAgeBadge(cx + 30, footerY + 2);
    Gui::Label(Rect(cx + 84, footerY, 140, 34), "适龄提示",
               Styled(UiSkin::RichSmall, 13, OnSky(UiSkin::TextSoft), TextAnchor::MiddleLeft));
    DrawLegalLine(Rect(0, h - 52, w, 22));
    Gui::Label(Rect(w - 120, h - 30, 110, 20), "v" + std::string(GameVersion),
               Styled(UiSkin::RichSmall, 12, Version, TextAnchor::MiddleRight));
}

/*
 * Decides when the sheet shows, animates it and draws the camp page. On every GUI pass OnGui
 * checks the session and the meta progression, sets scale, slide and fade through the shared GUI
 * matrix and colour, and hands over to the talent, results or camp page. Buttons feed back through
 * SetPage, which records the new page and the start of its slide, and StartWatch, which starts the
 * run behind a curtain. W and H are refreshed before any page is drawn, as the layouts depend on
 * them.
 */
#include "meta/screens/meta_screen.h"

#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_layout.h"
#include "island/run/game_session.h"
#include "island/terrain/island_motion.h"
#include "meta/progression/blueprint.h"
#include "meta/progression/meta_catalog.h"
#include "meta/progression/meta_progression.h"
#include "meta/screens/meta_screen_look.h"
#include "meta/screens/meta_screen_text.h"
#include "presentation/audio/sfx.h"
#include "presentation/quality/graphics_quality.h"
#include "ui/hud/quality_buttons.h"
#include "ui/kit/screen_transition.h"
#include "ui/kit/ui_anim.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr std::string_view OpenKey = "metaScreen";

// The sheet's opening: the dim comes up, the page rises into place while it fades in, and a new page slides
// in from the side it was asked for, starting faint.
constexpr float DimTime = 0.3f;
constexpr float DimAlpha = 0.8f;
constexpr float RiseDelay = 0.05f;
constexpr float RiseTime = 0.45f;
constexpr float RiseDistance = 60;
constexpr float FadeTime = 0.35f;
constexpr float SlideTime = 0.3f;
constexpr float SlideDistance = 80;
constexpr float SlideFaintest = 0.3f;

constexpr float PageVolume = 0.15f;
constexpr float PagePitchVariance = 0.1f;

constexpr float CampWidth = 600;
constexpr float CampHeight = 680;
constexpr float PanelInset = 28;
constexpr float AfterRecords = 16;
constexpr float QualityButtonHeight = 36;
constexpr float AfterQuality = 12;
constexpr float ActionHeight = 52;
constexpr float ActionGap = 16;

}  // namespace

bool MetaScreen::Visible() const {
    const GameSession* run = session.Get();
    if (run == nullptr) return false;
    switch (run->State()) {
    case SessionState::Camp: return true;
    // OverTime and Now must share one clock. If the island takes 4 seconds to sink, the results
    // appear after 3.
    case SessionState::Over: return UiAnim::Now() - run->OverTime() > ResultsDelay();
    case SessionState::Playing: return false;
    }
    return false;
}

float MetaScreen::ResultsDelay() {
    const IslandMotion* motion = IslandMotion::Current();
    return motion != nullptr ? ResultsSinkShare * motion->SinkDuration() : 0.0f;
}

void MetaScreen::SetPage(Page next) {
    if (next == page) return;
    page = next;
    // Talents come in from the right and the main page from the left; OnGui multiplies the slide
    // distance by this sign.
    pageDirection = next == Page::Talents ? 1 : -1;
    // Restarts the slide, which OnGui works out from the time passed since then.
    pageChangeTime = UiAnim::Now();
    Sfx::Play(SfxId::Build, PageVolume, PagePitchVariance);
}

void MetaScreen::OnGui() {
    GameSession* run = session.Get();
    MetaProgression* progress = meta.Get();
    const bool open = Visible() && progress != nullptr;
    // Called ahead of the return so that the opening clock is told of closed passes too, not just
    // open ones.
    const float t = UiAnim::SinceOpened(OpenKey, open);
    if (!open || run == nullptr) return;

    UiSkin::Ensure();
    MetaScreenLook::Ensure();
    if (Gui::CurrentPass() == GuiPass::Layout) {
        Gui::SetDepth(Depth);
        // A page turned by a click in this frame's input is drawn from the next frame on, so that every pass
        // of a frame makes the same layout calls.
        shownPage = page;
    }
    const float s = GameHUD::UiScale();
    // Pages lay out in GUI units and the matrix scales them back: 1920 pixels at scale 1.5 are
    // 1280 units.
    W = Gui::ScreenWidth() / s;
    H = Gui::ScreenHeight() / s;
    const Mat4 scaled = glm::scale(Mat4(1), Vec3(s, s, 1));
    Gui::matrix = scaled;

    // Drawn before the page offset is set, so the dim stays put while the page moves over it.
    UiSkin::DrawDim(UiAnim::OutCubic(t / DimTime) * DimAlpha);
    const float rise = UiAnim::OutCubic((t - RiseDelay) / RiseTime);
    const float slide = UiAnim::OutCubic((UiAnim::Now() - pageChangeTime) / SlideTime);
    const auto direction = static_cast<float>(pageDirection);
    // The offset is applied inside the scale and so counts in GUI units: at scale 1.5 a slide of
    // 80 covers 120 pixels. Both parts shrink to 0 as rise and slide reach 1.
    Gui::matrix = glm::translate(scaled, Vec3((1 - slide) * SlideDistance * direction, (1 - rise) * RiseDistance, 0));
    // Opening fade times slide fade. The slide part runs from 0.3 at the start through 0.65 at
    // half to 1.
    Gui::color = Color(1, 1, 1, UiAnim::OutCubic(t / FadeTime) * (slide * (1 - SlideFaintest) + SlideFaintest));

    // Tested before the session state, since the talent page opens from the camp as well as from
    // the results.
    if (shownPage == Page::Talents) {
        if (W >= WideTalentsWidth)
            DrawTalents(*progress);
        else
            DrawTalentsNarrow(*progress);
    } else if (run->State() != SessionState::Camp) {
        DrawResults(*run, *progress);
    } else {
        DrawCamp(*progress);
    }

    // Matrix and colour are shared GUI state; left as they are, they would shift and fade whatever
    // is drawn next.
    Gui::color = Color(1);
    Gui::matrix = Mat4(1);
}

void MetaScreen::DrawCamp(const MetaProgression& progress) {
    using Look = MetaScreenLook;
    const Rect panel = Look::Centered(CampWidth, CampHeight, W, H);
    UiSkin::Paper(panel, UiSkin::Panel);
    GuiLayout::BeginArea(Look::Inset(panel, PanelInset));
    Look::Label("守望者营地", Look::title, Look::Gold());
    Look::Label(MetaScreenText::Memories(progress.Memories()), Look::heading, Look::Gold());
    Look::Label(MetaScreenText::Records(progress), Look::body, Look::Muted());
    GuiLayout::Space(AfterRecords);
    Look::Label("蓝图", Look::heading, UiSkin::Text);
    DrawBlueprints(progress);

    // Takes up the free height, which pushes the quality choice and the buttons to the panel's
    // bottom however many blueprints are listed.
    GuiLayout::FlexibleSpace();
    Look::Label("画质", Look::heading, UiSkin::Text);
    QualityButtons::Draw(QualityButtonHeight);
    Look::Label(GraphicsQuality::Note(GraphicsQuality::Current()), Look::small, Look::Muted());
    GuiLayout::Space(AfterQuality);

    // Two equal buttons share the row inside the insets: a panel 600 wide gives (600 - 56 - 16) /
    // 2 = 264 each.
    const float half = (panel.width - 2 * PanelInset - ActionGap) / 2;
    GuiLayout::BeginHorizontal();
    if (UiAnim::LayoutButton("开始守夜", Look::button, {GuiLayout::Width(half), GuiLayout::Height(ActionHeight)}))
        StartWatch();
    GuiLayout::Space(ActionGap);
    TalentButton(progress, half);
    GuiLayout::EndHorizontal();
    GuiLayout::EndArea();
}

void MetaScreen::DrawBlueprints(const MetaProgression& progress) {
    if (progress.catalog == nullptr) return;
    for (const Blueprint& blueprint : progress.catalog->blueprints) {
        const bool unlocked = progress.IsUnlocked(&blueprint);
        MetaScreenLook::Label(MetaScreenText::BlueprintLine(progress, blueprint), MetaScreenLook::body,
                              unlocked ? MetaScreenLook::Good() : MetaScreenLook::Muted());
    }
}

void MetaScreen::StartWatch() {
    // A click while a curtain is already running is dropped, so the start is not queued twice.
    if (ScreenTransition::Busy()) return;
    ScreenTransition::Play(
        [run = session] {
            // The lambda holds its own copy of the handle and resolves it when the transition
            // calls it, because the session may be gone by then.
            if (GameSession* s = run.Get()) s->StartRun();
        },
        "守夜开始");
}

void MetaScreen::TalentButton(const MetaProgression& progress, float width) {
    const std::string text = MetaScreenText::TalentButton(&progress);
    if (UiAnim::LayoutButton(text, MetaScreenLook::button, {GuiLayout::Width(width), GuiLayout::Height(ActionHeight)}))
        SetPage(Page::Talents);
}

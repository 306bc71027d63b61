#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gui/rect.h"
#include "meta/screens/meta_screen_links.h"
#include "ui/kit/scroller.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class GameSession;
class MetaProgression;
struct TalentDefinition;

/// The full-screen sheet of the run scene before and after a run: the camp while the session waits in it
/// (records, blueprints, graphics tier, the start of the watch), the results once the island has mostly sunk
/// after the run's end (the payment with its count-up, the heir or the recruit, and the way on: again, home
/// or home and out again), and the talent page that both reach. It draws over the run HUD and under the guide,
/// the curtain and the gate, on unscaled time, so it works while the game stands still.
///
/// Without a session it never shows; without meta progression it draws nothing. Every pass reads the meta
/// state afresh, so a purchase shows at once.
class MetaScreen : public Component {
public:
    enum class Page : std::int32_t {
        /// The camp or the results, by the session's state.
        Main = 0,
        Talents = 1,
    };

    /// The results page's three bands, top to bottom: the scrolled list, the heir choice and the actions.
    struct ResultBands {
        float list = 0;
        float heir = 0;
        float footer = 0;
    };

    static constexpr int Depth = -10;
    static constexpr std::array<std::string_view, 3> BranchNames = {"经营", "守备", "灯光"};
    /// Narrower screens, in GUI units, get the talent page with one branch at a time.
    static constexpr float WideTalentsWidth = 600;
    /// A results panel narrower than this puts the return home on a row of its own.
    static constexpr float WideFooterWidth = 580;
    /// The share of the island's sinking after which the results appear.
    static constexpr float ResultsSinkShare = 0.75f;

    Handle<GameSession> session;
    Handle<MetaProgression> meta;
    MetaScreenLinks links;

    /// Shown: always in the camp, after the run once ResultsDelay has passed, never during play.
    bool Visible() const;
    /// Three quarters of the island's sinking time; 0 without an island that moves.
    static float ResultsDelay();
    /// The results' way home, as its button does it: the first survivor on the island comes along unless one
    /// was chosen. Nothing while a curtain runs.
    void ReturnHome(bool sailAgain);
    /// Turns to a page with a slide and a soft click; nothing when it is on that page already.
    void SetPage(Page next);
    Page CurrentPage() const { return page; }
    /// The branch the narrow talent page shows.
    int TalentBranch() const { return talentBranch; }

    /// How the results content of that size is shared out, with or without an heir choice and an expedition.
    static ResultBands Bands(const Rect& content, bool heirWanted, bool expedition);

private:
    void OnGui() override;

    void DrawCamp(const MetaProgression& progress);
    static void DrawBlueprints(const MetaProgression& progress);
    void StartWatch();
    /// The talent page's button, of that width in automatic layout.
    void TalentButton(const MetaProgression& progress, float width);

    using People = std::vector<MetaScreenLinks::Person>;
    void DrawResults(const GameSession& run, const MetaProgression& progress);
    void DrawResultContent(const GameSession& run, const Rect& view);
    void DrawHeirChoice(const MetaProgression& progress, const People& people, float height);
    void Choose(const People& people, std::size_t index, bool heirMode);
    void DrawResultActions(const MetaProgression& progress, const People& people, const Rect& footer);
    void Restart();
    void ReturnHome(const People& people, bool sailAgain);

    void DrawTalents(MetaProgression& progress);
    void DrawTalentsNarrow(MetaProgression& progress);
    static void DrawTalentCard(MetaProgression& progress, const Rect& r, const TalentDefinition& talent);

    Page page = Page::Main;
    /// The page the current frame draws: the one set when its layout pass began.
    Page shownPage = Page::Main;
    float pageChangeTime = -10;
    int pageDirection = 1;
    int talentBranch = 0;
    Scroller residentScroll;
    Scroller resultScroll;
    float resultContentHeight = 600;
    /// The screen in GUI units during the current pass.
    float W = 1920;
    float H = 1080;
};

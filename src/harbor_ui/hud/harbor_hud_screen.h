#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gui/gui_style.h"
#include "engine/gui/rect.h"
#include "harbor/catalog/harbor_category.h"
#include "harbor/save/save_reset.h"
#include "harbor_ui/hud/harbor_joystick.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class HarborGame;
class HarborNpc;
enum class HarborGood : std::int32_t;
class HarborPlacer;
struct HarborBuildingDef;

/// The harbor's whole two-dimensional interface, drawn with the kit in every GUI pass: a lower layer that
/// is always there (the stick, the sail button, the toast), the one open panel over it, the reward card and
/// the story, and the encyclopedia over everything. It is the front door; each job draws from its own file.
/// What the rest of the game asks of it (is a panel open, is a point on it) is answered by the HarborHUD
/// queries, which it keeps up to date. Without its harbor it draws nothing and is never modal.
class HarborHudScreen : public Component {
public:
    enum class Tab { Housing, Farm, Processing, Mining, Decor, Road, Demolish };
    enum class Panel { None, Trade, Tech, Expedition, Warehouse, Quests, Settings, Refit };

    static constexpr std::array<std::string_view, 7> TabNames = {"住房", "农牧", "加工", "矿业",
                                                                 "装饰", "道路", "拆除"};
    static constexpr std::array<std::string_view, 5> Branches = {"生产", "物流", "贸易", "军械", "探险"};

    /// What the expedition panel needs of the run's checkpoint, which this floor cannot see. The scene fills
    /// it; empty hooks mean no run waits.
    struct RunCheckpointLinks {
        /// The waiting run's description, or none when no run waits.
        std::function<std::optional<std::string>()> waiting;
        /// Goes back into the waiting run; false when it could not be read or a curtain runs.
        std::function<bool()> resume;
        /// Throws the waiting run away.
        std::function<void()> abandon;
    };

    /// Set by the scene.
    HarborGame* game = nullptr;
    RunCheckpointLinks checkpoint;
    /// What the settings panel's wipe deletes and how it restarts.
    SaveReset::Steps wipe;

    /// The HUD enabled last, unless it has been destroyed.
    static HarborHudScreen* Instance();
    /// The stick's output, right and up, at most 1 long; zero while modal or untouched.
    static Vec2 Joystick();
    /// A test hook: "tab:N" picks a build tab, a panel's name ("trade", "expedition", ...) opens it at once
    /// without its pop-in or sound, anything else closes it.
    static void TestOpen(std::string_view what);

    /// A story, a panel, a reward card, the codex or the start-up gate is up.
    bool Modal() const;
    /// Opens a panel with its pop-in and sound.
    void Open(Panel p);
    Panel OpenPanel() const { return panel; }
    Tab CurrentTab() const { return tab; }

    /// The rectangle, counted as interface for pointer queries when drawn in a layout pass.
    Rect Track(const Rect& r);

    // The small widgets every part of the HUD shares.
    void Pill(const Rect& r, std::string_view glyph, Color glyphColor, std::string_view text, std::string_view icon);
    bool IconButton(const Rect& r, std::string_view text, std::string_view icon, const GuiStyle& style);
    bool PaintedButton(const Rect& r);
    void Bar(const Rect& r, float k, Color c);
    void GlowFrame(const Rect& r);
    /// Shrinks the style's font, one step at a time down to minFont, until the text fits the width on one
    /// line; false when it is still too wide at minFont.
    static bool ShrinkToFit(std::string_view text, GuiStyle& style, float width, float minFont);
    /// A one-line label of plain text in that colour, kept inside its rectangle: the font shrinks down to
    /// minFont first, then the text is cut with an ellipsis.
    static void FitLabel(const Rect& r, std::string_view text, GuiStyle style, float minFont, Color color);

private:
    void OnEnable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnGui() override;

    void UpdateKeys();
    void UpdateCodexPause();
    bool Ready() const;
    void Styles();

    // Layout values of the current pass.
    float Top() const { return safeTop + 10; }
    bool Landscape() const { return W > H; }
    float TopW() const;
    float BarW() const;
    float BarX() const { return (W - BarW()) / 2; }
    static float Pulse();

    /// A world point in GUI units; none behind the camera or without one.
    std::optional<Vec2> ToGui(Vec3 world) const;

    // The lower layer, in drawing order.
    void DrawWorldLabels();
    void DrawTopBar();
    /// Wood and stone in the dock, then at most that many of its most valuable other goods.
    std::string DockSummary(int extras) const;
    /// The warehouse button's line, fitted into the button.
    void DrawDockLabel(const Rect& r);
    void DrawJoystick();
    void DrawSailButton();
    /// The townsperson within the avatar's reach, first the captain, then the scholar, then the shipwright.
    HarborNpc* NearNpc() const;
    void DrawInteract();
    void DrawToast();
    // The upper layer.
    void DrawPanels();
    void DrawReward();
    void DrawStory();

    // Panels.
    Rect PanelRect(float h) const;
    bool CloseButton(const Rect& box);
    void Title(const Rect& box, std::string_view title, std::string_view sub);
    int Pager(const Rect& box, int total, int perPage);
    void DrawTrade();
    void DrawWarehouse();
    void GoodLabel(const Rect& row, HarborGood good, std::string_view sub);
    std::vector<HarborGood> RelevantGoods() const;
    void DrawQuests();
    void DrawTech();
    void DrawExpedition();
    void DrawRefit();
    void DrawSettings();

    static inline HarborHudScreen* instance = nullptr;
    static inline float scale = 1;

    float W = 0;
    float H = 0;
    float safeTop = 0;
    float safeBottom = 0;
    Tab tab = Tab::Housing;
    Panel panel = Panel::None;
    float panelTime = 0;
    float storyStart = 0;
    std::string lastStoryKey;
    int page = 0;
    int techBranch = 0;
    bool importTab = false;
    HarborJoystick stick;
    Rect stickRect;
    bool codexPaused = false;
    GuiStyle pillText, midText, iconBtnText;
    bool stylesMade = false;
    float barTop = 0;
    float infoTop = 0;
    Rect sailRect;
    float wipeConfirmUntil = 0;
    bool abandonRun = false;

    // The build bar and the info card, drawn from their own files.
public:
    /// Set by the scene: the build tool the bar and the card drive; null for none.
    HarborPlacer* placer = nullptr;

    struct BuildSlot {
        const HarborBuildingDef* def = nullptr;
        Rect rect;
    };
    /// The unlocked building card under a screen point (pixels from the bottom left) as the latest pass drew
    /// it: null without a HUD, while it is modal, on the road and demolish tabs and over a locked card.
    static const HarborBuildingDef* BuildSlotAt(Vec2 screen);
    /// The cards of the latest pass, in drawing order.
    const std::vector<BuildSlot>& Slots() const { return slots; }
    /// Top edges of the build bar and of the info card (the bar's while no card is open), GUI units.
    float BarTop() const { return barTop; }
    float InfoTop() const { return infoTop; }
    /// The tab the tutorial's building or road quest points at; none for any other quest.
    std::optional<Tab> GuideTab() const;
    /// The building category of a tab; the road and demolish tabs give Decor.
    static HarborCategory CategoryOf(Tab t);
    /// The card's icon: the run model's when the kind borrows one, else its output good's; empty for none.
    static std::string IconFor(const HarborBuildingDef& d);
    /// The output good's colour for a producer, else a warm wood.
    static Color GlyphColor(const HarborBuildingDef& d);
    /// What the player can do about a building's problem; empty when there is no advice.
    static std::string_view ProblemHint(std::string_view problem);

private:
    /// The visible building kinds of a tab, in catalogue order; none for the road and demolish tabs.
    std::vector<const HarborBuildingDef*> CardsOf(Tab t) const;
    void DrawBuildBar();
    void DrawBuildTabs(const Rect& bar);
    void DrawBuildContent(const Rect& bar, const std::vector<const HarborBuildingDef*>& cards);
    void DrawRoadBar();
    void DrawPlacementTip();
    /// The top of what the build tool shows over the bar; the stick and the sail button stay above it.
    float ToolTop() const;
    void DrawCard(const Rect& r, const HarborBuildingDef& d);
    void DrawInfo();
    std::vector<BuildSlot> slots;
};

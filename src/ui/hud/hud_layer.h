#pragma once

/// The places in the run HUD's drawing order that belong to widgets of their own (the build bar, the
/// roster, the cards, the panels). Each is drawn at its place with the input rules of that place; a place
/// with no widget is skipped.
enum class HudLayer {
    /// Before anything is drawn: the build bar measures itself and sets the frame's buildBarArea.
    BuildBarLayout,
    /// After the day dial, under its column (from the frame's rightColumnBottom).
    SurvivorRoster,
    /// After the warnings and the boss bar; sets the frame's sheetTop in portrait.
    SelectionSheet,
    FlashButton,
    LightControl,
    BuildBar,
    /// The help, settings and codex buttons with their panels; they stay live while settings is open.
    Buttons,
    /// The hover, cursor and assign tooltips, before the pass's own tooltip and the banner title.
    Tips,
    /// The survivor arrival, the dawn chest and the perk choice; skipped while the tower ledger is open.
    ChoiceCards,
    TowerLedger,
    GameOver,
    SceneWarning,
    /// The encyclopedia overlay over everything.
    Codex,
    Count,
};

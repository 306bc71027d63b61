#pragma once

#include "defence/towers/perk_category.h"
#include "defence/towers/perk_pick.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class ChoiceCardOutro;
struct TooltipFrame;

/// The perk choice after a tower's upgrade: a card (a row in portrait) for each offered perk with its tier,
/// category and text, a "选择" button whose pick runs after the exit, the keys 1, 2 and 3 that pick at once,
/// and a button that opens the tower's ledger. The upgrade manager queues the choices and takes the pick.
///
/// The keys wait while an exit runs or the ledger is open, so a key never picks for a choice the player has
/// not seen; a key this screen used is marked taken for the frame, so the build tool does not also read it.
class ChoiceCardPerk {
public:
    /// The upgrade manager's open choice, as the HUD reads it each pass.
    struct Offer {
        bool open = false;
        /// The tower's display id; empty when the tower is gone.
        std::string towerName;
        std::vector<PerkPick> picks;
        std::function<void(int)> choose;
        std::function<void()> openLedger;
    };

    static constexpr const char* Key = "perk";
    static constexpr float Dim = 0.58f;
    static constexpr int KeyCount = 3;
    static constexpr std::string_view Keys[KeyCount] = {"1", "2", "3"};

    static void Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer);
    /// Once a frame: the first of the keys 1, 2, 3 pressed this frame picks at once, unless the choice is
    /// closed, the ledger is open, an exit runs or no such pick exists. True when a key picked.
    static bool HandleKeys(const Offer& offer, const ChoiceCardOutro& outro, bool ledgerOpen);
    /// The key was used by this screen in the current frame.
    static bool KeyTaken(std::string_view key);
    static std::string Title(const Offer& offer);
    static std::string Subtitle(bool portrait);
    /// The category's glyph, drawn when its icon is missing.
    static const char* CategoryGlyph(PerkCategory category);
    /// "perk_cat_" and the category's name in lower case.
    static std::string CategoryIcon(PerkCategory category);

private:
    static void DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);
    static void DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);

    static inline std::string takenKey;
    static inline long long takenFrame = -1;
};

#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

class ChoiceCardOutro;
struct Rect;
struct TooltipFrame;
struct TraitDefinition;

/// The arrival of survivors: a card (a row in portrait) for each candidate with its traits and a button
/// that takes it in or turns it away at once, and a confirm button that lets the set leave and then
/// confirms. The survivor manager holds the candidates and pauses the game; this only draws them and turns
/// clicks into its actions.
class ChoiceCardArrival {
public:
    struct Candidate {
        std::string name;
        /// Borrowed for the pass from the candidate's survivor.
        std::span<const TraitDefinition> traits;
        bool accepted = false;
    };

    /// The survivor manager's open arrival, as the HUD reads it each pass.
    struct Offer {
        bool open = false;
        std::vector<Candidate> candidates;
        int freeHousing = 0;
        int acceptedCount = 0;
        /// The beds the beacon offers by itself.
        int baseHousing = 0;
        std::function<void(int)> toggle;
        std::function<void()> confirm;
    };

    static constexpr const char* Key = "arrival";

    /// Draws the open arrival; nothing while it is closed (its entry then starts afresh).
    static void Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer);
    /// The line under the title: the beds left, or that there are none.
    static std::string Subtitle(const Offer& offer, bool portrait);
    /// A candidate's button takes a click: it is accepted, or there is still a bed for it, and no exit runs.
    static bool ToggleEnabled(const Offer& offer, int i, bool exitRunning);
    static std::string ConfirmText(const Offer& offer);

private:
    static void DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);
    static void DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);
    static void DrawConfirm(ChoiceCardOutro& outro, const Offer& offer, float since, const Rect& r);
};

#pragma once

#include "defence/relics/relic_rarity.h"

#include <functional>
#include <string>
#include <vector>

class ChoiceCardOutro;
struct RelicDefinition;
struct RelicSynergy;
struct TooltipFrame;

/// The dawn chest's choice: while the chest opens, a pulsing line over a growing dim; once it is revealed a
/// card (a row in portrait) for each relic with its rarity, text and any synergy with what the run owns, and
/// a "选择" button whose pick runs after the exit. The chest rolls, pauses and takes the pick.
class ChoiceCardChest {
public:
    /// The dawn chest as the HUD reads it each pass.
    struct Offer {
        bool open = false;
        bool revealed = false;
        /// How far the lid has opened, 0..1, before the reveal.
        float openProgress = 0;
        RelicRarity bestRarity = RelicRarity::Common;
        std::vector<const RelicDefinition*> choices;
        /// The synergy a relic would complete with the owned ones; empty without a relic inventory.
        std::function<const RelicSynergy*(const RelicDefinition&)> synergyWith;
        std::function<void(int)> choose;
    };

    static constexpr const char* Key = "chest";
    static constexpr float OpeningDim = 0.4f;
    static constexpr float RevealedDim = 0.62f;

    static void Draw(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer);
    /// The synergy line of a relic, or empty.
    static std::string SynergyText(const Offer& offer, const RelicDefinition& relic);

private:
    static void DrawCards(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);
    static void DrawRows(TooltipFrame& frame, ChoiceCardOutro& outro, const Offer& offer, float since);
};

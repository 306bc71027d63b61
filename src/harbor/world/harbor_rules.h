#pragma once

#include "harbor/economy/harbor_economy.h"
#include "harbor/economy/harbor_market.h"
#include "harbor/economy/harbor_research.h"
#include "harbor/story/harbor_quests.h"
#include "harbor/story/harbor_story.h"
#include "harbor/world/harbor_outbox.h"
#include "harbor/world/harbor_unlocks.h"

struct HarborCatalog;
struct HarborSave;
struct HarborTechDef;
class HarborWorldView;

/// The harbor's rules in one place, as the harbor root holds them: the save and catalogue it was given,
/// what the rules want done (the outbox), and each job's own class. Members are built in the order
/// listed, each from those before it.
class HarborRules {
public:
    /// The save, the catalogue and the world must outlive the rules.
    HarborRules(HarborSave& save, const HarborCatalog& catalog, const HarborWorldView& world);

    /// Researches the tech and tells the quest book; the network is recomputed on the next update.
    bool Research(const HarborTechDef& tech);
    /// The first half of a frame of scaled time: the network when it changed, then production. The root
    /// re-syncs the porters after a recomputation (NetworkRecomputed) and lets them walk before Advance.
    void Produce(float dt);
    bool NetworkRecomputed() const { return recomputed; }
    /// The second half: the food and tax cycle, the ship's timers, the quests while no scene shows and the
    /// story rules.
    HarborEconomy::ShipOrders Advance(float dt, std::optional<ShipState> ship, bool tradeOpen);

    HarborSave& save;
    const HarborCatalog& catalog;
    HarborOutbox outbox;
    HarborUnlocks unlocks;
    HarborResearch research;
    HarborMarket market;
    HarborQuests quests;
    HarborStory story;
    HarborEconomy economy;

private:
    bool recomputed = false;
};

/*
 * Wires the rule classes together and fixes the order in which they run within a frame.
 */
#include "harbor/world/harbor_rules.h"

HarborRules::HarborRules(HarborSave& s, const HarborCatalog& c, const HarborWorldView& world)
    : save(s), catalog(c), unlocks(s, c), research(s, c, unlocks, outbox), market(s, c, unlocks, world),
      quests(s, c, unlocks, research, world, outbox), story(s, c, outbox),
      economy(s, c, unlocks, market, quests, story, world, outbox) {}

bool HarborRules::Research(const HarborTechDef& tech) {
    if (!research.Research(tech)) return false;
    quests.OnResearched();
    economy.MarkNetworkDirty();
    return true;
}

void HarborRules::Produce(float dt) {
    // Noted before the recomputation and kept until the next Produce, so the caller can still ask
    // in between.
    recomputed = economy.NetworkDirty();
    if (recomputed) economy.RecomputeNetwork();
    economy.TickProduction(dt);
}

HarborEconomy::ShipOrders HarborRules::Advance(float dt, std::optional<ShipState> ship, bool tradeOpen) {
    economy.UpdateCycle(dt);
    const bool storyActive = story.ActiveStory() != nullptr;
    const HarborEconomy::ShipOrders orders = economy.UpdateShip(dt, ship, tradeOpen, storyActive);
    // Asked afresh instead of reusing storyActive, so a scene that began or ended during the ship
    // step counts.
    if (!story.ActiveStory()) quests.Tick(dt);
    story.Update(dt, economy.Residents());
    return orders;
}

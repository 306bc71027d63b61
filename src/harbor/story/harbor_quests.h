#pragma once

#include "harbor/catalog/harbor_good.h"
#include "harbor/save/harbor_quest.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HarborCatalog;
struct HarborSave;
class HarborOutbox;
class HarborResearch;
class HarborUnlocks;
class HarborWorldView;

/// The quest book: a fixed chain of ten tutorial quests, and from the sixth step on random requests from
/// the townsfolk. The quests live in the save; rewards reach the file with the harbor's next write.
class HarborQuests {
public:
    static constexpr int ChainLength = 10;
    /// Random requests begin once this many tutorial steps are done.
    static constexpr int RequestsFromStep = 5;

    HarborQuests(HarborSave& save, const HarborCatalog& catalog, const HarborUnlocks& unlocks, HarborResearch& research,
                 const HarborWorldView& world, HarborOutbox& outbox);

    static const std::array<HarborQuest, ChainLength>& Chain();
    /// A tutorial quest.
    static HarborQuest T(QuestKind kind, std::string giver, std::string text, std::string hint, int amount,
                         std::string target, int good, int gold, int tech);
    /// An independent copy, made through the saved form.
    static HarborQuest Clone(const HarborQuest& quest);

    /// The open tutorial quest, or nothing.
    const HarborQuest* Tutorial() const;
    /// Puts the next tutorial quest at the front of the book when none is there.
    void EnsureTutorial();
    /// Progress, completion and random requests, on scaled time while no story scene shows.
    void Tick(float dt);
    /// Pays the quest at that place in the book and takes it out.
    void Complete(std::size_t index);
    void AddRequest();
    /// Removes a request; false for a tutorial quest or a place outside the book.
    bool Dismiss(std::size_t index);
    std::string RandomGiver() const;

    void OnDelivered(HarborGood good, int n) { AddForGood(QuestKind::Deliver, good, n); }
    void OnExported(HarborGood good, int n) { AddForGood(QuestKind::Export, good, n); }
    void OnImported(HarborGood good, int n) { AddForGood(QuestKind::Import, good, n); }
    void OnExpedition() { AddForGood(QuestKind::Expedition, std::nullopt, 1); }
    void OnResearched() { AddForGood(QuestKind::Research, std::nullopt, 1); }
    void OnFilterChanged() { AddForGood(QuestKind::Filter, std::nullopt, 1); }
    void OnAssigned() { AddForGood(QuestKind::Assign, std::nullopt, 1); }

private:
    void AddForGood(QuestKind kind, std::optional<HarborGood> good, int n);
    void Measure(HarborQuest& quest) const;
    bool MakeBuildRequest(HarborQuest& quest);
    void MakeExportRequest(HarborQuest& quest, const std::vector<HarborGood>& producible);
    bool MakeImportRequest(HarborQuest& quest, const std::vector<HarborGood>& producible);
    void MakeStockRequest(HarborQuest& quest, const std::vector<HarborGood>& producible);
    int OpenRequests() const;

    HarborSave& save;
    const HarborCatalog& catalog;
    const HarborUnlocks& unlocks;
    HarborResearch& research;
    const HarborWorldView& world;
    HarborOutbox& outbox;
};

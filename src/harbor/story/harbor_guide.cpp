/*
 * Picks the arrow's target from the quest's kind and, for building quests, scores the land to
 * suggest a tile. The suggestion lives in the guide between calls, with each call's time running
 * down its timer.
 */
#include "harbor/story/harbor_guide.h"

#include "harbor/save/harbor_quest.h"

#include <algorithm>
#include <limits>

HarborGuide::Aim HarborGuide::AimFor(const HarborQuest* tutorial) {
    if (!tutorial) return Aim::None;
    switch (tutorial->kind) {
    case QuestKind::Road:
    case QuestKind::Stock:
    case QuestKind::Filter:
    case QuestKind::Deliver: return Aim::Dock;
    case QuestKind::Build: return Aim::SuggestedTile;
    case QuestKind::Export: return Aim::CaptainOrDock;
    case QuestKind::Expedition: return Aim::Shipwright;
    case QuestKind::Research: return Aim::Scholar;
    case QuestKind::Assign: return Aim::IdleProducer;
    default: return Aim::None;
    }
}

std::optional<HexCoord> HarborGuide::SuggestTile(const std::string& kind, float unscaledDt,
                                                 std::span<const HexCoord> land, std::span<const HexCoord> anchors,
                                                 HexCoord dock, const std::function<bool(HexCoord)>& canBuild) {
    timer -= unscaledDt;
    // Only the kept tile is tested again; new roads do not move it before the timer ends. An empty
    // result is never reused.
    if (cachedFor == kind && timer > 0 && cached && canBuild(*cached)) return cached;
    cachedFor = kind;
    timer = CacheSeconds;
    cached.reset();
    int best = std::numeric_limits<int>::max();
    for (HexCoord tile : land) {
        if (!canBuild(tile)) continue;
        // Divided so that the weighted sum below cannot overflow when there are no anchors.
        int nearestAnchor = std::numeric_limits<int>::max() / (2 * AnchorWeight);
        for (HexCoord anchor : anchors) nearestAnchor = std::min(nearestAnchor, HexCoord::Distance(tile, anchor));
        // A tile 4 from the dock and 1 from a road scores 7 and beats one 2 from both, which
        // scores 8. Ties keep the earlier tile.
        const int score = HexCoord::Distance(tile, dock) + AnchorWeight * nearestAnchor;
        if (score < best) {
            best = score;
            cached = tile;
        }
    }
    return cached;
}

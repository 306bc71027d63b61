#pragma once

#include "island/hex/hex_coord.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class HarborGame;
class HarborSession;
struct HarborBuildingDef;

/// A player in the harbor, one frame at a time, through the harbor's own player-facing calls: it reads the
/// story on by tapping, puts the reward card away, researches what the scholar offers, sends free residents to
/// work, builds through the build tool's checks (paving a road where the next building needs one) and asks
/// the shipwright to sail once a visit has done what it could. It pays what a player pays and sees what the
/// HUD shows: the stock, the quests, the chapter goal, the build tool's refusals.
class BotHarbor {
public:
    /// Game seconds between two looks at the harbor: a player does not build every frame.
    static constexpr float ThinkSeconds = 1;
    /// Unscaled seconds a story line or the reward card stays before the bot taps it away.
    static constexpr float ReadSeconds = 1.5f;
    /// Game seconds a visit lasts at least, so the porters bring in what the last run paid.
    static constexpr float MinVisitSeconds = 60;
    /// Game seconds a visit waits for the next building it cannot yet pay before it sails anyway.
    static constexpr float PatienceSeconds = 90;

    explicit BotHarbor(bool traced) : trace(traced) {}

    /// Called before each frame of the harbor scene; true once the bot has asked the shipwright to sail.
    bool Act(HarborGame& harbor);
    /// A new visit begins: the harbor scene was loaded again.
    void Arrive();
    /// What the story still waits for in the harbor itself (residents, a building), which keeps the bot
    /// ashore; empty when another expedition is what it waits for.
    void Hold(std::string reason) { holdReason = std::move(reason); }
    /// What the bot wanted last and why it could not have it, for a stalled journey's message.
    const std::string& Wish() const { return wish; }
    /// Game seconds since the bot last changed anything in the harbor.
    float IdleSeconds() const;

private:
    bool Read(HarborGame& harbor);
    void Think(HarborGame& harbor);
    void Research(HarborSession& session);
    void Assign(HarborSession& session);
    void Trade(HarborSession& session);
    bool BuildNext(HarborGame& harbor, HarborSession& session);
    /// What the bot would build, most wanted first.
    std::vector<const HarborBuildingDef*> Wishes(const HarborSession& session) const;
    /// The free tiles a new road may join the network on.
    static std::vector<HexCoord> RoadStarts(const HarborSession& session);
    /// The kind may stand on some tile of the island, price aside.
    static bool Placeable(const HarborSession& session, const HarborBuildingDef& def);
    bool Build(HarborGame& harbor, HarborSession& session, const HarborBuildingDef& def);
    bool PaveToward(HarborGame& harbor, HarborSession& session, const HarborBuildingDef& def);
    void Changed();
    void Trace(const std::string& line) const;

    bool trace = false;
    float nextThink = 0;
    float readSince = -1;
    float visitStart = 0;
    float waitingSince = -1;
    float lastChange = 0;
    std::string holdReason;
    std::string wish;
};

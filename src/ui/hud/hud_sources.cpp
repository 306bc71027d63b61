/*
 * Builds one HudReadout from the live scene, drawing on three kinds of source: component handles,
 * which may be empty, the optional callbacks in links, and static state such as KillCombo, Frenzy
 * and Enemy. A missing source leaves its part at the defaults, with present false where there is
 * such a flag. Read fills the parts in order, and some later ones depend on earlier ones: the bars
 * and the firepower warning use the clock already read.
 */
#include "ui/hud/hud_sources.h"

#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/kill_combo.h"
#include "defence/relics/relic_definition.h"
#include "defence/relics/relic_info.h"
#include "defence/relics/relic_inventory.h"
#include "defence/relics/relic_synergy.h"
#include "defence/towers/frenzy.h"
#include "defence/waves/wave_director.h"
#include "engine/core/time.h"
#include "engine/gui/gui.h"
#include "harbor/expedition/expedition_bridge.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/run/resource_type.h"
#include "ui/hud/frenzy_bar.h"
#include "ui/hud/health_bars.h"
#include "ui/hud/level_labels.h"

#include <algorithm>

namespace {

// A kill punches the streak's text up for this long, in game time.
constexpr float PunchTime = 0.15f;

ClockReadout ReadClock(const DayNightCycle& c) {
    ClockReadout r;
    r.present = true;
    r.day = c.Day();
    r.night = c.Phase() == DayPhase::Night;
    r.progress = c.PhaseProgress();
    r.timeRemaining = c.TimeRemaining();
    r.nightBlend = c.NightBlend();
    r.warning = c.IsNightWarning();
    // Pause and fast-forward are static, so they are not tied to this cycle object.
    r.paused = DayNightCycle::IsPaused();
    r.fastForward = DayNightCycle::IsFastForward();
    r.halted = c.Halted();
    r.holdingForEnemies = c.HoldingForEnemies();
    r.holdingForTowers = c.HoldingForTowers();
    r.enemiesLeft = c.EnemiesLeft();
    r.guardMinTowers = c.guardMinTowers;
    r.guardSecondsLeft = c.GuardSecondsLeft();
    return r;
}

WaveReadout ReadWaves(const WaveDirector& w) {
    WaveReadout r;
    r.present = true;
    const NightPlanner& plan = w.Planner();
    r.waveCount = plan.WaveCount();
    r.planned = !plan.Planned().empty();
    // Without planned monsters both texts stay empty.
    if (r.planned) {
        r.directions = plan.DirectionNames();
        r.summary = plan.Summary(w.kinds);
    }
    // Without rounds the defaults stand: wave 0, nothing left to spawn, endless round 1.
    if (const WaveRounds* rounds = w.Rounds()) {
        r.currentWave = rounds->CurrentWave();
        r.remainingToSpawn = rounds->RemainingToSpawn();
        // Held at 1 or more, because the readout counts rounds from 1.
        r.endlessRound = std::max(1, rounds->EndlessRound());
        r.endlessPrepLeft = rounds->EndlessPrepLeft();
    }
    return r;
}

// Owned relics come first and active synergies after them, each in its inventory's order; null
// entries are left out.
std::vector<RelicSlot> ReadRelics(const RelicInventory& inventory) {
    std::vector<RelicSlot> slots;
    for (const RelicDefinition* relic : inventory.Owned()) {
        if (relic == nullptr) continue;
        slots.push_back(RelicSlot{false, relic->displayName, relic->description, RelicInfo::RarityName(relic->rarity),
                                  RelicInfo::RarityColor(relic->rarity)});
    }
    for (const RelicSynergy* synergy : inventory.ActiveSynergies()) {
        if (synergy == nullptr) continue;
        // A synergy is given no rarity name and borrows the legendary colour.
        slots.push_back(RelicSlot{
            true, synergy->displayName, synergy->description, {}, RelicInfo::RarityColor(RelicRarity::Legendary)});
    }
    return slots;
}

BossReadout ReadBoss() {
    BossReadout r;
    const Enemy* boss = Enemy::CurrentBoss();
    // Each early return hands back the default record, whose present is false, so a boss without a
    // definition or health, or one already dead, shows no bar.
    if (boss == nullptr || boss->Definition() == nullptr) return r;
    const Health* health = boss->GetHealth();
    if (health == nullptr || health->IsDead()) return r;
    r.present = true;
    r.name = boss->Definition()->displayName;
    r.fraction = Math::Clamp01(health->Fraction());
    return r;
}

StreakReadout ReadStreak() {
    StreakReadout r;
    // The kill time and the frenzy pulse are measured against game time, not against the now that
    // Read receives.
    const float gameNow = Time::Now();
    r.comboActive = KillCombo::Active();
    r.comboCount = KillCombo::Count();
    // Falls in a straight line from 1: 0.05 s after a kill it is about 0.67, and from 0.15 s on
    // the clamp holds it at 0.
    r.comboPunch = Math::Clamp01(1 - (gameNow - KillCombo::LastKillTime()) / PunchTime);
    r.frenzyActive = Frenzy::Active();
    r.frenzyLeft = Frenzy::Remaining01();
    r.frenzyPulse = FrenzyBar::Pulse(gameNow);
    return r;
}

}  // namespace

// True only when a session exists and is not playing. No link or no session counts as not idle, in
// line with HudReadout::Playing.
bool HudSources::SessionIdle() const {
    if (!links.session) return false;
    const std::optional<SessionReadout> session = links.session();
    return session && !session->playing;
}

HudReadout HudSources::Read(float now) {
    HudReadout r;
    if (const DayNightCycle* c = cycle.Get()) r.clock = ReadClock(*c);
    if (links.session) r.session = links.session().value_or(SessionReadout{});
    if (const WaveDirector* w = waves.Get()) r.waves = ReadWaves(*w);

    // The link's record has to come first, as it replaces the whole part; the health below then
    // fills in its own fields and leaves radius, level and the pulses alone. With health but no
    // link the beacon still counts as present.
    if (links.beacon) r.beacon = links.beacon().value_or(BeaconReadout{});
    if (const Health* h = corvane.Get()) {
        r.beacon.present = true;
        r.beacon.hasHealth = true;
        r.beacon.health = h->Current();
        r.beacon.maxHealth = h->maxHealth;
    }

    if (const ResourceBank* b = bank.Get()) {
        r.stock.present = true;
        // The slot number is the resource's position in AllResources, and the readout's arrays
        // hold four, so a longer list needs larger arrays.
        for (std::size_t i = 0; i < AllResources.size(); ++i) {
            r.stock.amounts[i] = b->Get(AllResources[i]);
            r.stock.lastChange[i] = b->LastChangeTime(AllResources[i]);
        }
    }
    if (links.survivors) r.survivors = links.survivors().value_or(SurvivorReadout{});
    if (const RelicInventory* inventory = relics.Get()) r.relics = ReadRelics(*inventory);
    r.boss = ReadBoss();
    r.streak = ReadStreak();
    r.activeEnemies = static_cast<int>(Enemy::Active().size());
    // Only the paint pass draws the marks over the world, and gathering them visits every monster.
    const GuiPass pass = Gui::CurrentPass();
    // In layout and input passes both lists stay empty.
    if (pass != GuiPass::Layout && pass != GuiPass::Input) {
        // Needs the clock part filled above. Without a clock night is false, so the beacon's bar
        // shows only while it is hurt.
        r.healthBars = HealthBars::Gather(corvane.Get(), r.clock.night);
        // An unset upgrade link is passed on as no upgrade under way.
        r.levels = LevelLabels::Gather(links.tierColor, corvane.Get(),
                                       links.beaconUpgrade ? links.beaconUpgrade() : std::nullopt);
    }

    // Without a director or a clock the gauge is not asked and firepowerLow stays false.
    if (const WaveDirector* w = waves.Get(); w != nullptr && r.clock.present) {
        const FirepowerGauge::Day day{r.clock.day, w->tuning.firepowerWarnNights, ExpeditionBridge::Tutorial};
        // Passed as a callable, so the tower damage and the planner's ratio are worked out only if
        // the gauge asks for them. An unset damage link counts as 0 damage per second.
        const auto ratio = [this, w] {
            const float dps = links.towerDamagePerSecond ? links.towerDamagePerSecond() : 0.0f;
            return w->Planner().FirepowerRatio(dps);
        };
        r.firepowerLow = firepower.Low(day, ratio, now);
    }
    return r;
}

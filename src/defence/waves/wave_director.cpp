/*
 * Connects the wave rules to the running scene. OnStart creates the rounds over the shared tuning,
 * planner and kinds, plans a night and adds the route markers; after that the cycle's phase signal
 * reports dusk and dawn to the rounds, and OnUpdate passes them the frame's time. The rounds act
 * back through the host methods, which spawn monsters, show messages and forward checkpoint and
 * chest requests to the callbacks in WaveLinks. Lanes come from the planner alone, and the posts
 * are rebuilt whenever its directions differ from the ones they were built for.
 */
#include "defence/waves/wave_director.h"

#include "defence/monsters/enemy.h"
#include "defence/monsters/enemy_definition.h"
#include "defence/monsters/enemy_links.h"
#include "defence/waves/path_marker.h"
#include "defence/waves/spawn_placement.h"
#include "defence/waves/wave_links.h"
#include "engine/core/numbers.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "island/analytics/game_analytics.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/terrain/hex_grid.h"
#include "presentation/audio/sfx.h"
#include "presentation/camera/camera_shake.h"
#include "ui/kit/floating_text.h"
#include "ui/kit/ui_skin.h"
#include "ui/state/game_hud.h"

#include <fmt/format.h>

namespace {

constexpr float PostWidth = 0.25f;
const Color PostColor{1, 0.3f, 0.25f, 1};
const Color PostGlow{3, 0.6f, 0.45f, 3};
const Color SurvivedColor{1, 0.85f, 0.5f, 1};
const Color WaveColor{1, 0.5f, 0.4f, 1};
const Color RoundColor{0.75f, 0.6f, 1, 1};
// Heights above the beacon; they differ so that messages shown together do not start at the same
// point.
constexpr float SurvivedLift = 4.5f;
constexpr float WaveLift = 5.2f;
constexpr float RoundLift = 5.6f;
constexpr float WaveShake = 0.12f;
constexpr float BossShake = 0.3f;
constexpr float BossShoutSize = 1.5f;

}  // namespace

// Without a grid a size of 1 keeps the spawn ring from shrinking to a point.
float WaveDirector::HexSize() const {
    const HexGrid* island = grid.Get();
    return island != nullptr ? island->settings.hexSize : 1.0f;
}

Vec3 WaveDirector::SpawnPoint(float direction) const {
    return SpawnPlacement::SpawnPoint(direction, HexSize(), tuning);
}

void WaveDirector::OnStart() {
    rounds = std::make_unique<WaveRounds>(tuning, planner, kinds);
    if (DayNightCycle* clock = cycle.Get()) {
        clock->PhaseChanged.Connect(*this, [this](DayPhase phase) { OnPhaseChanged(phase); });
        Plan(clock->Day());
    } else {
        Plan(1);
    }
    // The routes read this director's plan, so they live and go with it.
    Owner().AddComponent<PathMarker>().Init(*this, grid.Get(), dustMaterial, glowMaterial);
}

void WaveDirector::OnDestroy() {
    // Monsters are the scene's objects and leave the live list as they go; only the links are cleared here,
    // so the next scene starts with no checkpoint, chest, buildings or loot from this one.
    WaveLinks::Current() = WaveLinks{};
    EnemyLinks::Current() = EnemyLinks{};
}

// The planner goes first, because BuildPosts reads its new directions.
void WaveDirector::Plan(int night) {
    planner.Plan(night, kinds);
    BuildPosts();
}

void WaveDirector::BuildPosts() {
    for (const auto& post : posts)
        if (SceneObject* object = post.Get()) World::Destroy(*object);
    posts.clear();
    // OnUpdate compares this copy with the planner's lanes; if it were not refreshed here, the
    // posts would be rebuilt every frame.
    postDirections = planner.Directions();
    for (float direction : planner.Directions()) {
        SceneObject& post = Owner().CreateChild("SpawnMarker");
        post.SetPosition(SpawnPoint(direction) + Vec3(0, PostHeight, 0));
        post.SetLocalScale(Vec3(PostWidth, PostHeight, PostWidth));
        auto& renderer = post.AddComponent<MeshRenderer>(Primitives::Cylinder(), glowMaterial);
        renderer.castShadows = false;
        renderer.SetColor("_BaseColor", PostColor);
        renderer.SetColor("_EmissionColor", PostGlow);
        // Posts start hidden, and OnUpdate shows them from the night warning through the night.
        post.SetActive(false);
        posts.emplace_back(post);
    }
}

std::vector<SceneObject*> WaveDirector::Posts() const {
    std::vector<SceneObject*> out;
    for (const auto& post : posts)
        if (SceneObject* object = post.Get()) out.push_back(object);
    return out;
}

// Any phase other than Night takes the dawn path, which closes the night, reports it and shows the
// message.
void WaveDirector::OnPhaseChanged(DayPhase phase) {
    if (!rounds) return;
    if (phase == DayPhase::Night) {
        rounds->OnDusk(*this, Time::FrameCount());
        return;
    }
    const DayNightCycle* clock = cycle.Get();
    // The clock already shows the new day here, so the night survived is one less: day 4 reports
    // night 3.
    const int day = clock != nullptr ? clock->Day() : 1;
    rounds->OnDawn(*this, day);
    const Health* beacon = corvane.Get();
    GameAnalytics::Event(
        "night_survived",
        {{"night", day - 1}, {"corvane_hp", beacon ? Numbers::RoundToEven(beacon->Fraction() * 100) : 0}});
    if (beacon != nullptr) Say(fmt::format("守住了第 {} 夜", day - 1), Vec3(0, SurvivedLift, 0), SurvivedColor, 1);
}

// Posts are not rebuilt here; the next OnUpdate notices if the restored plan has other lanes.
void WaveDirector::RestoreRun(int round, int day, DayPhase phase) {
    if (!rounds) rounds = std::make_unique<WaveRounds>(tuning, planner, kinds);
    rounds->Restore(*this, round, day, phase == DayPhase::Night, Time::FrameCount());
}

void WaveDirector::OnUpdate() {
    // The rounds plan through the planner directly (dawn, endless rounds, restores), so the posts follow
    // whatever plan is in force.
    if (planner.Directions() != postDirections) BuildPosts();
    DayNightCycle* clock = cycle.Get();
    const bool showPosts = clock != nullptr && (clock->IsNightWarning() || clock->Phase() == DayPhase::Night);
    // This runs before the early return, so posts are also hidden when there is no clock.
    for (const auto& post : posts)
        if (SceneObject* object = post.Get()) object->SetActive(showPosts);
    if (!rounds || clock == nullptr) return;
    rounds->Update(*this, Time::Delta(), Time::FrameCount(), clock->nightDuration);
}

// A missing clock counts as frozen, while an unset checkpoint callback counts as nothing pending.
bool WaveDirector::Frozen() const {
    const auto& links = WaveLinks::Current();
    const DayNightCycle* clock = cycle.Get();
    return Time::Scale() <= 0 || clock == nullptr || clock->Halted() ||
           (links.checkpointPending && links.checkpointPending());
}

int WaveDirector::LiveMonsters() const {
    return static_cast<int>(Enemy::Active().size());
}

// With no callback set the answer is true, so a scene without checkpoints gives no objection.
bool WaveDirector::CheckpointSafe() const {
    const auto& links = WaveLinks::Current();
    return !links.checkpointSafe || links.checkpointSafe();
}

void WaveDirector::SaveCheckpoint() {
    if (const auto& save = WaveLinks::Current().saveCheckpoint) save();
}

void WaveDirector::RequestCheckpoint() {
    if (const auto& request = WaveLinks::Current().requestCheckpoint) request();
}

// Messages hang over the beacon, so without it, or without the text service, they are dropped
// silently.
void WaveDirector::Say(std::string text, Vec3 lift, Color color, float scale) const {
    FloatingText* service = floatingText.Get();
    const Health* beacon = corvane.Get();
    if (service != nullptr && beacon != nullptr)
        service->Spawn(beacon->Owner().Position() + lift, std::move(text), color, scale);
}

void WaveDirector::AnnounceWave(int wave) {
    Sfx::Play(SfxId::WaveStart, 0.6f, 0.03f);
    CameraShake::Add(WaveShake);
    const auto& names = planner.WaveNames();
    // A wave past the list or with an empty name gets the general word. Waves count from 0 but are
    // shown from 1, so wave 0 of 3 reads 1/3.
    const std::string name = wave < static_cast<int>(names.size()) && !names[wave].empty() ? names[wave] : "来袭";
    Say(fmt::format("第 {}/{} 波：{}！", wave + 1, planner.WaveCount(), name), Vec3(0, WaveLift, 0), WaveColor, 1.2f);
}

Enemy& WaveDirector::SpawnAt(const EnemyDefinition& kind, Vec3 position, bool elite) {
    SceneObject& object = World::CreateObject(kind.displayName);
    object.SetPosition(position);
    const Vec3 inward(-position.x, 0, -position.z);
    // At the island's centre the inward vector is zero and has no direction to normalise, so the
    // rotation is left alone.
    if (inward.x * inward.x + inward.z * inward.z > 0) object.SetRotation(Math::LookRotation(Math::Normalize(inward)));
    auto& enemy = object.AddComponent<Enemy>();
    enemy.Init(kind, grid.Get(), corvane.Get(), bank.Get(), floatingText.Get(), bodyMaterial, glowMaterial,
               dustMaterial);
    lastSpawned = enemy;
    if (elite) enemy.MakeElite();
    return enemy;
}

Enemy* WaveDirector::LastSpawned() const {
    return lastSpawned.Get();
}

// Scatters the monster around its lane, then applies night scaling and the elite roll that SpawnAt
// leaves out.
void WaveDirector::Spawn(const EnemyDefinition& kind, float direction, bool elite) {
    const SpawnPlacement place = SpawnPlacement::Scatter(direction, HexSize(), tuning);
    const HexGrid* island = grid.Get();
    Vec3 position = place.position;
    position.y = island != nullptr ? HexGrid::HeightOf(TerrainType::Water) : 0.0f;
    // Elite is held back here so that the night's maximum health is set first and MakeElite acts
    // on the scaled monster.
    Enemy& enemy = SpawnAt(kind, position, false);
    const int night = planner.PlannedNight();
    // Night 1 keeps the kind's own health. Later, a kind with 40 health and a factor of 1.5 gets
    // 60.
    if (night > 1) {
        enemy.GetHealth()->SetMax(kind.maxHealth * planner.HealthMultiplier(night, &kind));
        // A planned elite skips the roll and so uses no random draw; changing that would shift the
        // draws that follow.
        if (!elite) elite = SpawnPlacement::RollElite(night, tuning);
    }
    if (elite) enemy.MakeElite();
}

void WaveDirector::SpawnBoss() {
    // Cleared before the checks below, so a night without a boss kind or lane does not leave the
    // boss pending.
    planner.DropBoss();
    const EnemyDefinition* kind = planner.BossDefinition(planner.PlannedNight(), kinds);
    const auto& lanes = planner.Directions();
    if (kind == nullptr || lanes.empty()) return;
    const float lane = lanes[Random::Range(0, static_cast<int>(lanes.size()))];
    Spawn(*kind, lane, false);
    if (Enemy::Active().empty()) return;
    // Relies on a new monster joining the live list at its end; the check above keeps back() off
    // an empty list.
    Enemy* boss = Enemy::Active().back();
    // Comes after Spawn, whose night scaling the boss's own health is meant to replace.
    boss->MakeBoss(planner.BossHealth(planner.PlannedNight()));
    GameHUD::Shout("首领来袭：巨型" + kind->displayName, UiSkin::Coral, BossShoutSize, "打倒它有大量战利品");
    CameraShake::Add(BossShake);
}

void WaveDirector::DispelAll() {
    // Works on a copy, so the loop stays valid if Dispel takes monsters off the live list.
    const std::vector<Enemy*> live = Enemy::Active();
    for (Enemy* enemy : live) enemy->Dispel();
}

// The round callback runs before the chest opens, and the banner comes last; callbacks that are
// not set are skipped.
void WaveDirector::BeginEndlessRound(int round, bool chest) {
    GameAnalytics::Event("endless_round", {{"round", round}});
    if (const auto& planned = WaveLinks::Current().roundPlanned) planned(round);
    if (chest)
        if (const auto& open = WaveLinks::Current().openDawnChest) open();
    Say(fmt::format("无尽黑夜 · 第 {} 轮", round), Vec3(0, RoundLift, 0), RoundColor, 1.3f);
    Sfx::Play(SfxId::WaveStart, 0.7f, 0.02f);
}

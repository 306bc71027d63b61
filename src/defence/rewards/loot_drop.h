#pragma once

#include "defence/rewards/chest_prize.h"
#include "defence/rewards/loot_rarity.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "island/run/resource_amount.h"

#include <optional>
#include <string>
#include <vector>

class Light;
class LineRenderer;
class MeshRenderer;
class SceneObject;

/// One piece of kill loot on the ground. It pops out of the dead monster in an arc and lands with a beam of
/// light; a common or rare drop then flies into the beacon's lamp room and pays its resources, and a
/// legendary chest opens where it lies, spins a multiplier wheel over its lid and grants a prize. A tap
/// near it on a touch screen collects or opens it at once, otherwise a short timer does; a mouse never
/// does. Everything moves on scaled time, so drops freeze while the game is paused.
///
/// At most MaxAlive drops exist; beyond that common and rare rewards are paid at once without a drop.
/// Without a bank rewards are announced but not paid; without a beacon drops fly up from where they
/// rest; without an island they land at height 0; without the optional models the code-built ones stand in.
class LootDrop : public Component {
public:
    static constexpr int MaxAlive = 40;
    static constexpr float PopTime = 0.45f;
    static constexpr float FlyTime = 0.55f;
    static constexpr float CommonIdle = 0.7f;
    static constexpr float RareIdle = 1.1f;
    static constexpr float ChestIdle = 0.9f;
    static constexpr float SpinTime = 1.1f;
    static constexpr int SpinFaces = 22;
    /// From the prize to the chest's end.
    static constexpr float FadeDelay = 1.2f;
    static constexpr float FadeTime = 0.6f;
    /// A tap this close on screen, in HUD units, reaches a drop.
    static constexpr float TapReach = 80;
    static constexpr int LabelDepth = 10;

    enum class Phase { Pop = 0, Idle = 1, Fly = 2, Open = 3, Fade = 4 };

    /// A new drop at the point that starts moving after the delay; common and rare drops roll their
    /// reward now. Returns null when the reward was paid at once because too many drops exist.
    static LootDrop* Spawn(LootRarity rarity, Vec3 point, float delay);
    /// Pays the list into the bank, with the texts over the point when asked.
    static void Grant(const std::vector<ResourceAmount>& reward, Vec3 point, bool showText);
    static int Alive() { return static_cast<int>(live.size()); }
    /// The drops in the order they were made.
    static const std::vector<LootDrop*>& Live() { return live; }

    LootRarity Rarity() const { return rarity; }
    Phase CurrentPhase() const { return phase; }
    const std::vector<ResourceAmount>& Reward() const { return reward; }
    ChestPrize Prize() const { return prize; }
    int PrizeMultiplier() const { return multiplier; }
    /// The number the wheel shows: a face while it spins, then the multiplier.
    int WheelValue() const;
    const std::optional<std::string>& PrizeText() const { return prizeText; }
    Vec3 Landing() const { return land; }
    SceneObject* Body() const { return body.Get(); }
    SceneObject* Lid() const { return lid.Get(); }

protected:
    void OnDestroy() override;
    void OnUpdate() override;
    void OnGui() override;

private:
    void Setup(LootRarity r, Vec3 point, std::vector<ResourceAmount> rewardList, float startDelay);
    void BuildGem(float size);
    void BuildChest();
    void BuildBeam(float height, float width);
    void Pulse();
    void Pop();
    void Idle(float dt);
    void Fly();
    void StartOpening();
    void Open(float dt);
    void GrantChest();
    void Fade();
    bool TappedNear() const;
    Vec3 Target() const;

    static inline std::vector<LootDrop*> live;

    LootRarity rarity = LootRarity::Common;
    std::vector<ResourceAmount> reward;
    Vec3 from{0};
    Vec3 land{0};
    float t = 0;
    float delay = 0;
    Phase phase = Phase::Pop;
    float idleTime = 0;
    Handle<SceneObject> body;
    Handle<SceneObject> lid;
    Handle<MeshRenderer> bodyRenderer;
    Handle<LineRenderer> beam;
    Handle<Light> glowLight;
    Color color{1};
    Vec3 flyStart{0};
    ChestPrize prize = ChestPrize::Supplies;
    int multiplier = 1;
    float spinT = 0;
    int shownFace = 0;
    std::optional<std::string> prizeText;
    bool modelBody = false;
    bool listed = false;
};

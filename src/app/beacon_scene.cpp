#include "app/beacon_scene.h"

#include "defence/beacon/corvane_tower.h"
#include "defence/monsters/enemy_links.h"
#include "defence/monsters/soul_orb.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "island/run/day_night_cycle.h"
#include "island/run/health.h"
#include "island/run/resource_bank.h"
#include "island/terrain/hex_grid.h"
#include "presentation/effects/fx_kit.h"
#include "presentation/effects/fx_materials.h"
#include "presentation/effects/fx_sprites.h"
#include "presentation/models/beacon_model.h"
#include "presentation/models/model_template.h"
#include "ui/kit/floating_text.h"

namespace {

constexpr float HitRadius = 0.9f;
constexpr float BarHeight = 4.2f;

// The beam: a warm spot from the lamp room, wide enough to hold a small group, reaching past the aim range
// so the far end of the sweep still lands on the shore. Its strength is for this renderer's falloff, in
// which the default would bleach the island white.
constexpr Color BeamColor{1.0f, 0.86f, 0.62f, 1};
constexpr float BeamRange = 36;
constexpr float BeamAngle = 40;
constexpr float BeamInnerAngle = 22;
constexpr float BeamNightIntensity = 1.1f;
// The cone's own tint: dimmer than white, since both of its faces add their light over what it shows.
constexpr Color ConeTint{0.8f, 0.75f, 0.65f, 1};

constexpr Color RingBoost{2.5f, 2.5f, 2.5f, 1};

// The lamp's glow lights the rings around the tower softly, under the beam.
constexpr Color GlowColor{1.0f, 0.8f, 0.5f, 1};
constexpr float GlowNightIntensity = 2.2f;

ResourceBank* BankOf(const Handle<ResourceBank>& bank) {
    return bank.Get();
}

}  // namespace

std::shared_ptr<Material> BeaconScene::BeamMaterial() {
    auto material = std::make_shared<Material>("Corvane/Additive", "BeaconBeam");
    material->blend = BlendMode::Additive;
    material->renderQueue = Material::TransparentQueue + 5;
    material->doubleSided = true;
    material->SetColor("_BaseColor", ConeTint);
    material->SetTexture("_MainTex", FxSprites::SoftGlow());
    return material;
}

std::shared_ptr<Material> BeaconScene::RingMaterial() {
    const std::shared_ptr<Material> line = FxKit::LineMaterial();
    if (!line) return nullptr;
    auto material = std::make_shared<Material>(*line);
    material->SetName("BeaconLightPoint");
    material->SetColor("_BaseColor", RingBoost);
    return material;
}

CorvaneTower& BeaconScene::Place(HexGrid& grid, DayNightCycle& cycle, ResourceBank& bank, FloatingText* texts) {
    if (!ModelTemplate::Find(BeaconModel::Path)) BeaconModel::Register();
    SceneObject& root = World::CreateObject("Corvane Tower");
    root.SetPosition(Vec3(0, grid.CenterHeight(), 0));

    MeshRenderer* lamp = nullptr;
    if (const auto model = ModelTemplate::Find(BeaconModel::Path)) {
        SceneObject& copy = model->Instantiate(&root);
        if (SceneObject* glass = copy.FindDeep("LampGlass")) lamp = glass->GetComponent<MeshRenderer>();
    }

    auto& health = root.AddComponent<Health>();
    health.Init(BaseHealth, HitRadius, BarHeight);

    SceneObject& glowObject = root.CreateChild("Lamp Glow");
    glowObject.SetLocalPosition(Vec3(0, BeaconModel::LampHeight, 0));
    auto& glow = glowObject.AddComponent<Light>(Light::Type::Point);
    glow.color = GlowColor;
    glow.castShadows = false;

    SceneObject& beamObject = root.CreateChild("Beam");
    beamObject.SetLocalPosition(Vec3(0, BeaconModel::LampHeight, 0));
    auto& beam = beamObject.AddComponent<Light>(Light::Type::Spot);
    beam.color = BeamColor;
    beam.range = BeamRange;
    beam.spotAngle = BeamAngle;
    beam.innerSpotAngle = BeamInnerAngle;
    beam.castShadows = false;
    beam.intensity = 0;
    beam.SetEnabled(false);

    auto& tower = root.AddComponent<CorvaneTower>();
    tower.grid = grid;
    tower.cycle = cycle;
    tower.glowLight = glow;
    tower.beamLight = beam;
    tower.lampRenderer = lamp;
    tower.health = health;
    tower.floatingText = texts;
    tower.beamMaterial = BeamMaterial();
    tower.ringMaterial = RingMaterial();
    tower.glowNightIntensity = GlowNightIntensity;
    tower.beamNightIntensity = BeamNightIntensity;
    // A crowd at the tower's foot is flashed away without waiting for the player, who may be steering the
    // beam elsewhere.
    tower.autoFlash = true;
    // Until the session is in the scene the beacon runs as in a run without one; the session's links join
    // here when it is placed.
    tower.links.sessionBank = [held = Handle<ResourceBank>(bank)] { return BankOf(held); };
    return tower;
}

void BeaconScene::WireSouls() {
    EnemyLinks::Current().soulOrb = [](Vec3 from, int oil, ResourceBank* bank) {
        CorvaneTower* tower = CorvaneTower::Current();
        SoulOrb::Spawn(from, tower != nullptr ? &tower->Owner() : nullptr, oil, bank,
                       Resources::Load<Material>(FxMaterials::Glow));
    };
}

/*
 * Turns one stored tier into settings for the pipeline, renderers and scene components. Init picks
 * the stored or default tier and hooks scene loading; Set changes and stores it. Both end in
 * Apply, which takes its values from the tier table and signals listeners once all parts are done.
 * The tier, the recorded project shadows and the scene connection are shared static state, which
 * Reset clears.
 */
#include "presentation/quality/graphics_quality.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/device_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/storage/preferences.h"
#include "presentation/camera/sea_reflection.h"
#include "presentation/effects/fx_quality.h"
#include "presentation/quality/depth_of_field_volume.h"
#include "presentation/quality/quality_tier_table.h"

#include <algorithm>
#include <array>

namespace {

// The project's own shadow settings, read the first time a tier touches the pipeline; tiers only ever
// lower them.
struct SourceShadows {
    bool read = false;
    float distance = 50;
    int cascades = 4;
};
SourceShadows source;

Connection sceneHook;

int Index(QualityTier tier) {
    // The clamp makes a number outside the enum land on the nearest tier, so Row cannot read past
    // the table.
    return std::clamp(static_cast<int>(tier), 0, QualityTierCount - 1);
}

const TierRow& Row(QualityTier tier) {
    return QualityTierTable::Rows()[static_cast<std::size_t>(Index(tier))];
}

bool IsPropName(const std::string& name) {
    return name.starts_with(QualityTierTable::PropPrefix);
}

bool IsGrassName(const std::string& name) {
    return name == "Tufts" || name == "Flowers";
}

// Every component of a type under the world's objects, inactive ones included. The world's own lists
// would miss a scene that has only just been built, which is exactly when the tier must reach it.
template <typename T>
std::vector<T*> AllInWorld() {
    // The pointers are not owned. They are gathered afresh for an application, so none is kept
    // across a scene change.
    std::vector<T*> found;
    for (const auto& root : World::Roots()) root->GetComponentsInChildren(found, true);
    return found;
}

}  // namespace

std::string_view GraphicsQuality::Name(QualityTier tier) {
    return Row(tier).name;
}

std::string_view GraphicsQuality::Note(QualityTier tier) {
    return Note(tier, DeviceInfo::Current().phone);
}

std::string_view GraphicsQuality::Note(QualityTier tier, bool phone) {
    return phone ? Row(tier).phoneNote : Row(tier).desktopNote;
}

QualityTier GraphicsQuality::DefaultTier() {
    return DefaultTier(DeviceInfo::Current());
}

QualityTier GraphicsQuality::DefaultTier(const DeviceInfo& device) {
    if (device.phone) {
        const int memory = device.systemMemoryMb;
        // Zero or less means the size is unknown and gives Medium. Otherwise 4095 MB is still Low
        // and 4096 MB is Medium.
        return memory <= 0 || memory > QualityTierTable::PhoneLowMemoryMb ? QualityTier::Medium : QualityTier::Low;
    }
    const int memory = device.graphicsMemoryMb;
    // Unknown graphics memory counts as enough for High. The limits below are exclusive: 2047 MB
    // gives Low, 2048 MB gives Medium and 4096 MB gives High. Ultra is not given by default.
    if (memory <= 0) return QualityTier::High;
    if (memory < QualityTierTable::LowGraphicsMemoryMb) return QualityTier::Low;
    if (memory < QualityTierTable::MediumGraphicsMemoryMb) return QualityTier::Medium;
    return QualityTier::High;
}

void GraphicsQuality::Init() {
    if (initialized) return;
    initialized = true;
    const bool phone = DeviceInfo::Current().phone;
    if (phone && Preferences::GetInt(MobileResetKey, 0) == 0) {
        // Phones once stored tiers that ran too hot; every phone starts again from its own default.
        Preferences::Delete(QualityKey);
        // The marker is saved together with the deletion, so a tier the player picks later
        // survives the next start.
        Preferences::SetInt(MobileResetKey, 1);
        Preferences::Save();
    }
    if (phone) QualityTierTable::CapFrameRate(MobileFrameRate);
    // The default serves as a fallback here and is not written back; Set is what stores a tier.
    // The clamp below guards against a stored number outside the enum.
    const int stored = Preferences::GetInt(QualityKey, static_cast<int>(DefaultTier()));
    current = static_cast<QualityTier>(std::clamp(stored, 0, QualityTierCount - 1));
    Apply();
    sceneHook = World::SceneLoaded.Connect([](const std::string&) { Apply(); });
}

void GraphicsQuality::Set(QualityTier tier) {
    tier = static_cast<QualityTier>(Index(tier));
    // Before Init the tier in force is just the initial value, so even an equal choice is stored
    // and applied.
    if (initialized && tier == current) return;
    current = tier;
    Preferences::SetInt(QualityKey, static_cast<int>(tier));
    Preferences::Save();
    Apply();
}

void GraphicsQuality::Apply() {
    // The effects kit halves its particles and drops its flashes on the lowest tier.
    FxQuality::SetLow(current == QualityTier::Low);
    ApplyPipeline();
    ApplyRenderers();
    ApplyComponents();
    // Comes last, so a listener that reads Current or the render settings finds the new tier in
    // place.
    Changed.Emit();
}

void GraphicsQuality::ApplyPipeline() {
    RenderSettings& settings = RenderSettings::Current();
    // Must run before the first write below. Otherwise a lowered value would be taken for the
    // project's own, and raising the tier could not bring it back. With a project distance of 50,
    // Low gives min(50, 30) = 30, and High, whose cap is 0, gives 50 again.
    if (!source.read) {
        source.read = true;
        source.distance = settings.shadowDistance;
        source.cascades = settings.shadowCascades;
    }
    const TierRow& row = Row(current);
    settings.renderScale = row.renderScale;
    settings.shadowDistance =
        row.shadowDistanceCap > 0 ? std::min(source.distance, row.shadowDistanceCap) : source.distance;
    settings.shadowCascades = row.cascadeCap > 0 ? std::min(source.cascades, row.cascadeCap) : source.cascades;

    const DeviceInfo& device = DeviceInfo::Current();
    // The smaller dimension is used, so turning the phone does not change the result. On Medium, a
    // short side of 1080 gives 720 / 1080 = 0.67, which wins over the tier's 0.75; a short side of
    // 800 gives 0.9, so 0.75 stays.
    const int shortSide = std::min(device.screenWidth, device.screenHeight);
    if (device.phone && shortSide > 0) {
        // A phone never draws more pixels across its short side than the tier allows.
        settings.renderScale =
            std::min(settings.renderScale, static_cast<float>(row.mobileShortSide) / static_cast<float>(shortSide));
    }
}

void GraphicsQuality::ApplyRenderers() {
    const bool grass = GrassOn(current);
    for (MeshRenderer* renderer : AllInWorld<MeshRenderer>()) {
        renderer->forcedLod = LodFor(*renderer);
        // Written for both answers, so grass hidden on Low comes back when the tier is raised.
        if (IsGrassName(renderer->Owner().Name())) renderer->SetEnabled(grass);
    }
}

void GraphicsQuality::ApplyComponents() {
    const bool phone = DeviceInfo::Current().phone;
    for (SeaReflection* reflection : AllInWorld<SeaReflection>()) {
        // The scale goes in before the switch, so a reflection being turned on already holds this
        // tier's share.
        reflection->resolutionScale = ReflectionScale(current);
        reflection->SetEnabled(ReflectionOn(current, phone));
    }
    for (DepthOfFieldVolume* volume : AllInWorld<DepthOfFieldVolume>()) volume->SetActive(DepthOfFieldOn(current));
}

void GraphicsQuality::ApplyTo(SceneObject* model) {
    if (model == nullptr) return;
    std::vector<MeshRenderer*> renderers;
    model->GetComponentsInChildren(renderers, true);
    // Touches the level of detail alone; grass is switched by ApplyRenderers, not here.
    for (MeshRenderer* renderer : renderers) renderer->forcedLod = LodFor(*renderer);
}

int GraphicsQuality::MeshLod() {
    return Row(current).lod;
}

int GraphicsQuality::LodFor(const MeshRenderer& renderer) {
    return LodFor(renderer.Owner(), current);
}

int GraphicsQuality::LodFor(const SceneObject& object, QualityTier tier) {
    const int lod = Row(tier).lod;
    if (lod <= 0) return 0;
    // The walk starts at the object itself and climbs through its parents, so a mesh with a plain
    // name below a "prp_" object still gets the prop cap. On Low, level 5 becomes 3 for a prop and
    // 1 for anything else.
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent())
        if (IsPropName(o->Name())) return std::min(lod, QualityTierTable::PropMaxLod);
    return std::min(lod, QualityTierTable::ModelMaxLod);
}

bool GraphicsQuality::ReflectionOn(QualityTier tier, bool phone) {
    // Medium therefore has a reflection on a desktop but none on a phone. The comparison relies on
    // the enum running from cheapest to dearest.
    return tier >= (phone ? QualityTier::High : QualityTier::Medium);
}

float GraphicsQuality::ReflectionScale(QualityTier tier) {
    return Row(tier).reflectionScale;
}

bool GraphicsQuality::DepthOfFieldOn(QualityTier tier) {
    return tier >= QualityTier::High;
}

bool GraphicsQuality::GrassOn(QualityTier tier) {
    return tier != QualityTier::Low;
}

void GraphicsQuality::Reset() {
    current = QualityTier::High;
    initialized = false;
    // Clears the read mark, so the next application records the project's shadows again.
    source = SourceShadows{};
    sceneHook.Disconnect();
}

#pragma once

#include "engine/core/signal.h"
#include "presentation/quality/quality_tier.h"

#include <string_view>

class SceneObject;
class MeshRenderer;
struct DeviceInfo;

/// The one graphics setting of the game. A tier sets the pipeline's render scale and shadows, the forced
/// level of detail of every model, the ground grass, the sea reflection and its resolution, and the depth
/// of field. It is chosen by the player or, on a first start, from the machine's memory, and kept in the
/// preferences. Models built in code take it through ApplyTo; effects and clutter read Current. Init runs once
/// the first scene has loaded, and the tier is applied again after every later scene load, so no scene keeps
/// its own reflection or blur whatever the stored tier says.
class GraphicsQuality {
public:
    static constexpr std::string_view QualityKey = "corvane_quality";
    static constexpr std::string_view MobileResetKey = "corvane_quality_mobile_v2";
    /// Phones are held to this frame rate.
    static constexpr int MobileFrameRate = 30;

    static QualityTier Current() { return current; }
    static std::string_view Name(QualityTier tier);
    /// The explanation shown under the tier's button: the phone text on phones, else the desktop text.
    static std::string_view Note(QualityTier tier);
    static std::string_view Note(QualityTier tier, bool phone);

    /// Reads the stored tier (resetting a phone's once), applies it, and from then on applies it after
    /// every scene load. Later calls do nothing.
    static void Init();
    /// The player's choice: stored and applied at once. Nothing when it is already the tier in force.
    static void Set(QualityTier tier);
    /// Applies the tier in force to everything loaded now.
    static void Apply();
    /// Gives every renderer under the object, inactive ones included, its level of detail. Nothing for null.
    static void ApplyTo(SceneObject* model);

    /// The tier for a first start on this machine.
    static QualityTier DefaultTier();
    static QualityTier DefaultTier(const DeviceInfo& device);
    /// The level of detail of the tier in force.
    static int MeshLod();
    /// The level of detail for a renderer: 0 at the top tier, else the tier's level, at most 3 for props
    /// (an object named "prp_..." or under one) and at most 1 for everything else.
    static int LodFor(const MeshRenderer& renderer);
    static int LodFor(const SceneObject& object, QualityTier tier);
    /// Whether the sea reflection runs at a tier, and at what share of the camera's resolution.
    static bool ReflectionOn(QualityTier tier, bool phone);
    static float ReflectionScale(QualityTier tier);
    static bool DepthOfFieldOn(QualityTier tier);
    static bool GrassOn(QualityTier tier);

    /// Raised after every application of a tier.
    static inline Signal<> Changed;

    /// Back to the state before Init, as a new process: between tests.
    static void Reset();

private:
    static void ApplyPipeline();
    static void ApplyRenderers();
    static void ApplyComponents();

    static inline QualityTier current = QualityTier::High;
    static inline bool initialized = false;
};

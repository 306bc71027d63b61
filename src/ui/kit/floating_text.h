#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gui/gui_style.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Camera;

/// Short popups anchored to points in the world (damage, harvests, refusals) that pop in a little
/// larger, rise and fade, drawn over the 3D view beneath the run HUD. One lives in each scene that needs
/// it; callers keep a reference and call Spawn. Runs on unscaled time, so popups move while paused.
class FloatingText : public Component {
public:
    static constexpr int MaxItems = 40;
    static constexpr int Depth = 10;

    struct Item {
        Vec3 position{0};
        std::string text;
        /// Its alpha is not used: a popup starts opaque and fades by age.
        Color color{1};
        float age = 0;
        float scale = 1;
    };

    /// Seconds a popup lives.
    float lifetime = 1.4f;
    /// World units it rises over its life.
    float rise = 1.2f;
    /// Font size at UI scale 1.
    int fontSize = 13;
    /// Stands in for the game's one UI scale (the HUD's); unset, that scale is used.
    std::function<float()> uiScale;

    /// Adds a popup; with 40 alive the oldest gives way first.
    void Spawn(Vec3 position, std::string text, Color color, float scale = 1);
    const std::vector<Item>& Items() const { return items; }

    /// The popup's size factor at an age: 1.5 at birth down to 1 after 0.12 s.
    static float PopFactor(float age);
    /// Its alpha at a fraction of its life.
    static float Fade(float lifeFraction);
    /// Its height above its anchor at a fraction of its life, easing out.
    float RiseAt(float lifeFraction) const;
    /// The UI scale the popups draw at, in GUI units.
    float UiScaleNow() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;

    std::vector<Item> items;
    std::optional<GuiStyle> style;
    Camera* cam = nullptr;
    bool camTaken = false;
};

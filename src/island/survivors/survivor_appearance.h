#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

#include <array>
#include <string_view>
#include <vector>

class MeshRenderer;
class SceneObject;

/// The recolouring of a survivor model's hair, top and bottom, on the model template. The model's parts
/// already have colour in those regions, so a wanted colour is reached by tinting each region by wanted
/// over its measured average: what shows is the average times the tint. A model of rigid parts lists each
/// part's renderer with its material slot: 0 skin (never tinted), 1 hair, 2 top, 3 bottom. It holds handles
/// to its own model's renderers, so it is not copied with its object: a model template builds it afresh.
class SurvivorAppearance : public Component {
public:
    static constexpr int SkinSlot = 0;
    static constexpr int HairSlot = 1;
    static constexpr int TopSlot = 2;
    static constexpr int BottomSlot = 3;
    static constexpr int SlotCount = 4;
    static constexpr std::string_view BaseColorId = "_BaseColor";

    struct Part {
        Handle<MeshRenderer> renderer;
        int slot = SkinSlot;
    };

    /// The renderers of the body and the slot each one is coloured by.
    std::vector<Part> parts;
    /// The average colour of the hair, top and bottom regions as the model was made.
    std::array<Color, 3> regionAverage{Color(0), Color(0), Color(0)};

    /// wanted / max(average, 0.04), kept within 0..4, so a near-black region cannot blow the tint up.
    static float Ratio(float wanted, float average);
    /// The tints of the three regions (alpha 1) for the wanted hair, top and bottom colours.
    static std::array<Color, 3> Tints(Color hair, Color top, Color bottom, const std::array<Color, 3>& regionAverage);

    /// Writes "_BaseColor" of every hair, top and bottom part: the region's average times its tint, alpha 1.
    /// The parts' other colours stay. Parts that are gone, or of another slot, are left alone.
    void SetColors(Color hair, Color top, Color bottom);
    /// The same on the appearance found on or below a model; false when it has none.
    static bool SetColors(SceneObject& model, Color hair, Color top, Color bottom);
};

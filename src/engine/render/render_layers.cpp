/*
 * Turns layer names into numbers; other names give -1, which RenderLayers::Mask turns into 0.
 */
#include "engine/render/render_layers.h"

int RenderLayers::NameToLayer(std::string_view name) {
    if (name == "Default") return Default;
    if (name == "Water") return Water;
    if (name == "UI") return UI;
    return -1;
}

/*
 * Holds the one settings object that callers change in place; Reset assigns defaults into it, so
 * references from Current stay valid.
 */
#include "engine/render/render_settings.h"

#include "engine/render/light.h"

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    return settings;
}

void RenderSettings::Reset() {
    Current() = RenderSettings{};
}

/*
 * Looks up each resource's display name and colour in tables by slot, and joins amounts and names
 * into one line of text.
 */
#include "island/run/resource_info.h"

#include <fmt/core.h>

#include <array>

namespace {

// Same order as the ResourceType values. The views point at literals, so Name's result stays valid
// for the whole program.
constexpr std::array<std::string_view, ResourceCount> Names{"木材", "石料", "食物", "灯油"};

const std::array<Color, ResourceCount> Colors{
    Color(0.95f, 0.75f, 0.45f, 1.0f),
    Color(0.8f, 0.82f, 0.86f, 1.0f),
    Color(0.6f, 0.9f, 0.5f, 1.0f),
    Color(1.0f, 0.85f, 0.35f, 1.0f),
};

}  // namespace

std::string_view ResourceInfo::Name(ResourceType type) {
    return IsResource(type) ? Names[ResourceIndex(type)] : std::string_view();
}

Color ResourceInfo::ColorOf(ResourceType type) {
    return IsResource(type) ? Colors[ResourceIndex(type)] : Color(1);
}

std::string ResourceInfo::Format(std::span<const ResourceAmount> amounts) {
    std::string text;
    for (const ResourceAmount& entry : amounts) {
        // Each entry adds at least its amount, so empty text means the first entry.
        if (!text.empty()) text += ' ';
        text += fmt::format("{} {}", entry.amount, Name(entry.type));
    }
    return text;
}

#pragma once

#include <array>
#include <string_view>

/// The seven tabs of the encyclopedia, in the order the view shows them.
namespace CodexTabs {
inline constexpr std::string_view Monsters = "怪物";
inline constexpr std::string_view Towers = "防御塔";
inline constexpr std::string_view Buildings = "建筑";
inline constexpr std::string_view Relics = "遗物";
inline constexpr std::string_view Harbor = "港口";
inline constexpr std::string_view Mechanics = "机制";
inline constexpr std::string_view Questions = "问答";

inline constexpr std::array<std::string_view, 7> All{Monsters, Towers, Buildings, Relics, Harbor, Mechanics, Questions};

/// The index of a tab name; 0 (the first tab) for a name that is no tab.
int IndexOf(std::string_view name);
}  // namespace CodexTabs

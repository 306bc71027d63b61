#pragma once

#include <string>
#include <string_view>

/// The twelve run buildings' own models, made in code and registered as templates at PathOf(id), where a
/// definition's `model` field names them. Each economy building carries parts named for the part animator
/// (an axe that chops at the lumber mill, a hoisted block at the quarry, a boat that floats at the fishery,
/// windows that glow at night, the brazier's flickering flame, the fog bell's swing); towers keep "Head",
/// "Arm" and "Blades" where the tower code turns them.
class BuildingTemplates {
public:
    static constexpr std::string_view Folder = "Models/Buildings/";
    static std::string PathOf(std::string_view id);
    /// Registers every building template; registering again replaces them.
    static void Register();
};

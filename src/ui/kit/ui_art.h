#pragma once

#include <string_view>
#include <vector>

/// The kit's own art, painted in code: the paper of panels, cards, pills, buttons and bars, the disc,
/// the curtain, the day dial, the flash button and the icons the screens ask the skin for. Register
/// puts each under its "UI/" resource path unless something else is already there, so other art wins.
class UiArt {
public:
    /// Paints and registers what is missing; cheap once everything is registered.
    static void Register();
    /// The names (without "UI/") of everything Register provides.
    static const std::vector<std::string_view>& Names();
};

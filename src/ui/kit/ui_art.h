#pragma once

#include <string_view>
#include <vector>

/// The kit's own art, painted in code: the paper of panels, cards, pills, buttons and bars, the disc,
/// the curtain, the day dial, the flash button and the icons the screens ask the skin for. Register
/// puts each under its "UI/" resource path unless something else is already there, so other art wins.
class UiArt {
public:
    /// Starts painting all of the art on a worker thread, so that the first Register, while the first frame
    /// is drawn, only waits for what is not done yet. Called once, as the program starts; later calls do
    /// nothing.
    static void PaintAhead();
    /// Paints (or takes what was painted ahead) and registers what is missing; cheap once everything is
    /// registered.
    static void Register();
    /// The names (without "UI/") of everything Register provides.
    static const std::vector<std::string_view>& Names();
};

#pragma once

class CorvaneTower;
struct TooltipFrame;

/// The beacon's flash button, fading in at dusk with the build bar's night look, and the focus ring
/// around a held light point.
class FlashButton {
public:
    static void Draw(TooltipFrame& frame, CorvaneTower* beacon, float flashShow, float sheetTop);
    static void DrawLightControl(TooltipFrame& frame, const CorvaneTower* beacon, float scale);
};

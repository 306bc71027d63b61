/*
 * Tints the whole screen from the beacon's readout, keeping no state of its own: the red edges are
 * drawn first and the white flash over them.
 */
#include "ui/hud/screen_flash.h"

#include "ui/hud/hud_frame.h"
#include "ui/hud/hud_readout.h"

namespace {

constexpr float Threshold = 0.01f;
constexpr int Layers = 6;
constexpr float LayerStep = 14;
constexpr float LayerAlpha = 0.16f;
constexpr Vec3 HurtRed{0.9f, 0.1f, 0.08f};
constexpr Vec3 FlashWhite{1, 0.97f, 0.88f};
constexpr float FlashShare = 0.75f;

void DrawHurtVignette(const HudFrame& frame, float pulse) {
    if (pulse <= Threshold) return;
    // Each layer is thicker and fainter than the one before, so the red deepens toward the edges.
    for (int i = 0; i < Layers; ++i) {
        // At pulse 1 the first layer is 14 thick with alpha 0.16, the last 84 thick with alpha
        // about 0.027.
        const float share = 1 - static_cast<float>(i) / static_cast<float>(Layers);
        const Color c(HurtRed, pulse * LayerAlpha * share);
        const float b = LayerStep * static_cast<float>(i + 1);
        HudFrame::Fill(Rect(0, 0, frame.W, b), c);
        HudFrame::Fill(Rect(0, frame.H - b, frame.W, b), c);
        HudFrame::Fill(Rect(0, 0, b, frame.H), c);
        HudFrame::Fill(Rect(frame.W - b, 0, b, frame.H), c);
    }
}

}  // namespace

void ScreenFlash::Draw(const HudFrame& frame, const BeaconReadout& beacon) {
    if (!beacon.present) return;
    DrawHurtVignette(frame, beacon.hurtPulse);
    // Even at alpha 1 the wash covers only three quarters, so the scene stays visible through it.
    if (beacon.flashAlpha > Threshold)
        HudFrame::Fill(Rect(0, 0, frame.W, frame.H), Color(FlashWhite, beacon.flashAlpha * FlashShare));
}

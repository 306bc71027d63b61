/*
 * Holds one pending pick while its exit animation plays. Begin stores the action, K turns the
 * elapsed time into progress for the layout, and Tick releases the action at the end. A non-empty
 * key is what marks an exit as running.
 */
#include "ui/hud/choice_card_outro.h"

#include "engine/core/math.h"
#include "presentation/audio/sfx.h"
#include "ui/kit/ui_anim.h"

#include <utility>

bool ChoiceCardOutro::Begin(std::string outroKey, int pickedIndex, std::function<void()> outroAction) {
    // An empty key is refused because such an exit could not count as running.
    if (Running() || outroKey.empty()) return false;
    key = std::move(outroKey);
    index = pickedIndex;
    start = UiAnim::Now();
    action = std::move(outroAction);
    Sfx::Play(SfxId::Collect, SoundVolume, SoundPitchVariance);
    return true;
}

float ChoiceCardOutro::K(std::string_view which) const {
    if (!Running() || which != key) return 0;
    return Math::Clamp01((UiAnim::Now() - start) / OutroTime);
}

void ChoiceCardOutro::Tick() {
    if (!Running() || UiAnim::Now() - start < OutroTime) return;
    // Cleared before the action runs, so an action that opens another choice finds no exit in its way.
    std::function<void()> run = std::move(action);
    Clear();
    if (run) run();
}

void ChoiceCardOutro::Clear() {
    key.clear();
    index = -1;
    action = nullptr;
}

/*
 * Runs a wipe as a guarded sequence: Block turns away a second wipe or a busy curtain, then the
 * flag goes up before the first deletion so that HarborSaveFile::Write cannot recreate a file just
 * removed. On success the flag stays up through the restart until Clear is called.
 */
#include "harbor/save/save_reset.h"

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_store.h"
#include "harbor/save/harbor_save_file.h"
#include "harbor/save/tower_unlocks.h"

#include <exception>

namespace {

constexpr const char* SkipFirstRunKey = "corvane_test_skip_first_run";
constexpr const char* LightHintKey = "corvane_light_hint";

}  // namespace

std::optional<std::string> SaveReset::Block(const Steps& steps) {
    if (wiping) return "正在重新开始";
    if (steps.curtainBusy && steps.curtainBusy()) return "稍等，画面还在切换";
    return std::nullopt;
}

bool SaveReset::WipeAndRestart(const Steps& steps) {
    if (Block(steps)) return false;
    wiping = true;
    try {
        if (steps.deleteRunCheckpoint) steps.deleteRunCheckpoint();
        for (const std::filesystem::path& file : steps.files) {
            SaveStore::Delete(file);
            SaveStore::Delete(HarborSaveFile::BrokenPath(file));
        }
    } catch (const std::exception& error) {
        // Half a wipe must not leave the harbor unable to save what is left.
        Log::Warning("[Quillane] 删档失败：{}", error.what());
        wiping = false;
        TowerUnlocks::Invalidate();
        return false;
    }
    // Reached only when no deletion threw, so a failed wipe keeps both preferences, though files
    // already deleted stay gone.
    Preferences::Delete(SkipFirstRunKey);
    Preferences::Delete(LightHintKey);
    Preferences::Save();
    TowerUnlocks::Invalidate();
    if (steps.clearSession) steps.clearSession();
    if (steps.restart) steps.restart();
    return true;
}

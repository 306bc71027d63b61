/*
 * Holds the fixed values behind the graphics tiers in one table, and logs a single notice in place
 * of a frame-rate cap.
 */
#include "presentation/quality/quality_tier_table.h"

#include "engine/core/log.h"

// Rows are looked up by the tier's number, so their order must match the QualityTier enum. The
// table is built on the first call and shared afterwards.
const std::array<TierRow, 4>& QualityTierTable::Rows() {
    static const std::array<TierRow, 4> rows{{
        {"低", 5, 600, 0.65f, 30, 1, 0.75f, "模型面数约 1/18，0.65 倍分辨率，近处阴影，无海面倒影、景深和地面草丛",
         "模型面数约 1/18，低分辨率，近处阴影，无海面倒影、景深和地面草丛（最省电）"},
        {"中", 4, 720, 0.75f, 40, 2, 0.35f, "模型面数约 1/12，0.75 倍分辨率，海面倒影降低清晰度，无景深",
         "模型面数约 1/12，中等分辨率，无海面倒影和景深（推荐）"},
        {"高", 3, 900, 1, 0, 0, 0.5f, "模型面数约 1/6，完整分辨率与特效",
         "模型面数约 1/6，较高分辨率，海面倒影和景深（耗电、易发热）"},
        {"极致", 0, 1080, 1, 0, 0, 0.75f, "原始模型，最高清晰度的海面倒影", "原始模型，满分辨率与全部特效（很耗电）"},
    }};
    return rows;
}

void QualityTierTable::CapFrameRate(int framesPerSecond) {
    static bool said = false;
    if (said) return;
    said = true;
    Log::Info("The host has no frame-rate cap; the phone's {} frames a second are not enforced", framesPerSecond);
}

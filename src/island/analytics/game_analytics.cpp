/*
 * Merges event properties over the common ones and passes the result to the installed sink,
 * catching exceptions derived from std::exception. Refresh copies chapter and expeditions from the
 * harbor into atomics, Common reads them back, and both Event and UpdateUser start from Common.
 * The harbor is asked through a function that a scene sets, so it may be absent.
 */
#include "island/analytics/game_analytics.h"

#include "engine/core/log.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int FirstChapter = 1;

}  // namespace

void GameAnalytics::Event(std::string_view name, const AnalyticsProps& props) {
    // Recorded before the sink check, so names are kept even when no sink is installed.
    recent.emplace_back(name);
    while (recent.size() > RecentCap) recent.pop_front();
    // Hold a reference: a sink may replace itself while it handles the event.
    const std::shared_ptr<ISink> sink = installed;
    if (!sink) return;

    AnalyticsProps all = Common();
    for (const auto& [key, value] : props.Entries()) {
        if (std::holds_alternative<std::monostate>(value))
            all.Set(key, std::string());
        else
            all.Set(key, value);
    }
    const std::string eventName(name);
    try {
        sink->Event(eventName, all);
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 数据上报 {}：{}", eventName, e.what());
    }
}

void GameAnalytics::Refresh(const std::optional<HarborFigures>& figures) {
    const std::optional<HarborFigures> save = figures ? figures : CurrentHarbor();
    if (!save) return;
    // A save with chapter 0 is stored as chapter 1.
    chapter.store(std::max(FirstChapter, save->chapter), std::memory_order_release);
    expeditions.store(save->expeditions, std::memory_order_release);
}

void GameAnalytics::UpdateUser(const std::optional<HarborFigures>& figures) {
    const std::optional<HarborFigures> save = figures ? figures : CurrentHarbor();
    // Runs before Common so the user update carries these figures, and before the sink check so
    // the stored pair is refreshed even without a sink.
    Refresh(save);
    const std::shared_ptr<ISink> sink = installed;
    if (!sink || !save) return;

    AnalyticsProps props = Common();
    props.Set("best_nights", save->bestNights);
    props.Set("best_endless", save->bestEndless);
    props.Set("gold", save->gold);
    props.Set("residents", save->residents);
    props.Set("techs", save->techs);
    try {
        sink->User(props);
    } catch (const std::exception& e) {
        Log::Warning("[Quillane] 用户属性上报：{}", e.what());
    }
}

AnalyticsProps GameAnalytics::Common() {
    return AnalyticsProps{{"chapter", Chapter()}, {"expeditions", Expeditions()}};
}

std::optional<HarborFigures> GameAnalytics::CurrentHarbor() {
    return harborSource ? harborSource() : std::nullopt;
}

void GameAnalytics::Reset() {
    installed.reset();
    recent.clear();
    harborSource = nullptr;
    chapter.store(FirstChapter, std::memory_order_release);
    expeditions.store(0, std::memory_order_release);
}

#pragma once

#include "island/analytics/analytics_value.h"
#include "island/analytics/harbor_figures.h"

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Where gameplay reports what the player does. Every event is remembered by name (the last 200) and, once
/// a sink is installed, handed on with the harbor's chapter and expedition count added. Without a sink
/// nothing goes further, so the game never depends on analytics. A sink that throws costs one warning and
/// never reaches the caller. Main thread only, except the two common figures, which any thread may read.
class GameAnalytics {
public:
    static constexpr std::size_t RecentCap = 200;

    /// Receives events and user updates. Either call may throw; the facade catches.
    class ISink {
    public:
        virtual ~ISink() = default;
        virtual void Event(const std::string& name, const AnalyticsProps& props) = 0;
        virtual void User(const AnalyticsProps& props) = 0;
    };

    static void SetSink(std::shared_ptr<ISink> sink) { installed = std::move(sink); }
    static const std::shared_ptr<ISink>& Sink() { return installed; }
    /// Names of the latest events, oldest first.
    static const std::deque<std::string>& Recent() { return recent; }

    /// Reports an event; a later property with the same key, "chapter" and "expeditions" included, wins.
    static void Event(std::string_view name, const AnalyticsProps& props = {});
    /// Sends the user's properties from the harbor's figures, or the current harbor's when none are given.
    /// Nothing is sent without a sink or without figures.
    static void UpdateUser(const std::optional<HarborFigures>& figures = std::nullopt);
    /// Takes the chapter (at least 1) and the expedition count from the figures, or from the current
    /// harbor's; without either the last values stay.
    static void Refresh(const std::optional<HarborFigures>& figures = std::nullopt);
    /// "chapter" and "expeditions", in that order.
    static AnalyticsProps Common();

    static int Chapter() { return chapter.load(std::memory_order_acquire); }
    static int Expeditions() { return expeditions.load(std::memory_order_acquire); }

    /// The current harbor's figures, handed down by the scene that has a harbor; nothing elsewhere.
    static void SetHarborSource(std::function<std::optional<HarborFigures>()> source) {
        harborSource = std::move(source);
    }

    /// No sink, no names, no source and the first chapter: between tests.
    static void Reset();

private:
    static std::optional<HarborFigures> CurrentHarbor();

    static inline std::shared_ptr<ISink> installed;
    static inline std::deque<std::string> recent;
    static inline std::function<std::optional<HarborFigures>()> harborSource;
    // The store reads these through Common from its own calls, so they are atomic rather than plain.
    static inline std::atomic<int> chapter{1};
    static inline std::atomic<int> expeditions{0};
};

#pragma once

#include "island/analytics/game_analytics.h"

#include <memory>

class StoreClient;

/// Hands every analytics event and user update to the store unchanged. Either may throw; the facade catches.
class StoreSink : public GameAnalytics::ISink {
public:
    explicit StoreSink(std::shared_ptr<StoreClient> store) : client(std::move(store)) {}

    void Event(const std::string& name, const AnalyticsProps& props) override;
    void User(const AnalyticsProps& props) override;

private:
    std::shared_ptr<StoreClient> client;
};

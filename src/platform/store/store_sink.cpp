/*
 * Plain forwarding: nothing is queued or caught here, so a client's exception reaches the caller.
 */
#include "platform/store/store_sink.h"

#include "platform/store/store_client.h"

void StoreSink::Event(const std::string& name, const AnalyticsProps& props) {
    client->LogEvent(name, props);
}

void StoreSink::User(const AnalyticsProps& props) {
    client->UpdateUserProperties(props);
}

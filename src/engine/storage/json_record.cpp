/*
 * Parses JSON text and rethrows the library's exceptions as JsonRecordError, keeping their
 * message.
 */
#include "engine/storage/json_record.h"

nlohmann::ordered_json JsonRecord::Parse(std::string_view text) {
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& error) {
        throw JsonRecordError(error.what());
    }
}

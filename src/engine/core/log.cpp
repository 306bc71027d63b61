/*
 * Prints tagged lines to standard error, counts the errors and passes each line on to one optional
 * listener.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace {
std::function<void(Log::Level, std::string_view)> listener;
bool quiet = false;
int errors = 0;
}  // namespace

void Log::Write(Level level, std::string_view line) {
    if (level == Level::Error) ++errors;
    if (!(quiet && level == Level::Info)) {
        const char* tag = level == Level::Error ? "error" : level == Level::Warning ? "warning" : "info";
        // A string_view need not end in a zero, so its length goes in as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
    // Quiet mode holds back only the printing; the listener still gets info lines.
    if (listener) listener(level, line);
}

void Log::SetListener(std::function<void(Level, std::string_view)> l) {
    listener = std::move(l);
}
void Log::SetQuiet(bool q) {
    quiet = q;
}
int Log::ErrorCount() {
    return errors;
}

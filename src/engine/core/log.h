#pragma once

#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

/// The debug log. Lines go to standard error and to any listener; the play-test driver fails a script on
/// any error, so an error here is a real fault, not a note.
class Log {
public:
    enum class Level { Info, Warning, Error };

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(Level level, std::string_view line);

    /// Receives every line after it is printed. One listener; setting another replaces it.
    static void SetListener(std::function<void(Level, std::string_view)> listener);
    /// Stops printing info lines (tests and the benchmark keep their output short).
    static void SetQuiet(bool quiet);
    static int ErrorCount();
};

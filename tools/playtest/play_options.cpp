/*
 * Turns the driver's arguments into a PlayOptions, stopping at the first wrong one with a reason
 * to show. Parse walks the list once and hands sizes and seeds to two strict readers. A repeated
 * option overwrites the earlier value, while a second script is refused.
 */
#include "play_options.h"

#include <charconv>

namespace {

// Both numbers must fill their side of the first x: 1280x720 passes, but 1280x720x2 fails because
// the height stops before the end. A refused size may still have changed width or height.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto w = std::from_chars(begin, begin + x, width);
    const auto h = std::from_chars(begin + x + 1, end, height);
    return w.ec == std::errc() && w.ptr == begin + x && h.ec == std::errc() && h.ptr == end && width > 0 && height > 0;
}

bool ParseSeed(const std::string& text, unsigned& seed) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, seed);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

const char* PlayOptions::Usage() {
    return "usage: playtest [--data-dir DIR] [--size WxH] [--scene NAME] [--seed N] [--phone] [--no-render] SCRIPT";
}

std::string PlayOptions::Parse(const std::vector<std::string>& args, PlayOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--phone") {
            out.phone = true;
        } else if (arg == "--no-render") {
            out.noRender = true;
        } else if (arg == "--data-dir" || arg == "--size" || arg == "--scene" || arg == "--seed") {
            if (!hasValue) return arg + " needs a value";
            // Steps over the value so the loop doesn't read it as an argument; arg still refers to
            // the option.
            const std::string& value = args[++i];
            if (arg == "--data-dir") {
                out.dataDir = value;
            } else if (arg == "--scene") {
                out.scene = value;
            } else if (arg == "--size") {
                if (!ParseSize(value, out.width, out.height)) return "--size takes WIDTHxHEIGHT, as 1280x720";
            } else if (!ParseSeed(value, out.seed)) {
                return "--seed takes a whole number from 0 to 4294967295";
            }
        } else if (arg == "-" || arg.rfind("--", 0) != 0) {
            if (!out.script.empty()) return "only one script: \"" + arg + "\" is one too many";
            // A lone dash lands here too, as does -x, since options start with two dashes.
            out.script = arg;
        } else {
            return "unknown option " + arg;
        }
    }
    if (out.script.empty()) return "no script given (\"-\" reads standard input)";
    return {};
}

#pragma once

#include <string>
#include <vector>

/// The driver's command line.
struct PlayOptions {
    std::string dataDir;
    int width = 1920;
    int height = 1080;
    std::string scene;
    unsigned seed = 1;
    bool phone = false;
    bool noRender = false;
    std::string script;

    /// Reads the arguments after the program's name; the reason when they are wrong, else empty.
    static std::string Parse(const std::vector<std::string>& args, PlayOptions& out);
    static const char* Usage();
};

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Where a command points: a text on screen, a point in pixels from the top left, an island tile, or the
/// site of a building: where the pointer goes for a building being placed to land on that tile.
struct Target {
    enum class Kind { Text, Point, Tile, Site };
    Kind kind = Kind::Point;
    std::string text;
    float x = 0;
    float y = 0;
    int q = 0;
    int r = 0;
};

/// One line of a play script.
struct Command {
    enum class Kind {
        Wait,
        WaitFor,
        Expect,
        ExpectNo,
        Click,
        RightClick,
        Hover,
        Press,
        Release,
        Drag,
        Wheel,
        Key,
        Hold,
        Type,
        Touch,
        Texts,
        Shot,
        Stats,
        Restart,
        Include,
        Monkey,
    };
    enum class TouchAction { Down, Move, Up };

    Kind kind = Kind::Wait;
    float seconds = 0;
    /// The text looked for or typed, the key's name, or the file to save or include.
    std::string text;
    Target target;
    Target to;
    /// Wheel notches, the finger's id, or the monkey's frames.
    int number = 0;
    TouchAction touch = TouchAction::Down;
    float x = 0;
    float y = 0;
};

/// A command with where it came from, for error messages.
struct ScriptLine {
    std::string file;
    int line = 0;
    std::string source;
    Command command;
};

/// A line's command; nothing for blank lines and comments. The error is set when the line is not a command.
struct ParsedLine {
    std::optional<Command> command;
    std::string error;
};

class Script {
public:
    static constexpr float DefaultWaitForSeconds = 10;

    static ParsedLine ParseLine(std::string_view line);
    /// Reads a script ("-" is standard input) with its includes in place; an include is found beside the
    /// file that names it. Fails with "file:line: reason" on the first bad line, a missing file or an
    /// include of a file that is already being read.
    static bool Load(const std::string& path, std::vector<ScriptLine>& out, std::string& error);
    /// As Load, from text already read, named `name` in messages.
    static bool LoadText(std::string_view text, const std::string& name, const std::filesystem::path& folder,
                         std::vector<ScriptLine>& out, std::string& error);
};

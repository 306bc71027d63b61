/*
 * Reads play scripts into a flat list of commands, checking each line's form before it enters the
 * list. Load and LoadText feed LoadInto, which sends each line through ParseLine: Tokenize splits
 * it, the verb table picks the kind, and ParseArguments reads the rest through a LineParser. An
 * include makes LoadInto and LoadFile call each other, sharing one output list, one error and one
 * stack of open files. The first failure ends the load, and commands already added stay in the
 * list.
 */
#include "script.h"

#include "engine/input/input.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

/// Includes deeper than this are a loop that the open-file check missed (the same file by two names).
constexpr int MaxIncludeDepth = 16;

// The quoted flag keeps texts apart from words: click "tile" looks for a text, while click tile 3
// 4 points at a tile.
struct Token {
    std::string text;
    bool quoted = false;
};

/// Splits a line into words and double-quoted texts; a backslash in a text keeps the next character.
bool Tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The carriage return counts as a space because getline leaves it on lines that end in CR
        // LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only where a token would start, so a # inside a word such as a#b stays part
            // of it.
            break;
        } else if (c == '"') {
            Token token{{}, true};
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash at the very end has nothing to keep, so it is added as a plain
                // character and the text then fails as unclosed.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    token.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.text += line[i++];
                }
            }
            if (!closed) {
                error = "a text is missing its closing quote";
                return false;
            }
            tokens.push_back(std::move(token));
        } else {
            Token token;
            // A quote also ends a word, so the quoted text after it becomes a token of its own
            // even without a space between.
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '"')
                token.text += line[i++];
            tokens.push_back(std::move(token));
        }
    }
    return true;
}

// The whole token must be used, so 1.5s fails at the s. The isfinite test is needed because
// from_chars accepts inf and nan.
bool Number(const Token& token, float& out) {
    if (token.quoted || token.text.empty()) return false;
    const char* end = token.text.data() + token.text.size();
    const auto result = std::from_chars(token.text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

bool Integer(const Token& token, int& out) {
    if (token.quoted || token.text.empty()) return false;
    const char* end = token.text.data() + token.text.size();
    const auto result = std::from_chars(token.text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// A cursor over one line's tokens. Each reader takes what it needs and returns false after setting
// the error, so readers chain with && and stop at the first failure. The error belongs to the
// caller and must outlive the parser.
class LineParser {
public:
    LineParser(std::vector<Token> all, std::string& errorOut) : tokens(std::move(all)), error(errorOut) {}

    bool Done() const { return next >= tokens.size(); }
    std::size_t Left() const { return tokens.size() - next; }

    bool Fail(std::string reason) {
        // The first reason wins; a later failure can't replace it.
        if (error.empty()) error = std::move(reason);
        return false;
    }

    bool Seconds(float& out, const char* what) {
        if (Done()) return Fail(std::string("needs ") + what);
        if (!Number(tokens[next], out)) return Fail("\"" + tokens[next].text + "\" is not a number of seconds");
        ++next;
        // Zero is allowed.
        if (out < 0) return Fail("seconds cannot be negative");
        return true;
    }

    bool Coordinate(float& out) {
        if (Done()) return Fail("needs X Y in pixels");
        if (!Number(tokens[next], out)) return Fail("\"" + tokens[next].text + "\" is not a number of pixels");
        ++next;
        return true;
    }

    bool WholeNumber(int& out, const char* what) {
        if (Done()) return Fail(std::string("needs ") + what);
        if (!Integer(tokens[next], out)) return Fail("\"" + tokens[next].text + "\" is not a whole number");
        ++next;
        return true;
    }

    bool Text(std::string& out, const char* what) {
        if (Done() || !tokens[next].quoted) return Fail(std::string("needs ") + what + " in double quotes");
        out = tokens[next++].text;
        return true;
    }

    // Takes quoted tokens as well, so a file name with spaces can be given in quotes.
    bool Word(std::string& out, const char* what) {
        if (Done()) return Fail(std::string("needs ") + what);
        out = tokens[next++].text;
        return true;
    }

    /// A key's name: one quoted text, or the words up to the ones that follow it ("Left Shift").
    bool KeyName(std::string& out, std::size_t trailing) {
        // Trailing is how many tokens to leave for later readers. In hold Left Shift 2 it is 1:
        // three tokens are left, two are joined as "Left Shift", and the 2 remains for Seconds.
        // This test makes sure that the name gets at least one token.
        if (Left() <= trailing) return Fail("needs a key name");
        if (tokens[next].quoted) {
            out = tokens[next++].text;
        } else {
            out.clear();
            while (Left() > trailing) {
                if (!out.empty()) out += ' ';
                out += tokens[next++].text;
            }
        }
        // Checked while parsing, so a misspelt key stops the load and not the run.
        if (!Input::KnownKeyName(out)) return Fail("\"" + out + "\" is not a key name");
        return true;
    }

    // The first token decides the kind, and only that target's tokens are taken, so drag can read
    // two in a row: drag tile 2 3 400 300 goes from tile 2, 3 to the point 400, 300. Quotes are
    // tested first so that a text may read "tile" or "site".
    bool PointTarget(Target& out) {
        if (Done()) return Fail("needs a target: \"text\", X Y, tile Q R or site Q R");
        const Token& first = tokens[next];
        if (first.quoted) {
            out.kind = Target::Kind::Text;
            out.text = first.text;
            ++next;
            return true;
        }
        if (first.text == "tile") {
            ++next;
            out.kind = Target::Kind::Tile;
            return WholeNumber(out.q, "tile Q R") && WholeNumber(out.r, "tile Q R");
        }
        if (first.text == "site") {
            ++next;
            out.kind = Target::Kind::Site;
            return WholeNumber(out.q, "site Q R") && WholeNumber(out.r, "site Q R");
        }
        out.kind = Target::Kind::Point;
        return Coordinate(out.x) && Coordinate(out.y);
    }

    // Must come last in every command's chain, or extra words would be silently dropped.
    bool End() {
        if (!Done()) return Fail("unexpected \"" + tokens[next].text + "\" at the end");
        return true;
    }

private:
    std::vector<Token> tokens;
    // Starts past the command's name at index 0. The list must therefore hold at least one token,
    // or Left would wrap around.
    std::size_t next = 1;
    std::string& error;
};

struct Verb {
    const char* name;
    Command::Kind kind;
};

// A name must match exactly. A kind added here also needs a case in ParseArguments, or its lines
// fail as an unknown command.
constexpr Verb Verbs[] = {
    {"wait", Command::Kind::Wait},       {"wait-for", Command::Kind::WaitFor},
    {"expect", Command::Kind::Expect},   {"expect-no", Command::Kind::ExpectNo},
    {"click", Command::Kind::Click},     {"right-click", Command::Kind::RightClick},
    {"hover", Command::Kind::Hover},     {"press", Command::Kind::Press},
    {"release", Command::Kind::Release}, {"drag", Command::Kind::Drag},
    {"wheel", Command::Kind::Wheel},     {"key", Command::Kind::Key},
    {"hold", Command::Kind::Hold},       {"type", Command::Kind::Type},
    {"touch", Command::Kind::Touch},     {"texts", Command::Kind::Texts},
    {"shot", Command::Kind::Shot},       {"stats", Command::Kind::Stats},
    {"restart", Command::Kind::Restart}, {"include", Command::Kind::Include},
    {"monkey", Command::Kind::Monkey},
};

// Expects the kind to be set already and fills only the fields that kind uses; the rest keep their
// defaults.
bool ParseArguments(LineParser& p, Command& c) {
    using Kind = Command::Kind;
    switch (c.kind) {
    case Kind::Wait: return p.Seconds(c.seconds, "a number of seconds") && p.End();
    case Kind::WaitFor:
        // Set before the optional number is read: wait-for "Ready" keeps 10 seconds, and wait-for
        // "Ready" 3 replaces it.
        c.seconds = Script::DefaultWaitForSeconds;
        if (!p.Text(c.text, "a text")) return false;
        if (!p.Done() && !p.Seconds(c.seconds, "a number of seconds")) return false;
        return p.End();
    case Kind::Expect:
    case Kind::ExpectNo:
    case Kind::Type: return p.Text(c.text, "a text") && p.End();
    case Kind::Click:
    case Kind::RightClick:
    case Kind::Hover:
    case Kind::Press: return p.PointTarget(c.target) && p.End();
    case Kind::Drag: return p.PointTarget(c.target) && p.PointTarget(c.to) && p.End();
    case Kind::Wheel: return p.WholeNumber(c.number, "a number of notches") && p.End();
    case Kind::Key: return p.KeyName(c.text, 0) && p.End();
    case Kind::Hold: return p.KeyName(c.text, 1) && p.Seconds(c.seconds, "a number of seconds") && p.End();
    case Kind::Touch: {
        if (!p.WholeNumber(c.number, "a finger id")) return false;
        std::string action;
        if (!p.Word(action, "down, move or up")) return false;
        if (action == "down") {
            c.touch = Command::TouchAction::Down;
        } else if (action == "move") {
            c.touch = Command::TouchAction::Move;
        } else if (action == "up") {
            c.touch = Command::TouchAction::Up;
        } else {
            return p.Fail("\"" + action + "\" is not down, move or up");
        }
        // The position is required for up as well as for down and move.
        return p.Coordinate(c.x) && p.Coordinate(c.y) && p.End();
    }
    case Kind::Shot:
        if (!p.Word(c.text, "a file name ending in .png")) return false;
        // The length test keeps size() - 4 from wrapping and asks for a name before the ending:
        // a.png has five characters and passes, .png alone fails. The ending must be in lower
        // case.
        if (c.text.size() < 5 || c.text.substr(c.text.size() - 4) != ".png")
            return p.Fail("a screenshot is saved as a .png file");
        return p.End();
    case Kind::Include: return p.Word(c.text, "a file to include") && p.End();
    case Kind::Monkey: return p.WholeNumber(c.number, "a number of frames") && p.End();
    case Kind::Release:
    case Kind::Texts:
    case Kind::Stats:
    case Kind::Restart: return p.End();
    }
    return p.Fail("unknown command");
}

// Declared ahead because LoadFile and LoadInto call each other.
bool LoadInto(std::string_view text, const std::string& name, const std::filesystem::path& folder,
              std::vector<ScriptLine>& out, std::string& error, std::vector<std::filesystem::path>& open);

bool LoadFile(const std::filesystem::path& path, std::vector<ScriptLine>& out, std::string& error,
              std::vector<std::filesystem::path>& open) {
    std::error_code ignored;
    // Comparing resolved paths catches one file reached by different spellings, such as through
    // "..". The weak form accepts a path that doesn't exist, leaving a missing file to the read
    // check below.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, ignored);
    for (const auto& other : open)
        if (other == canonical) {
            error = path.string() + ": includes itself";
            return false;
        }
    // With sixteen files open, a seventeenth inside them is refused.
    if (open.size() >= MaxIncludeDepth) {
        error = path.string() + ": includes nest too deep";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return false;
    }
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    // The stack holds only files still being read, so a file may be included twice in turn but
    // never within itself. The pop has to run on failure too, hence the stored result.
    open.push_back(canonical);
    const bool ok = LoadInto(text, path.string(), path.parent_path(), out, error, open);
    open.pop_back();
    return ok;
}

bool LoadInto(std::string_view text, const std::string& name, const std::filesystem::path& folder,
              std::vector<ScriptLine>& out, std::string& error, std::vector<std::filesystem::path>& open) {
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so numbers match the file as an editor shows it,
        // starting at 1.
        ++number;
        ParsedLine parsed = Script::ParseLine(line);
        if (!parsed.error.empty()) {
            error = fmt::format("{}:{}: {}", name, number, parsed.error);
            return false;
        }
        if (!parsed.command) continue;
        if (parsed.command->kind == Command::Kind::Include) {
            std::filesystem::path included = parsed.command->text;
            // Relative to the including file's folder, not the working directory.
            if (included.is_relative()) included = folder / included;
            if (!LoadFile(included, out, error, open)) {
                // Each level puts its own place in front, giving a trail such as main:3: sub:7:
                // reason.
                error = fmt::format("{}:{}: {}", name, number, error);
                return false;
            }
            // The included commands are already in the list at this point, so the include line
            // itself is not added.
            continue;
        }
        out.push_back({name, number, line, std::move(*parsed.command)});
    }
    return true;
}

}  // namespace

// Ends in one of three ways: a command, an error, or neither for a blank or comment line.
ParsedLine Script::ParseLine(std::string_view line) {
    ParsedLine result;
    std::vector<Token> tokens;
    if (!Tokenize(line, tokens, result.error)) return result;
    if (tokens.empty()) return result;
    if (tokens[0].quoted) {
        result.error = "a line starts with a command, not a text";
        return result;
    }
    Command command;
    bool known = false;
    for (const Verb& verb : Verbs)
        if (tokens[0].text == verb.name) {
            command.kind = verb.kind;
            known = true;
        }
    if (!known) {
        result.error = "\"" + tokens[0].text + "\" is not a command";
        return result;
    }
    LineParser parser(std::move(tokens), result.error);
    // The command is handed over only when all its arguments were read, so a half-filled one never
    // leaves here.
    if (ParseArguments(parser, command)) result.command = std::move(command);
    return result;
}

bool Script::Load(const std::string& path, std::vector<ScriptLine>& out, std::string& error) {
    std::vector<std::filesystem::path> open;
    if (path == "-") {
        std::ostringstream read;
        // Reads to the end of input before the first line is parsed. Includes are then looked up
        // from the working directory, as there is no script folder.
        read << std::cin.rdbuf();
        const std::string text = read.str();
        return LoadInto(text, "-", std::filesystem::current_path(), out, error, open);
    }
    return LoadFile(path, out, error, open);
}

bool Script::LoadText(std::string_view text, const std::string& name, const std::filesystem::path& folder,
                      std::vector<ScriptLine>& out, std::string& error) {
    // Starts empty, so the text itself counts neither towards the include depth nor in the loop
    // check; its name serves only for messages.
    std::vector<std::filesystem::path> open;
    return LoadInto(text, name, folder, out, error, open);
}

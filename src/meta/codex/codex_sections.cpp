/*
 * Cuts a page body into headed sections and swaps the markup's fixed colours for a skin's. Split
 * walks the body line by line and gathers lines in a Builder; a heading line flushes what was
 * gathered and starts the next section, and a last flush after the loop closes the final one. The
 * gathered lines are views into the body, so they hold only during the call, while the finished
 * sections own their text. Recolor works apart from this, on a copy.
 */
#include "meta/codex/codex_sections.h"

#include "meta/codex/codex_format.h"

#include <utility>

namespace {

constexpr std::string_view IdeographicSpace = "\u3000";

bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Takes one space off per pass, so a mix of both kinds goes from either end. The wide space is
// several bytes long and has to go as a whole.
std::string_view Trim(std::string_view text) {
    for (;;) {
        if (text.starts_with(' ')) {
            text.remove_prefix(1);
        } else if (text.starts_with(IdeographicSpace)) {
            text.remove_prefix(IdeographicSpace.size());
        } else if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(IdeographicSpace)) {
            text.remove_suffix(IdeographicSpace.size());
        } else {
            return text;
        }
    }
}

struct Builder {
    std::vector<CodexSections::Section> sections;
    std::string head;
    bool hasHead = false;
    std::vector<std::string_view> lines;

    void Flush() {
        std::size_t first = 0;
        std::size_t last = lines.size();
        while (last > first && IsBlank(lines[last - 1])) --last;
        while (first < last && IsBlank(lines[first])) ++first;
        if (hasHead || first < last) {
            CodexSections::Section section{std::move(head), hasHead, {}};
            // Blank lines between first and last are kept, so paragraphs inside a section stay
            // apart.
            for (std::size_t i = first; i < last; ++i) {
                if (i > first) section.text += '\n';
                section.text += lines[i];
            }
            sections.push_back(std::move(section));
        }
        // The move leaves head in an unspecified state, so it is emptied before the next section
        // uses it.
        head.clear();
        hasHead = false;
        lines.clear();
    }
};

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a replacement that contains the searched
    // text is not matched again. from must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::vector<CodexSections::Section> CodexSections::Split(std::string_view body) {
    Builder builder;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = body.find('\n', start);
        const std::string_view line =
            body.substr(start, end == std::string_view::npos ? body.size() - start : end - start);
        // A prefix without its suffix on the same line makes no heading; the line is then kept as
        // text.
        const std::size_t suffix = line.starts_with(CodexFormat::HeadingPrefix)
                                       ? line.find(CodexFormat::HeadingSuffix, CodexFormat::HeadingPrefix.size())
                                       : std::string_view::npos;
        if (suffix != std::string_view::npos) {
            builder.Flush();
            builder.head = line.substr(CodexFormat::HeadingPrefix.size(), suffix - CodexFormat::HeadingPrefix.size());
            builder.hasHead = true;
            const std::string_view rest = Trim(line.substr(suffix + CodexFormat::HeadingSuffix.size()));
            if (!rest.empty()) builder.lines.push_back(rest);
        } else {
            builder.lines.push_back(line);
        }
        if (end == std::string_view::npos) break;
        // After a final newline start equals the body's size, which substr accepts; the extra
        // empty line is trimmed by Flush.
        start = end + 1;
    }
    builder.Flush();
    // sections is a member of a local, so without the move the return would copy it.
    return std::move(builder.sections);
}

std::string CodexSections::Recolor(std::string_view text, const Palette& palette) {
    std::string out(text);
    ReplaceAll(out, CodexFormat::HeadingHex, palette.accent);
    ReplaceAll(out, CodexFormat::MutedHex, palette.textSoft);
    ReplaceAll(out, CodexFormat::GoodHex, palette.good);
    ReplaceAll(out, CodexFormat::CoralHex, palette.coral);
    return out;
}

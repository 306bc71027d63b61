/*
 * Walks UTF-8 through one reader, Next, so that counting, cutting and decoding agree on what a
 * character is, including for broken bytes. Cuts are found as byte offsets and then copied out.
 * Encoding goes through Append, which replaces values that UTF-8 cannot carry.
 */
#include "engine/gui/utf8_text.h"

#include <utf8cpp/utf8.h>

#include <cstdint>
#include <iterator>

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Reads one character at `at`, moving past it; a broken sequence moves one byte and reads as U+FFFD.
char32_t Next(std::string_view text, std::size_t& at) {
    auto begin = text.begin() + static_cast<std::ptrdiff_t>(at);
    auto it = begin;
    std::uint32_t code = 0;
    // The position moves by the whole sequence only when it is valid. A three-byte character cut
    // to its first two bytes therefore reads as two replacement characters, and the loops always
    // advance.
    if (utf8::internal::validate_next(it, text.end(), code) == utf8::internal::UTF8_OK) {
        at += static_cast<std::size_t>(it - begin);
        return code;
    }
    ++at;
    return Replacement;
}

}  // namespace

namespace Utf8 {

int Length(std::string_view text) {
    int count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) Next(text, at);
    return count;
}

std::size_t ByteOffset(std::string_view text, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < text.size(); ++i) Next(text, at);
    return at;
}

std::string Left(std::string_view text, int count) {
    return std::string(text.substr(0, ByteOffset(text, count)));
}

std::string Substring(std::string_view text, int start, int count) {
    std::size_t from = ByteOffset(text, start);
    std::string_view rest = text.substr(from);
    // The second offset is counted within the rest, so the cut is relative to the start character.
    return std::string(rest.substr(0, ByteOffset(rest, count)));
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Each character takes at least one byte, so the byte count is always enough room.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) out.push_back(Next(text, at));
    return out;
}

void Append(std::string& out, char32_t codePoint) {
    // Surrogates and values past the Unicode range are replaced first, because utf8::append throws
    // on them.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) codePoint = Replacement;
    utf8::append(static_cast<std::uint32_t>(codePoint), std::back_inserter(out));
}

std::string Encode(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t c : codePoints) Append(out, c);
    return out;
}

}  // namespace Utf8

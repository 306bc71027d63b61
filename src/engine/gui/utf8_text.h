#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8 text counted and cut in characters rather than bytes, so a cap or a cut never splits a
/// character. Bytes that are not valid UTF-8 count as one character each and decode to U+FFFD.
namespace Utf8 {
/// The number of characters.
int Length(std::string_view text);
/// The byte offset where character `index` begins; the text's size for an index at or past the end.
std::size_t ByteOffset(std::string_view text, int index);
/// The first `count` characters (all of them when there are fewer; none for a negative count).
std::string Left(std::string_view text, int count);
/// `count` characters from character `start`, clamped to the text.
std::string Substring(std::string_view text, int start, int count);
/// The characters as code points.
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view codePoints);
void Append(std::string& out, char32_t codePoint);
}  // namespace Utf8

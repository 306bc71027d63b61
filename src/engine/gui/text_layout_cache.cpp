#include "engine/gui/text_layout_cache.h"

#include <bit>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Spreads each word of the key over the whole hash: the 64-bit golden ratio.
constexpr std::size_t HashMix = 0x9e3779b97f4a7c15ull;
// Far more texts than any screen shows in a frame; past it the oldest generation goes, as at a frame's start.
constexpr std::size_t MaxTexts = 4096;

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

std::size_t TextLayoutCache::Hash::Of(std::string_view text, const Numbers& numbers) {
    std::size_t hash = std::hash<std::string_view>{}(text);
    for (std::uint32_t n : numbers) hash ^= n + HashMix + (hash << 6) + (hash >> 2);
    return hash;
}

const LaidText& TextLayoutCache::Get(std::string_view text, const StyledChar& base, bool rich, FontSet& fonts,
                                     float pixelsPerUnit, float wrapWidth) {
    const Numbers numbers{Bits(base.color.r),
                          Bits(base.color.g),
                          Bits(base.color.b),
                          Bits(base.color.a),
                          Bits(base.size),
                          Bits(pixelsPerUnit),
                          Bits(wrapWidth),
                          static_cast<std::uint32_t>(base.bold) | static_cast<std::uint32_t>(base.underline) << 1 |
                              static_cast<std::uint32_t>(rich) << 2};
    const Probe probe{text, numbers};
    if (auto it = current.find(probe); it != current.end()) return it->second;
    if (auto it = previous.find(probe); it != previous.end()) {
        // Moved over whole, so the text is neither copied nor laid out again.
        return current.insert(previous.extract(it)).position->second;
    }
    if (current.size() >= MaxTexts) BeginFrame();
    std::vector<StyledChar> chars = RichText::Parse(text, base, rich);
    LaidText laid = TextLayout::Lay(chars, fonts, pixelsPerUnit, wrapWidth, base.size);
    return current.emplace(Key{std::string(text), numbers}, std::move(laid)).first->second;
}

void TextLayoutCache::BeginFrame() {
    previous.swap(current);
    current.clear();
}

void TextLayoutCache::Clear() {
    current.clear();
    previous.clear();
}

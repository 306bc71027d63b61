#pragma once

#include <string>
#include <utility>

class Texture;

/// What a control shows: a text (with markup when the style allows it), an image, or both.
struct GuiContent {
    std::string text;
    const Texture* image = nullptr;

    GuiContent() = default;
    GuiContent(std::string t) : text(std::move(t)) {}           // NOLINT(google-explicit-constructor)
    GuiContent(const char* t) : text(t != nullptr ? t : "") {}  // NOLINT(google-explicit-constructor)
    GuiContent(const Texture* i) : image(i) {}                  // NOLINT(google-explicit-constructor)
    GuiContent(std::string t, const Texture* i) : text(std::move(t)), image(i) {}
};

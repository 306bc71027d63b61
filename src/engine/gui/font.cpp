#include "engine/gui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

namespace {

// A synthetic bold thickens each stroke by this fraction of the pixel size, which reads as bold
// without closing up the counters of dense characters.
constexpr float EmboldenFraction = 1.0f / 24.0f;
constexpr float FixedPointScale = 64.0f;

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) return static_cast<FT_Library>(nullptr);
        return made;
    }();
    return library;
}

FT_Pos EmboldenStrength(int pixelSize) {
    return static_cast<FT_Pos>(std::lround(static_cast<float>(pixelSize) * EmboldenFraction * FixedPointScale));
}

std::uint64_t AdvanceKey(char32_t code, int pixelSize, bool embolden) {
    return (static_cast<std::uint64_t>(code) << 24) | (static_cast<std::uint64_t>(pixelSize & 0x7FFFFF) << 1) |
           (embolden ? 1u : 0u);
}

// The font file is read a glyph at a time rather than mapped whole: a Chinese font runs to tens of
// megabytes, and the pages a mapping touches (with the system's read-ahead around each) stay resident.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    const int file = static_cast<int>(stream->descriptor.value);
    // A count of 0 is a seek, for which anything but 0 is an error: one past the end of the file is refused
    // here, as FreeType refuses it for a file in memory.
    if (count == 0) return offset > stream->size ? 1 : 0;
    unsigned long done = 0;
    while (done < count) {
        const ssize_t got = pread(file, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got <= 0) break;
        done += static_cast<unsigned long>(got);
    }
    return done;
}

void CloseFont(FT_Stream stream) {
    if (stream->descriptor.value >= 0) close(static_cast<int>(stream->descriptor.value));
    stream->descriptor.value = -1;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    // FreeType reads through this for as long as the face lives, and closes the file when it is done.
    FT_StreamRec stream{};
    int pixelSize = 0;
    ~Face() {
        if (face != nullptr)
            FT_Done_Face(face);
        else
            CloseFont(&stream);
    }
    void SetSize(int size) {
        if (size == pixelSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        pixelSize = size;
    }
    // Loads the glyph into the face's slot, thickened when asked; false when the face has no such glyph.
    bool Load(char32_t code, int size, bool embolden) {
        SetSize(size);
        FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0) return false;
        if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
        if (embolden && face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&face->glyph->outline, EmboldenStrength(size));
        return true;
    }
};

Font::Font(std::string filePath, std::unique_ptr<Face> f) : path(std::move(filePath)), face(std::move(f)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Open(const std::string& path, int index, std::string& error) {
    FT_Library library = Library();
    if (library == nullptr) {
        error = "FreeType could not start";
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->stream.descriptor.value = -1;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (file < 0 || fstat(file, &info) != 0 || info.st_size <= 0) {
        if (file >= 0) close(file);
        error = "cannot read the font file " + path;
        return nullptr;
    }
    face->stream.descriptor.value = file;
    face->stream.size = static_cast<unsigned long>(info.st_size);
    face->stream.read = ReadFont;
    face->stream.close = CloseFont;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = &face->stream;
    if (FT_Open_Face(library, &args, index, &face->face) != 0) {
        // FreeType has closed the stream of a face it could not open.
        face->face = nullptr;
        face->stream.descriptor.value = -1;
        error = "cannot read the font file " + path;
        return nullptr;
    }
    if ((face->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0) {
        error = "the font " + path + " is not scalable";
        return nullptr;
    }
    FT_Select_Charmap(face->face, FT_ENCODING_UNICODE);
    return std::unique_ptr<Font>(new Font(path, std::move(face)));
}

bool Font::Covers(char32_t code) const {
    return FT_Get_Char_Index(face->face, code) != 0;
}

Font::LineMetrics Font::Line(int pixelSize) const {
    face->SetSize(pixelSize);
    const FT_Size_Metrics& m = face->face->size->metrics;
    LineMetrics out;
    out.ascent = static_cast<float>(m.ascender) / FixedPointScale;
    out.descent = -static_cast<float>(m.descender) / FixedPointScale;
    out.lineHeight = static_cast<float>(m.height) / FixedPointScale;
    return out;
}

float Font::Advance(char32_t code, int pixelSize, bool embolden) const {
    std::uint64_t key = AdvanceKey(code, pixelSize, embolden);
    if (auto it = advances.find(key); it != advances.end()) return it->second;
    float advance = 0;
    if (face->Load(code, pixelSize, false)) {
        advance = static_cast<float>(face->face->glyph->advance.x) / FixedPointScale;
        if (embolden) advance += static_cast<float>(EmboldenStrength(pixelSize)) / FixedPointScale;
    }
    advances.emplace(key, advance);
    return advance;
}

GlyphBitmap Font::Render(char32_t code, int pixelSize, bool embolden) const {
    GlyphBitmap out;
    if (!face->Load(code, pixelSize, embolden)) return out;
    FT_GlyphSlot slot = face->face->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                         static_cast<std::size_t>(x)] = bitmap.buffer[y * bitmap.pitch + x];
    return out;
}
